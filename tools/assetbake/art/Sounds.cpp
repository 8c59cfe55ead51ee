// Every sound of the game, synthesised: soft, short effects and a calm pentatonic background loop.
#include <cmath>
#include <functional>
#include <thread>

#include "Art.h"
#include "Synth.h"

namespace art {
namespace {

// 22.05 kHz mono keeps the package small; these soft sounds have little above 10 kHz.
constexpr int kRate = 22050;
constexpr int kMusicRate = 16000;

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Synth Effect(double seconds) { return Synth(kRate, seconds); }

std::vector<uint8_t> Done(Synth& s, double peak = 0.8) {
  s.Finish(peak, 2, 40);
  return s.Wav();
}

std::vector<uint8_t> BtnClick() {
  // A wooden click: a short knock of filtered noise over a quickly falling body tone.
  Synth s = Effect(0.12);
  s.Noise(0, 0.03, 2400, 1800, 2.5, 0.9, 0.0005, 0.004);
  s.Sweep(0, 1300, 800, 0.55, 0.08, 0.012);
  s.Sweep(0, 2700, 2500, 0.2, 0.04, 0.005);
  return Done(s, 0.7);
}

std::vector<uint8_t> ClosePop() {
  Synth s = Effect(0.16);
  s.Sweep(0, 760, 330, 0.7, 0.12, 0.03);
  s.Noise(0, 0.03, 1500, 900, 2, 0.3, 0.0005, 0.006);
  return Done(s, 0.6);
}

std::vector<uint8_t> Toast() {
  Synth s = Effect(0.7);
  s.Bell(0, Midi(88), 0.5, 0.14);
  s.Bell(0.08, Midi(95), 0.45, 0.18);
  return Done(s, 0.5);
}

std::vector<uint8_t> Push() {
  // A bubbly pop and a small bell: something new arrived.
  Synth s = Effect(0.55);
  s.Sweep(0, 420, 1250, 0.7, 0.07, 0.03);
  s.Bell(0.06, Midi(91), 0.45, 0.12);
  s.Bell(0.13, Midi(98), 0.3, 0.12);
  return Done(s, 0.6);
}

std::vector<uint8_t> Unlock() {
  Synth s = Effect(1.3);
  const int notes[] = {84, 88, 91, 96, 100};
  for (int i = 0; i < 5; ++i) s.Bell(i * 0.065, Midi(notes[i]), 0.5, 0.22);
  for (int i = 0; i < 10; ++i) s.Bell(0.3 + i * 0.045, Midi(100 + (i * 5) % 12), 0.12, 0.06);
  s.Pad(0.25, Midi(72), 0.25, 0.4, 0.05, 0.15);
  return Done(s, 0.75);
}

std::vector<uint8_t> BallFall() {
  // A glassy tick: bright, quick partials and a soft low tap.
  Synth s = Effect(0.35);
  s.Bell(0, 3100, 0.5, 0.035);
  s.Bell(0, 1950, 0.35, 0.05);
  s.Sweep(0, 420, 260, 0.5, 0.05, 0.012);
  return Done(s, 0.65);
}

std::vector<uint8_t> SortDone() {
  // A bright rising chime.
  Synth s = Effect(1.4);
  const int notes[] = {79, 84, 88, 91, 96};
  for (int i = 0; i < 5; ++i) s.Bell(i * 0.07, Midi(notes[i]), 0.5, 0.3);
  s.Pad(0.28, Midi(72), 0.2, 0.35, 0.04, 0.2);
  s.Pad(0.28, Midi(76), 0.15, 0.35, 0.04, 0.2);
  return Done(s, 0.8);
}

// Clinks of chips: short inharmonic metallic hits.
void Clinks(Synth& s, double t0, int count, double spacing, double amp) {
  for (int i = 0; i < count; ++i) {
    const double t = t0 + i * spacing + (i % 3) * 0.011;
    s.Bell(t, 2200 + (i * 347) % 900, amp, 0.04);
    s.Noise(t, 0.02, 3500, 3000, 3, amp * 0.5, 0.0005, 0.004);
  }
}

std::vector<uint8_t> GetChips() {
  Synth s = Effect(1.2);
  Clinks(s, 0, 7, 0.055, 0.35);
  const int notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) s.Bell(0.35 + i * 0.06, Midi(notes[i]), 0.4, 0.2);
  return Done(s, 0.75);
}

std::vector<uint8_t> CoinsCost() {
  Synth s = Effect(0.5);
  s.Square(0, Midi(88), 0.4, 0.06);
  s.Square(0.08, Midi(83), 0.4, 0.1);
  return Done(s, 0.6);
}

std::vector<uint8_t> AdBreak() {
  Synth s = Effect(1.3);
  s.Noise(0, 0.5, 400, 2200, 1.2, 0.5, 0.25, 0.1);
  s.Bell(0.3, Midi(79), 0.4, 0.2);
  s.Bell(0.42, Midi(84), 0.4, 0.25);
  return Done(s, 0.6);
}

std::vector<uint8_t> Complete() {
  Synth s = Effect(1.4);
  const int notes[] = {72, 76, 79};
  for (int i = 0; i < 3; ++i) s.Brass(i * 0.12, Midi(notes[i]), 0.35, 0.1);
  for (int n : {72, 76, 79, 84}) s.Brass(0.36, Midi(n), 0.25, 0.5);
  s.Bell(0.36, Midi(96), 0.3, 0.3);
  return Done(s, 0.8);
}

std::vector<uint8_t> Win() {
  // A gentle fanfare: a rising triplet, then a warm held chord with bells.
  Synth s = Effect(2.6);
  const int notes[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i) s.Brass(i * 0.14, Midi(notes[i]), 0.35, 0.11);
  s.Brass(0.42, Midi(79), 0.35, 0.2);
  for (int n : {72, 76, 79, 84}) s.Brass(0.7, Midi(n), 0.22, 1.0);
  s.Pad(0.7, Midi(60), 0.25, 1.0, 0.05, 0.3);
  for (int i = 0; i < 6; ++i) s.Bell(0.72 + i * 0.08, Midi(96 + (i % 3) * 4), 0.18, 0.25);
  return Done(s, 0.85);
}

std::vector<uint8_t> Fail() {
  Synth s = Effect(1.5);
  s.Mellow(0, Midi(67), 0.4, 0.25);
  s.Mellow(0.3, Midi(64), 0.4, 0.25);
  s.Mellow(0.6, Midi(60), 0.45, 0.5);
  return Done(s, 0.65);
}

std::vector<uint8_t> Bravo() {
  Synth s = Effect(2.0);
  const int notes[] = {79, 84, 88, 91};
  for (int i = 0; i < 4; ++i) s.Brass(i * 0.08, Midi(notes[i]), 0.3, 0.07);
  for (int n : {79, 84, 88, 91}) s.Brass(0.34, Midi(n), 0.2, 0.7);
  for (int i = 0; i < 12; ++i) s.Bell(0.34 + i * 0.05, Midi(96 + (i * 7) % 12), 0.14, 0.12);
  return Done(s, 0.85);
}

std::vector<uint8_t> RewardCoin() {
  // The classic two-note coin.
  Synth s = Effect(0.45);
  s.Square(0, Midi(83), 0.35, 0.04);
  s.Square(0.06, Midi(88), 0.4, 0.1);
  return Done(s, 0.55);
}

std::vector<uint8_t> RewardChip() {
  Synth s = Effect(0.4);
  Clinks(s, 0, 2, 0.05, 0.4);
  s.Bell(0.08, Midi(93), 0.4, 0.1);
  return Done(s, 0.6);
}

std::vector<uint8_t> RewardCash() {
  // A register's bell and the rattle of a drawer.
  Synth s = Effect(1.1);
  s.Noise(0, 0.18, 2500, 1800, 1.5, 0.35, 0.01, 0.06);
  s.Bell(0.12, Midi(96), 0.6, 0.3);
  s.Bell(0.12, Midi(103), 0.25, 0.2);
  return Done(s, 0.75);
}

std::vector<uint8_t> FlyEnd() {
  Synth s = Effect(0.25);
  s.Bell(0, Midi(100), 0.5, 0.04);
  return Done(s, 0.45);
}

std::vector<uint8_t> GuessSuccess() {
  Synth s = Effect(1.5);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) s.Pluck(i * 0.1, Midi(notes[i]), 0.45, 0.25);
  for (int n : {84, 88, 91}) s.Bell(0.4, Midi(n), 0.25, 0.3);
  return Done(s, 0.8);
}

