/*
 * Checks the stored player settings, the vibration calls that depend on them, and the click sounds
 * that Utils attaches to buttons and toggles. Settings are written through SettingComponent and
 * read back from it or straight from the key/value store. Vibration tests install a fake Android
 * bridge that records calls as text, so both the chosen call and its length can be compared. Click
 * tests drive the widgets directly and count playing click sounds with PlayingCount.
 */
#include <memory>

#include "AudioFixture.h"
#include "BaseComponents/Audio/AudioHelper.h"
#include "BaseComponents/Setting/SettingComponent.h"
#include "BaseComponents/Vibrate/VibrateComponent.h"
#include "Utils/Utils.h"
#include "engine/device/FakeAndroidBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

using Settings = AudioFixture;

TEST_F(Settings, AFreshInstallPlaysMusicAndSoundAndVibrates) {
  EXPECT_FALSE(SettingComponent::IsMusicMute());
  EXPECT_FALSE(SettingComponent::IsSoundMute());
  EXPECT_TRUE(SettingComponent::IsVibrateOn());
}

TEST_F(Settings, SwitchesAreStoredAsOneAndZeroUnderTheirKeys) {
  SettingComponent::MuteMusic(true);
  SettingComponent::MuteSound(true);
  SettingComponent::OpenVibrate(false);
  // Without this the reads below could be answered by the store still open in memory. The default
  // of -1 tells a missing key from a stored 0.
  eng::KeyValueStore::CloseShared();  // read back from the file
  eng::KeyValueStore* store = eng::KeyValueStore::Shared();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Setting.MusicMuted", -1), 1);
  EXPECT_EQ(store->GetInt("Setting.SoundMuted", -1), 1);
  EXPECT_EQ(store->GetInt("Setting.Vibrate", -1), 0);
  EXPECT_TRUE(SettingComponent::IsMusicMute());
  EXPECT_FALSE(SettingComponent::IsVibrateOn());
}

TEST_F(Settings, OnlyAStoredOneReadsAsTrue) {
  eng::KeyValueStore* store = eng::KeyValueStore::Shared();
  // 2 and -1 are both non-zero, so a plain truth test would read them as on. For vibration the
  // false result also differs from the fresh-install default, which shows that the stored value
  // was used.
  store->SetInt("Setting.Vibrate", 2);
  store->SetInt("Setting.MusicMuted", -1);
  EXPECT_FALSE(SettingComponent::IsVibrateOn());
  EXPECT_FALSE(SettingComponent::IsMusicMute());
}

// Adds the recording bridge to the audio fixture. The bridge is installed globally, so the
// destructor takes it out again for the tests that follow.
class Vibration : public AudioFixture {
 protected:
  Vibration() : bridge_(std::make_shared<eng::FakeAndroidBridge>()) { eng::DeviceBridge::Install(bridge_); }
  ~Vibration() override { eng::DeviceBridge::Install(nullptr); }
  std::shared_ptr<eng::FakeAndroidBridge> bridge_;
};

// The cases straddle the switch between the two calls: at API level 25 a medium vibration goes out
// as VibrateLegacy(150), at 26 as VibrateEffect(150,-1). Short, medium and long are 50, 150 and
// 300.
TEST_F(Vibration, LengthsAndApiLevels) {
  struct Case {
    VibrateType type;
    int api;
    const char* call;
  };
  const Case cases[] = {
      {VibrateType::Short, 33, "VibrateEffect(50,-1)"},  {VibrateType::Medium, 26, "VibrateEffect(150,-1)"},
      {VibrateType::Medium, 25, "VibrateLegacy(150)"},   {VibrateType::Long, 21, "VibrateLegacy(300)"},
      {VibrateType::Long, 30, "VibrateEffect(300,-1)"},
  };
  for (const Case& c : cases) {
    bridge_->calls.clear();
    // The level changes on one installed bridge, so it must be asked for on each call; a value
    // remembered from the first case would give the wrong call in the second-last one.
    bridge_->apiLevel = c.api;
    VibrateComponent::Vibrate(c.type);
    EXPECT_EQ(bridge_->calls, std::vector<std::string>{c.call}) << "API " << c.api;
  }
  // 30 is the level left behind by the last case.
  EXPECT_EQ(VibrateComponent::AndroidVersion(), 30);
}

TEST_F(Vibration, NothingWhenSwitchedOffOrWithoutAVibrator) {
  SettingComponent::OpenVibrate(false);
  VibrateComponent::Vibrate(VibrateType::Long);
  // Switched on again so that the second call can be stopped just by the absent vibrator.
  SettingComponent::OpenVibrate(true);
  bridge_->hasVibrator = false;
  VibrateComponent::Vibrate(VibrateType::Long);
  EXPECT_TRUE(bridge_->calls.empty());
}

