// The music comes from the package over the frames after it is asked for (its bundle opened in
// one, the clip inflated in the next), never in the asking frame; it starts looping once read,
// paused when the music was paused meanwhile, and asking again while it is read starts it once.
#include <gtest/gtest.h>

#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "ServiceFixture.h"
#include "engine/audio/Audio.h"

namespace {

using namespace testpkg;

// A mono 16-bit WAV of `seconds` at 22050 Hz: a slow ramp (it compresses, and inflates to more
// than a frame's worth of bytes).
std::vector<uint8_t> Wav(float seconds) {
  const uint32_t rate = 22050, samples = static_cast<uint32_t>(seconds * rate), data = samples * 2;
  std::vector<uint8_t> b;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) { b.push_back(static_cast<uint8_t>(v)), b.push_back(static_cast<uint8_t>(v >> 8)); };
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  u32(36 + data);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(data);
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(i / 64));
  return b;
}

std::vector<uint8_t> Noise(size_t n) {
  std::vector<uint8_t> b(n);
  uint32_t seed = 11;
  for (auto& x : b) x = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
  return b;
}

class MusicLoad : public ServiceFixture {
 protected:
  MusicLoad() {
    // 8 s of music (350 KB plain) in a bundle made large by a click that does not compress.
    tp.Write({{"audio",
               {{"BGM", "AudioClip", "audio", Wav(8.f), eng::BundleCompression::Zlib},
                {"UI_BtnClick", "AudioClip", "audio", Noise(300 << 10)}},
               nullptr}});
    auto table = std::make_shared<AudioClipConfig>();
    table->audioClipDatas = {{"BGM", AudioClipName::BGM, "BGM"}};
    ConfigComponent::audioConfig = table;
    AudioComponent::SetClipLoader({});  // from the package
    AudioComponent::Init();
    eng::Audio::UseSilent();
    OpenPackage(AddServices());
    services->AddComponent<AudioComponent>();
  }
  ~MusicLoad() override {
    AudioComponent::Init();
    ConfigComponent::ResetAll();
  }
  // Frames until the music player is there (at most 10).
  int FramesUntilMusic() {
    int frames = 0;
    while (!AudioComponent::BgmPlayer() && frames < 10) Step(), ++frames;
    return frames;
  }
};

TEST_F(MusicLoad, TheMusicIsReadOverLaterFramesAndThenLoops) {
  AudioComponent::PlayBGM();
  EXPECT_EQ(AudioComponent::BgmPlayer(), nullptr) << "nothing read in the asking frame";
  const int frames = FramesUntilMusic();
  ASSERT_NE(AudioComponent::BgmPlayer(), nullptr);
  EXPECT_GE(frames, 2) << "the bundle and the clip each take a frame";
  eng::AudioSource* bgm = AudioComponent::BgmPlayer();
  EXPECT_TRUE(bgm->isPlaying());
  EXPECT_TRUE(bgm->loop());
  ASSERT_TRUE(bgm->clip());
  EXPECT_NEAR(bgm->clip()->length(), 8.f, 0.01f);

  // Read once: asked again, it starts at once from what is kept.
  AudioComponent::PlayBGM();
  EXPECT_NE(AudioComponent::BgmPlayer(), bgm);
  EXPECT_EQ(AudioComponent::BgmPlayer()->clip(), bgm->clip());
}

TEST_F(MusicLoad, MusicPausedWhileItIsReadStartsPaused) {
  AudioComponent::PlayBGM();
  AudioComponent::PauseBgm(true);
  FramesUntilMusic();
  ASSERT_NE(AudioComponent::BgmPlayer(), nullptr);
  EXPECT_FALSE(AudioComponent::BgmPlayer()->isPlaying());
  AudioComponent::PauseBgm(false);
  EXPECT_TRUE(AudioComponent::BgmPlayer()->isPlaying());
}

TEST_F(MusicLoad, AskingAgainWhileItIsReadStartsItOnce) {
  AudioComponent::PlayBGM();
  Step();
  AudioComponent::PlayBGM();
  FramesUntilMusic();
  Step(3);
  int players = 0;
  for (const auto& p : AudioComponent::AllAudioPlayers()) players += p && p->isPlaying();
  EXPECT_EQ(players, 1);
}

}  // namespace
