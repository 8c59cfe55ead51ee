/*
 * Exercises the static AudioComponent calls on top of AudioFixture: which player a sound gets, how
 * mute settings reach the players, and what happens when a clip cannot be played. A Play call
 * starts its sound at once, and Step then advances frames so that clips end, delays run out and
 * volume ramps move. Mute changes go in through SettingComponent and are read back from the
 * players. The returned player pointers are kept and compared, because reuse of a player shows as
 * the same address.
 */
#include "AudioFixture.h"
#include "BaseComponents/Setting/SettingComponent.h"
#include "engine/tween/Tweens.h"

namespace {

using Audio = AudioFixture;

TEST_F(Audio, AQuickSecondClickTakesANewPlayerAndALaterOneReusesTheFirst) {
  eng::AudioSource* first = AudioComponent::PlayAudio(AudioClipName::UI_BtnClick);
  Step();
  eng::AudioSource* second = AudioComponent::PlayAudio(AudioClipName::UI_BtnClick);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second) << "the first player is still busy";
  EXPECT_EQ(first->node(), audioNode_);
  Step(20);  // both clips (0.1 s) are over
  EXPECT_FALSE(first->isPlaying());
  // Both players are idle by now, and the one made first is picked. The count therefore stays at 2
  // instead of growing to 3.
  EXPECT_EQ(AudioComponent::PlayAudio(AudioClipName::UI_BtnClick), first);
  EXPECT_EQ(AudioComponent::AllAudioPlayers().size(), 2u);
  EXPECT_EQ(loads_["UI_BtnClick"], 1) << "clips are cached";
}

TEST_F(Audio, PlayersAreChosenPerClip) {
  eng::AudioSource* click = AudioComponent::PlayAudio(AudioClipName::UI_BtnClick);
  Step(20);
  eng::AudioSource* win = AudioComponent::PlayAudio(AudioClipName::Result_Win);
  EXPECT_NE(click, win) << "an idle player of another clip is not taken";
  EXPECT_FALSE(win->loop());
  EXPECT_TRUE(AudioComponent::PlayLoopAudio(AudioClipName::UI_ClosePop)->loop());
}

TEST_F(Audio, MutedSoundStillStartsAndUnmutingReachesPlayersAlreadyMade) {
  SettingComponent::MuteSound(true);
  eng::AudioSource* click = AudioComponent::PlayAudio(AudioClipName::UI_BtnClick);
  // Muting sets a flag on the player and does not refuse the sound. That is why the later unmute
  // can reach this same player without a new PlayAudio call.
  ASSERT_NE(click, nullptr);
  EXPECT_TRUE(click->isPlaying());
  EXPECT_TRUE(click->mute());
  SettingComponent::MuteSound(false);
  EXPECT_FALSE(click->mute());
  EXPECT_FALSE(AudioComponent::DefaultPlayer()->mute());
}

TEST_F(Audio, MusicAndSoundSettingsKeepToTheirOwnPlayers) {
  AudioComponent::PlayBGM();
  eng::AudioSource* bgm = AudioComponent::BgmPlayer();
  ASSERT_NE(bgm, nullptr);
  EXPECT_TRUE(bgm->loop());
  EXPECT_TRUE(bgm->isPlaying());
  eng::AudioSource* click = AudioComponent::PlayAudio(AudioClipName::UI_BtnClick);

  SettingComponent::MuteSound(true);
  EXPECT_FALSE(bgm->mute()) << "muting sound never mutes the music";
  EXPECT_TRUE(click->mute());
  EXPECT_TRUE(AudioComponent::DefaultPlayer()->mute());
  SettingComponent::MuteSound(false);

  SettingComponent::MuteMusic(true);
  EXPECT_TRUE(bgm->mute());
  EXPECT_FALSE(click->mute()) << "muting music mutes only the music";
  SettingComponent::MuteMusic(false);
  EXPECT_FALSE(bgm->mute());
}

// The setting is changed before any music player is in use, so PlayBGM itself has to apply it; no
// later change event would do so.
TEST_F(Audio, MusicStartsMutedWhenTheSettingSaysSo) {
  SettingComponent::MuteMusic(true);
  AudioComponent::PlayBGM();
  EXPECT_TRUE(AudioComponent::BgmPlayer()->mute());
  EXPECT_TRUE(AudioComponent::BgmPlayer()->isPlaying());
}

TEST_F(Audio, PausingTheMusicAndGoingOn) {
  AudioComponent::PlayBGM();
  eng::AudioSource* bgm = AudioComponent::BgmPlayer();
  AudioComponent::PauseBgm(true);
  EXPECT_FALSE(bgm->isPlaying());
  AudioComponent::PauseBgm(false);
  EXPECT_TRUE(bgm->isPlaying());
}

TEST_F(Audio, MissingClipsAreLoggedAndPlayNothing) {
  {
    eng::LogCapture log;
    EXPECT_EQ(AudioComponent::PlayAudio(AudioClipName::UI_Push), nullptr);
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, "不存在UI_Push的Audio配置，请在Data/audioClipConfig中进行配置！"));
  }
  // The second round checks that the failed lookup is reported again, and not just the first time.
  for (int i = 0; i < 2; ++i) {
    eng::LogCapture log;
    EXPECT_EQ(AudioComponent::PlayAudio(AudioClipName::UI_Toast), nullptr);
    EXPECT_TRUE(log.Has(eng::LogLevel::Error,
                        "AudioClipName：UI_Toast的配置中AudioClip为空，请检查在Data/audioClipConfig的配置"))
        << "call " << i;
  }
  EXPECT_TRUE(AudioComponent::AllAudioPlayers().empty());
}

TEST_F(Audio, StopAudioStopsTheFirstPlayerOfThatSound) {
  eng::AudioSource* a = AudioComponent::PlayAudio(AudioClipName::UI_BtnClick);
  // No Step lies between the two calls, so the first player is still busy and b is a second player
  // of the same clip.
  eng::AudioSource* b = AudioComponent::PlayAudio(AudioClipName::UI_BtnClick);
  AudioComponent::StopAudio(AudioClipName::UI_BtnClick);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
}

TEST_F(Audio, DelayedSoundsWaitInRealTimeEvenWhilePaused) {
  BaseComponent::PauseGame();
  // With the game paused, game time stands still, so a delay counted in it would not end. The two
  // Step calls check just before and just after 0.5 s.
  AudioComponent::DelayPlayAudio(0.5f, AudioClipName::Result_Win);
  Step(29);  // 0.47 s
  EXPECT_EQ(PlayingCount(AudioClipName::Result_Win), 0);
  Step(4);  // 0.53 s
  EXPECT_EQ(PlayingCount(AudioClipName::Result_Win), 1);
}

TEST_F(Audio, PlaySoundRampsTheVolume) {
  eng::AudioSource* p = AudioComponent::PlaySound(AudioClipName::BGM, 0.2f, 1.0f, 0.5f, eng::Ease::Linear);
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->volume(), 0.2f);
  // 40 steps are about 0.65 s, longer than the 0.5 s ramp, so the volume must have settled on its
  // end value of 1.0.
  Step(40);
  EXPECT_FLOAT_EQ(p->volume(), 1.0f);
}

}  // namespace
