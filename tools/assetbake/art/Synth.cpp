/*
 * Mixes notes into one float buffer and turns the result into a WAV file. Each note method
 * computes its samples from its own start time and hands them to Add, which sums them, so notes
 * may overlap and come in any order. The sum is not limited while mixing; Finish scales it once
 * all notes are in, and Wav then converts it to 16 bits. The noise generator's state lives in the
 * object and starts from a fixed seed, so the same calls give the same clip, but reordering Noise
 * calls changes their sound.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {
namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
// Partials above this are left out: the sounds stay soft and nothing folds back below Nyquist.
constexpr double kMaxPartialHz = 7000;
}

Synth::Synth(int rate, double seconds, bool loop)
    : rate_(rate), loop_(loop), s_(static_cast<size_t>(std::lround(rate * seconds)), 0.0f) {}

// Mixes one sample in. When looping, the double modulo also brings negative positions into range:
// with n = 100, 130 becomes 30 and -30 becomes 70, which needs a buffer that is not empty.
// Otherwise samples outside the clip are dropped, so a note's tail may simply run past the end.
void Synth::Add(long index, double v) {
  const long n = static_cast<long>(s_.size());
  if (loop_) index = ((index % n) + n) % n;
  else if (index < 0 || index >= n) return;
  s_[static_cast<size_t>(index)] += static_cast<float>(v);
}

void Synth::Bell(double t, double freq, double amp, double decay) {
  const double ratios[] = {1, 2, 3, 4.2};
  const double amps[] = {1, 0.35, 0.18, 0.08};
  const long start = std::lround(t * rate_);
  // Seven time constants bring the envelope to about 0.001 of its start, so stopping there makes
  // no audible step.
  const long len = std::lround(decay * 7 * rate_);
  for (long i = 0; i < len; ++i) {
    const double x = static_cast<double>(i) / rate_;
    const double attack = std::min(1.0, x / 0.002);
    double v = 0;
    for (int p = 0; p < 4; ++p) {
      // At both 22050 and 16000 Hz the 7000 Hz limit is the lower one. A 3100 Hz bell keeps 3100
      // and 6200 and drops the two partials above.
      if (freq * ratios[p] > std::min(kMaxPartialHz, rate_ * 0.45)) continue;
      v += amps[p] * std::exp(-x * (p + 1) / decay) * std::sin(kTwoPi * freq * ratios[p] * x);
    }
    Add(start + i, amp * attack * v);
  }
}

// Has no partial limit as Bell has, so three times freq must stay below half the sample rate. The
// upper harmonics die 2.5 and 4 times faster, which dulls the tone as it rings.
void Synth::Pluck(double t, double freq, double amp, double decay) {
  const long start = std::lround(t * rate_);
  const long len = std::lround(decay * 7 * rate_);
  for (long i = 0; i < len; ++i) {
    const double x = static_cast<double>(i) / rate_;
    const double attack = std::min(1.0, x / 0.004);
    const double v = std::sin(kTwoPi * freq * x) * std::exp(-x / decay) +
                     0.3 * std::sin(kTwoPi * 2 * freq * x) * std::exp(-x * 2.5 / decay) +
                     0.1 * std::sin(kTwoPi * 3 * freq * x) * std::exp(-x * 4 / decay);
    Add(start + i, amp * attack * v);
  }
}

void Synth::Brass(double t, double freq, double amp, double length) {
  const long start = std::lround(t * rate_);
  const double release = 0.15;
  // The note holds for `length` and then rings on for six release constants: a length of 0.5 s
  // gives 1.4 s of samples.
  const long len = std::lround((length + release * 6) * rate_);
  for (long i = 0; i < len; ++i) {
    const double x = static_cast<double>(i) / rate_;
    double env = std::min(1.0, x / 0.03);
    if (x > length) env *= std::exp(-(x - length) / release);
    // Brightness grows with the attack, as in a real horn.
    const double bright = 0.5 + 0.5 * std::min(1.0, x / 0.08);
    double v = 0;
    for (int h = 1; h <= 8; ++h) {
      if (freq * h > std::min(kMaxPartialHz, rate_ * 0.45)) break;
      // At the start bright is 0.5, so the fourth harmonic has weight 0.125 / 4 = 0.031; after
      // 0.08 s it has its full 0.25.
      v += std::pow(bright, h - 1) / h * std::sin(kTwoPi * freq * h * x);
    }
    Add(start + i, amp * env * v * 0.6);
  }
}

void Synth::Square(double t, double freq, double amp, double decay) {
  const long start = std::lround(t * rate_);
  const long len = std::lround(decay * 7 * rate_);
  for (long i = 0; i < len; ++i) {
    const double x = static_cast<double>(i) / rate_;
    const double env = std::min(1.0, x / 0.002) * std::exp(-x / decay);
    const double v = std::sin(kTwoPi * freq * x) + std::sin(kTwoPi * 3 * freq * x) / 3 +
                     std::sin(kTwoPi * 5 * freq * x) / 5;
    Add(start + i, amp * env * v);
  }
}

void Synth::Mellow(double t, double freq, double amp, double length) {
  const long start = std::lround(t * rate_);
  const double release = 0.12;
  const long len = std::lround((length + release * 6) * rate_);
  for (long i = 0; i < len; ++i) {
    const double x = static_cast<double>(i) / rate_;
    double env = std::min(1.0, x / 0.02);
    if (x > length) env *= std::exp(-(x - length) / release);
    const double f = freq * (1 + 0.004 * std::sin(kTwoPi * 5 * x));
    const double v = std::sin(kTwoPi * f * x) + std::sin(kTwoPi * 3 * f * x) / 9 + std::sin(kTwoPi * 5 * f * x) / 25;
    Add(start + i, amp * env * v);
  }
}

void Synth::Pad(double t, double freq, double amp, double length, double attack, double release) {
  const long start = std::lround(t * rate_);
  const long len = std::lround((length + release * 5) * rate_);
  const double detune[] = {1.0, 1.003, 0.997};
  for (long i = 0; i < len; ++i) {
    const double x = static_cast<double>(i) / rate_;
    // A raised cosine starts and ends with zero slope, so the swell has no corner. An attack of 0
    // skips this branch and its division.
    double env = x < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * x / attack) : 1.0;
    if (x > length) env *= std::exp(-(x - length) / release);
    double v = 0;
    // The detuned voices beat slowly against the middle one: 0.3 percent of 262 Hz is about 0.8
    // beats a second.
    for (double d : detune) v += std::sin(kTwoPi * freq * d * x) + 0.15 * std::sin(kTwoPi * 2 * freq * d * x);
    Add(start + i, amp * env * v / 3);
  }
}

void Synth::Sweep(double t, double f0, double f1, double amp, double length, double decay) {
  const long start = std::lround(t * rate_);
  const long len = std::lround(length * rate_);
  double phase = 0;
  for (long i = 0; i < len; ++i) {
    const double x = static_cast<double>(i) / rate_;
    const double f = f0 * std::pow(f1 / f0, x / length);
    // The phase is summed step by step because the frequency changes; multiplying the current
    // frequency by the time would bend the glide. The glide is geometric, so 400 to 1600 Hz passes
    // 800 halfway, and neither end may be 0.
    phase += kTwoPi * f / rate_;
    const double env = std::min(1.0, x / 0.003) * std::exp(-x / decay);
    Add(start + i, amp * env * std::sin(phase));
  }
}

void Synth::Noise(double t, double length, double f0, double f1, double q, double amp, double attack, double decay) {
  const long start = std::lround(t * rate_);
  const long len = std::lround(length * rate_);
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (long i = 0; i < len; ++i) {
    const double x = static_cast<double>(i) / rate_;
    const double f = f0 * std::pow(f1 / f0, x / length);
    // Band-pass biquad (constant peak gain), recomputed as the centre moves.
    const double w = kTwoPi * f / rate_;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    // This band-pass has no term for the previous input, hence no b1; x1 is kept only to become
    // x2.
    const double b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    noise_ = noise_ * 1664525u + 1013904223u;
    // The top 24 bits of the state map to -1 up to just under 1; the low bits of such a generator
    // repeat too soon to use.
    const double in = (noise_ >> 8) / 8388608.0 - 1.0;
    const double y = b0 * in + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = in;
    y2 = y1;
    y1 = y;
    // The floor on attack avoids dividing by zero, and the decay starts counting only once the
    // attack is over.
    const double env = std::min(1.0, x / std::max(attack, 1e-4)) * std::exp(-std::max(0.0, x - attack) / decay);
    Add(start + i, amp * env * y);
  }
}

void Synth::Finish(double peak, double fadeInMs, double fadeOutMs) {
  float maxAbs = 0;
  for (float v : s_) maxAbs = std::max(maxAbs, std::fabs(v));
  // A silent or empty clip has no peak to scale by.
  if (maxAbs <= 0) return;
  const float k = static_cast<float>(peak / maxAbs);
  for (float& v : s_) v *= k;
  const size_t in = std::min(s_.size(), static_cast<size_t>(fadeInMs * rate_ / 1000));
  const size_t out = std::min(s_.size(), static_cast<size_t>(fadeOutMs * rate_ / 1000));
  for (size_t i = 0; i < in; ++i) s_[i] *= static_cast<float>(i) / in;
  // Counts back from the end, so the very last sample becomes exactly 0. With a fade of 0 ms
  // neither loop runs, which a looping clip needs to keep its seam level.
  for (size_t i = 0; i < out; ++i) s_[s_.size() - 1 - i] *= static_cast<float>(i) / out;
}

std::vector<uint8_t> Synth::Wav() const {
  // The whole file is sized up front and filled in place: header, then the samples.
  const uint32_t dataBytes = static_cast<uint32_t>(s_.size() * 2);
  std::vector<uint8_t> w(44 + static_cast<size_t>(dataBytes));
  size_t at = 0;
  auto put = [&](uint32_t v, int bytes) {
    // Writes the low byte first whatever the host's byte order.
    for (int i = 0; i < bytes; ++i) w[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) w[at++] = static_cast<uint8_t>(t[i]);
  };
  tag("RIFF");
  // The size leaves out the first 8 bytes of the file. A 0.12 s clip at 22050 Hz has 2646 samples,
  // so 5292 data bytes, 5328 here and 5336 in all.
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(static_cast<uint32_t>(rate_), 4);
  put(static_cast<uint32_t>(rate_ * 2), 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(dataBytes, 4);
  for (float v : s_) {
    // Clamping first keeps the value within -32767..32767, so the narrowing cast cannot wrap.
    const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    put(static_cast<uint16_t>(static_cast<int16_t>(q)), 2);
  }
  return w;
}

}  // namespace art