std::vector<uint8_t> GuessFail() {
  Synth s = Effect(1.1);
  s.Mellow(0, Midi(64), 0.45, 0.22);
  s.Mellow(0.28, Midi(59), 0.45, 0.4);
  s.Sweep(0.28, Midi(59), Midi(55), 0.15, 0.5, 0.3);
  return Done(s, 0.65);
}

std::vector<uint8_t> Music() {
  // 8 bars of 3.75 s (64 beats a minute, 30 s in all) in C major pentatonic: pad chords, a soft bass, a plucked
  // melody and a quiet arpeggio. Rendered into a wrapping buffer, so the tails of the last bar ring
  // into the first and the loop has no seam.
  const double bar = 3.75;
  Synth s(kMusicRate, 8 * bar, true);
  // Chord roots and tones per bar: C, Am, F, G, C, Em, F, G.
  const int chords[8][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                            {60, 64, 67}, {52, 55, 59}, {53, 57, 60}, {55, 59, 62}};
  const int scale[] = {72, 74, 76, 79, 81, 84, 86, 88};  // C D E G A C D E
  // The melody: scale steps (index into `scale`, -1 rest) on eighth notes, two bars a phrase.
  const int melody[8][8] = {{2, -1, 3, 4, 3, -1, 2, 1}, {0, -1, 1, 2, -1, -1, 1, -1},
                            {4, -1, 3, 2, 3, -1, 4, 5}, {3, -1, -1, 2, 1, -1, -1, -1},
                            {2, -1, 3, 4, 5, -1, 4, 3}, {2, -1, 1, 2, -1, -1, 0, -1},
                            {1, -1, 2, 3, 4, -1, 3, 2}, {1, -1, -1, 0, -1, -1, -1, -1}};
  for (int b = 0; b < 8; ++b) {
    const double t = b * bar;
    for (int n : chords[b]) s.Pad(t, Midi(n), 0.13, bar - 0.3, 1.0, 0.8);
    s.Pluck(t, Midi(chords[b][0] - 12), 0.3, 0.9);
    s.Pluck(t + bar / 2, Midi(chords[b][0] - 12), 0.22, 0.9);
    for (int i = 0; i < 8; ++i) {
      const int step = melody[b][i];
      if (step >= 0) s.Bell(t + i * bar / 8, Midi(scale[step]), 0.2, 0.45);
    }
    // A quiet arpeggio of the chord an octave up, on the off-beats of the melody.
    for (int i = 0; i < 8; ++i) s.Pluck(t + (i + 0.5) * bar / 8, Midi(chords[b][i % 3] + 12), 0.05, 0.3);
  }
  s.Finish(0.5, 0, 0);
  return s.Wav();
}

}  // namespace

