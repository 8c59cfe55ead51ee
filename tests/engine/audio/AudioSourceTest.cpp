// Audio players on the silent device (time kept by the frame loop) and over SDL_mixer on SDL's
// dummy driver; WAV and Ogg lengths.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "support/CoreFixture.h"
#include "engine/core/Time.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

using namespace eng;

namespace {

// Builds WAV and Ogg files byte by byte to check the lengths read from them, then plays clips
// through audio sources. On the silent device a source's clock moves with the frames that Step
// runs, 60 to the second, so the expected times are frame counts divided by 60. The last test uses
// the real mixer on SDL's dummy driver and checks only state, not sound. The device choice is
// global: tests select the one they need before creating clips or players, and the mixer test
// closes its device again.
std::vector<uint8_t> Wav(int rate, int channels, int bits, int frames) {
  // WAV numbers are little-endian, and writing them by shifts gives the same bytes on any machine.
  auto put32 = [](std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
  };
  auto put16 = [](std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
  };
  auto tag = [](std::vector<uint8_t>& v, const char* four) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(four[i]));
  };
  // Bytes for one frame across all channels: 2 channels of 16 bits make 4.
  int block = channels * bits / 8;
  uint32_t dataSize = static_cast<uint32_t>(frames * block);
  std::vector<uint8_t> w;
  tag(w, "RIFF");
  // The RIFF size leaves out its own tag and size field: 4 for "WAVE", 24 for the format chunk and
  // 8 for the data chunk's header make 36, plus the samples.
  put32(w, 36 + dataSize);
  tag(w, "WAVE");
  tag(w, "fmt ");
  put32(w, 16);
  // Format 1 is plain PCM.
  put16(w, 1);
  put16(w, static_cast<uint16_t>(channels));
  put32(w, static_cast<uint32_t>(rate));
  put32(w, static_cast<uint32_t>(rate * block));
  put16(w, static_cast<uint16_t>(block));
  put16(w, static_cast<uint16_t>(bits));
  tag(w, "data");
  put32(w, dataSize);
  w.resize(w.size() + dataSize, 0);
  return w;
}

TEST(WavLength, ReadsTheHeader) {
  EXPECT_NEAR(AudioClip::WavLength(Wav(44100, 2, 16, 44100)), 1.0, 1e-6);
  EXPECT_NEAR(AudioClip::WavLength(Wav(22050, 1, 8, 11025)), 0.5, 1e-6);
  std::vector<uint8_t> cut = Wav(8000, 1, 16, 8000);
  // 8000 frames of 2 bytes are 16000. Without the last 8000, 4000 frames remain, half a second at
  // 8 kHz, although the header still promises 16000 bytes.
  cut.resize(cut.size() - 8000);  // half the data missing: plays what it has
  EXPECT_NEAR(AudioClip::WavLength(cut), 0.5, 1e-6);
  EXPECT_LT(AudioClip::WavLength({'O', 'g', 'g', 'S'}), 0);
  std::vector<uint8_t> noFmt = Wav(8000, 1, 16, 10);
  // Offset 12 is the tag of the format chunk, after "RIFF", the size and "WAVE". Renamed, it is an
  // unknown chunk, and no rate is left to compute a length from.
  std::memcpy(noFmt.data() + 12, "junk", 4);
  EXPECT_LT(AudioClip::WavLength(noFmt), 0);
}

// An Ogg stream of the pages given: each page's granule position and body. The first page's body
// is a Vorbis identification header at the rate given. Checksums are left zero: lengths need none.
std::vector<uint8_t> Ogg(uint32_t rate, const std::vector<uint64_t>& granules) {
  std::vector<uint8_t> o;
  auto page = [&o](uint64_t granule, const std::vector<uint8_t>& body) {
    const char head[] = {'O', 'g', 'g', 'S', 0, 0};
    o.insert(o.end(), head, head + 6);
    for (int i = 0; i < 8; ++i) o.push_back(static_cast<uint8_t>(granule >> (8 * i)));
    o.resize(o.size() + 12, 0);  // serial, sequence, checksum
    // One segment and its length. This holds only for bodies under 255 bytes, since 255 would mean
    // that the packet goes on; the bodies here have 30 and 40.
    o.push_back(1);
    o.push_back(static_cast<uint8_t>(body.size()));
    o.insert(o.end(), body.begin(), body.end());
  };
  std::vector<uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1};
  for (int i = 0; i < 4; ++i) id.push_back(static_cast<uint8_t>(rate >> (8 * i)));
  id.resize(30, 0);
  page(0, id);
  for (uint64_t g : granules) page(g, std::vector<uint8_t>(40, 0x55));
  return o;
}