TEST_F(Vibration, AFailingCallFallsBackToThePlainVibration) {
  // Each name makes a different step throw: the vibration itself, the vibrator query or the
  // version query. All three must end in the same warning and a single PlainVibrate.
  for (const char* where : {"VibrateEffect", "HasVibrator", "ApiLevel"}) {
    bridge_->calls.clear();
    bridge_->failAt = where;
    eng::LogCapture log;
    // The int64_t type selects the overload that takes a length instead of a VibrateType.
    VibrateComponent::Vibrate(int64_t{80});
    EXPECT_TRUE(log.Has(eng::LogLevel::Warning, "自定义振动失败，使用默认方法: java.lang.SecurityException: not allowed"))
        << where;
    EXPECT_EQ(bridge_->calls, std::vector<std::string>{"PlainVibrate"}) << where;
  }
}

TEST_F(Settings, TheDesktopDoesNotVibrate) {
  // With no bridge installed the call does nothing and logs nothing, and the reported version is
  // 0.
  eng::DeviceBridge::Install(nullptr);
  eng::LogCapture log;
  VibrateComponent::Vibrate(VibrateType::Medium);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(VibrateComponent::AndroidVersion(), 0);
}

TEST_F(Settings, AClickRunsItsActionBeforeTheSoundStarts) {
  auto* button = eng::Node::Create("Button", Root())->AddComponent<eng::Button>();
  // -1 means the action has not run, so the check for 0 fails if the callback is skipped as well
  // as if the sound comes first.
  int soundsDuringAction = -1;
  Utils::AddClickEvent(button, [&] { soundsDuringAction = PlayingCount(AudioClipName::UI_BtnClick); });
  button->Press();
  EXPECT_EQ(soundsDuringAction, 0);
  EXPECT_EQ(PlayingCount(AudioClipName::UI_BtnClick), 1);
}

TEST_F(Settings, ClickListenersCanBeRemoved) {
  auto* button = eng::Node::Create("Button", Root())->AddComponent<eng::Button>();
  int runs = 0;
  int id = Utils::AddClickEvent(button, [&] { ++runs; });
  Utils::AddClickListener(button, [&] { runs += 10; });
  // One press runs both: 1 from the click event and 10 from the plain listener, making 11. After
  // the event is removed by its id, the next press adds just 10, making 21.
  button->Press();
  EXPECT_EQ(runs, 11);
  EXPECT_EQ(PlayingCount(AudioClipName::UI_BtnClick), 1) << "the plain listener plays nothing";
  Utils::RemoveClickEvent(button, id);
  button->Press();
  EXPECT_EQ(runs, 21);
  Utils::RemoveAllClickEvent(button);
  button->Press();
  EXPECT_EQ(runs, 21);
}

TEST_F(Settings, AGroupedToggleClicksOnlyWhenTurnedOn) {
  eng::Node* groupNode = eng::Node::Create("Group", Root());
  auto* group = groupNode->AddComponent<eng::ToggleGroup>();
  // Lets the group's one toggle be turned off again, which the second half of the test needs.
  group->setAllowSwitchOff(true);
  auto* toggle = eng::Node::Create("Toggle", groupNode)->AddComponent<eng::Toggle>();
  toggle->setGroup(group);
  std::vector<bool> seen;
  Utils::AddToggleEnvent(toggle, [&](bool on) { seen.push_back(on); });
  toggle->setIsOn(true);
  EXPECT_EQ(PlayingCount(AudioClipName::UI_BtnClick), 1);
  // Lets the first click sound run out, so that a count of 0 below means no new click was started.
  Step(20);
  toggle->setIsOn(false);
  EXPECT_EQ(PlayingCount(AudioClipName::UI_BtnClick), 0) << "turned off within a group: no click";
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));

  auto* single = eng::Node::Create("Single", Root())->AddComponent<eng::Toggle>();
  // An empty callback is accepted, and the click sound is still played.
  Utils::AddToggleEnvent(single, {});
  single->setIsOn(true);
  single->setIsOn(false);
  // The two changes follow with no Step between them, so both clicks are still playing and are
  // counted together.
  EXPECT_EQ(PlayingCount(AudioClipName::UI_BtnClick), 2) << "without a group every change clicks";
  Utils::RemoveAllToggleEnvent(single);
  EXPECT_EQ(single->onValueChanged().ListenerCount(), 0);
}

TEST_F(Settings, TheClickHelperPlaysTheClick) {
  AudioHelper::PlayBtnClickSfx(0.5f);
  ASSERT_EQ(PlayingCount(AudioClipName::UI_BtnClick), 1);
  // The test has played one sound, so front() is the player that was given the volume.
  EXPECT_FLOAT_EQ(AudioComponent::AllAudioPlayers().front()->volume(), 0.5f);
}

}  // namespace