std::vector<SoundOut> GenerateSounds() {
  using Make = std::vector<uint8_t> (*)();
  const std::pair<const char*, Make> clips[] = {
      {"BGM", Music},
      {"UI_BtnClick", BtnClick},
      {"UI_ClosePop", ClosePop},
      {"UI_Toast", Toast},
      {"UI_Push", Push},
      {"UI_Unlock", Unlock},
      {"UI_BallFall", BallFall},
      {"UI_SortDone", SortDone},
      {"UI_GetChips", GetChips},
      {"UI_CoinsCost", CoinsCost},
      {"UI_AdBreak", AdBreak},
      {"Result_Complete", Complete},
      {"Result_Win", Win},
      {"Result_Fail", Fail},
      {"Result_Bravo", Bravo},
      {"Reward_Coin", RewardCoin},
      {"Reward_Chip", RewardChip},
      {"Reward_Cash", RewardCash},
      {"RewardFlyEnd", FlyEnd},
      {"GuessBall_Success", GuessSuccess},
      {"GuessBall_Fail", GuessFail},
  };
  std::vector<SoundOut> out(std::size(clips));
  // The music takes longest; it renders on its own thread while the effects render here.
  std::thread music([&] { out[0] = {clips[0].first, clips[0].second()}; });
  for (size_t i = 1; i < out.size(); ++i) out[i] = {clips[i].first, clips[i].second()};
  music.join();
  return out;
}

}  // namespace art
