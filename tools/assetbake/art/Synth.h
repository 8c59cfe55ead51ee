#pragma once
// A tiny additive synthesiser for the game's sounds: bells, plucks, brass, pads, filtered noise.
#include <cstdint>
#include <vector>

namespace art {

class Synth {
 public:
  // `loop`: notes running past the end wrap round to the start, so the clip loops without a seam.
  Synth(int rate, double seconds, bool loop = false);

  int rate() const { return rate_; }
  const std::vector<float>& samples() const { return s_; }

  // Inharmonic-free struck bell: partials 1, 2, 3, 4.2 decaying with time constant `decay` seconds.
  void Bell(double t, double freq, double amp, double decay);
  // Plucked tone: fundamental and octave, quick attack, exponential decay.
  void Pluck(double t, double freq, double amp, double decay);
  // Brass-like tone: harmonics 1..8 falling as 1/n, with a soft attack and release.
  void Brass(double t, double freq, double amp, double length);
  // Soft square (odd harmonics 1, 3, 5), for coin jingles.
  void Square(double t, double freq, double amp, double decay);
  // Triangle-like mellow tone with a slow vibrato, for gentle sad notes.
  void Mellow(double t, double freq, double amp, double length);
  // Pad: three slightly detuned sines with slow attack `attack` and release `release`.
  void Pad(double t, double freq, double amp, double length, double attack, double release);
  // Sine gliding exponentially from f0 to f1 over `length`, decaying with `decay`.
  void Sweep(double t, double f0, double f1, double amp, double length, double decay);
  // Noise through a band-pass filter whose centre moves from f0 to f1; envelope attack and decay.
  void Noise(double t, double length, double f0, double f1, double q, double amp, double attack, double decay);

  // Scales the clip so that its peak is `peak`, then fades the first and last milliseconds.
  void Finish(double peak, double fadeInMs, double fadeOutMs);
  // A complete 16-bit mono RIFF/WAVE file.
  std::vector<uint8_t> Wav() const;

 private:
  void Add(long index, double v);
  int rate_;
  bool loop_;
  std::vector<float> s_;
  uint32_t noise_ = 0x12345678u;
};

}  // namespace art