TEST(OggLength, ReadsTheLastPagesSamplePosition) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    float seconds;  // negative: no Ogg Vorbis
  };
  std::vector<uint8_t> noVorbis = Ogg(22050, {22050});
  // The page header takes 28 bytes (6 + 8 + 12 + 2), so this overwrites the packet type, the first
  // byte of the Vorbis header.
  noVorbis[28] = 'x';
  // All bits set marks a page on which no packet ends. It carries no position, so the length must
  // come from the page before: 8000 / 16000 = 0.5 s.
  const uint64_t none = ~uint64_t{0};
  const std::vector<Case> cases = {
      {"one second", Ogg(22050, {11025, 22050}), 1.0f},
      {"half a minute at 16 kHz", Ogg(16000, {160000, 480000}), 30.0f},
      {"last page ends no packet", Ogg(16000, {8000, none}), 0.5f},
      {"only headers", Ogg(44100, {}), 0.0f},
      {"a WAV", Wav(8000, 1, 16, 80), -1},
      {"not a Vorbis stream", noVorbis, -1},
      {"rate zero", Ogg(0, {100}), -1},
      {"cut inside the first page", std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 0, 0}, -1},
  };
  for (const Case& c : cases) {
    if (c.seconds < 0) {
      EXPECT_LT(AudioClip::OggLength(c.bytes), 0) << c.name;
    } else {
      EXPECT_NEAR(AudioClip::OggLength(c.bytes), c.seconds, 1e-6) << c.name;
    }
  }
  // On the silent device the clip's length comes from the pages, without decoding.
  Audio::UseSilent();
  auto clip = AudioClip::FromBytes("loop", Ogg(16000, {480000}));
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 30.0f, 1e-6);
}

// The device is chosen in the constructor, so it is in place before a test body creates its first
// clip.
class SilentAudio : public CoreFixture {
 protected:
  SilentAudio() { Audio::UseSilent(); }
  AudioSource* Source(float seconds, bool loop = false) {
    auto* s = Node::Create("Player")->AddComponent<AudioSource>();
    s->setClip(AudioClip::Silent("beep", seconds));
    s->setLoop(loop);
    return s;
  }
};

TEST_F(SilentAudio, PlaysForTheClipLengthInRealTime) {
  AudioSource* s = Source(0.5f);
  Step();
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Time::setTimeScale(0);  // a paused game does not stop the sound's clock
  Step(20);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 20 / 60.0, 1e-3);
  // 31 frames in all, one more than the 30 that 0.5 s takes, so rounding in the summed frame times
  // cannot decide the result.
  Step(11);
  EXPECT_FALSE(s->isPlaying());
  Time::setTimeScale(1);
}

TEST_F(SilentAudio, LoopPauseAndStop) {
  AudioSource* s = Source(0.25f, true);
  s->Play();
  // 60 frames are one second, four rounds of the clip, and time() gives the position within the
  // current round.
  Step(60);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), std::fmod(Time::unscaledTime(), 0.25), 1e-3);  // played from time 0
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  // The paused frames must not count as played time.
  Step(30);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  s->setLoop(false);
  // 10 frames are only 0.17 s into the current round, yet the source stops: without the loop, the
  // whole time played is held against the clip's 0.25 s.
  Step(10);  // 10 frames past the loop point of a 0.25 s clip played 1 s
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
}

TEST_F(SilentAudio, DisablingTheNodeStopsItAndPlayOnAwakeWaitsForTheFrame) {
  AudioSource* s = Source(10);
  s->Play();
  s->node()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  AudioSource* bgm = Source(10, true);
  bgm->setPlayOnAwake(true);
  // Setting the flag starts nothing by itself. The source begins with the next frame.
  EXPECT_FALSE(bgm->isPlaying());
  Step();
  EXPECT_TRUE(bgm->isPlaying());
  bgm->setMute(true);  // muted still plays
  // Volume is clamped, so 3 becomes 1.
  bgm->setVolume(3);
  EXPECT_EQ(bgm->volume(), 1);
  EXPECT_TRUE(bgm->isPlaying());
}

TEST(MixerAudio, PlaysAndStopsOnTheDummyDriver) {
  // SDL reads the hint when it starts its audio, so it has to be set before the mixer opens.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  ASSERT_TRUE(Audio::OpenMixer());
  auto clip = AudioClip::FromBytes("tone", Wav(44100, 2, 16, 44100 * 2));
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 2, 1e-3);
  // The config keeps only a pointer to the clock, so the clock is declared before the app and
  // outlives it.
  ManualClock clock;
  AppConfig cfg;
  cfg.useSdl = false;
  cfg.clock = &clock;
  App app(cfg);
  auto* a = Node::Create("A")->AddComponent<AudioSource>();
  auto* b = Node::Create("B")->AddComponent<AudioSource>();
  a->setClip(clip);
  b->setClip(clip);
  a->Play();
  b->Play();
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
  a->Stop();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());  // each player has its own channel
  b->Pause();
  EXPECT_FALSE(b->isPlaying());
  b->UnPause();
  EXPECT_TRUE(b->isPlaying());
  // The world is cleared while the mixer is still open, so no player is left using a channel when
  // the device closes. After Close the audio is back on the silent device.
  World::Reset();
  Audio::Close();
  EXPECT_TRUE(Audio::isSilent());
}

}  // namespace
