/*
 * Puts the process-wide state of the engine and the game back to its starting values, and checks
 * that a test leaves that state as it found it. Read() turns the switches, counts, instances and
 * hooks into named strings, and a gtest listener compares one reading from before the test with
 * one from after it. ResetGameWorld() is the other half: it clears those statics, and
 * GameSceneFixture calls it both when it is built and when it is destroyed. The two lists are
 * separate and kept by hand, so a new static that tests can change needs a reset in one and an
 * entry in the other. Nothing is compared until InstallProcessStateGuard() has added the listener.
 */
#include "support/ProcessState.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Autoplay/Autoplay.h"
#include "BaseComponents/Archive/ArchiveComponent.h"
#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Panel/PanelTemplates.h"
#include "BaseComponents/Resource/ResourceComponent.h"
#include "BaseComponents/Setting/SettingComponent.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "Configs/PropConfig.h"
#include "Configs/TestConfig.h"
#include "Guide/GuideManager.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHooks.h"
#include "Helpers/JsonConfigHelper.h"
#include "Helpers/PresetLevelHelper.h"
#include "Launcher/LaunchOptions.h"
#include "Launcher/Launcher.h"
#include "Network/AppNetwork.h"
#include "Network/AppNetworkManager.h"
#include "Network/ChipConversion.h"
#include "Network/NetworkStateChecker.h"
#include "Network/NetworkTempData.h"
#include "Network/WebRequestHelper.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "Push/PushManager.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "SceneGame/GameLogic/GameSceneHooks.h"
#include "Services/AdsManager.h"
#include "Services/AttributionManager.h"
#include "engine/assets/PackageManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceBridge.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshots.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SecureKeyStore.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/TextTextureCache.h"

namespace {

using Reading = std::vector<std::pair<std::string, std::string>>;

std::string Str(bool b) { return b ? "true" : "false"; }
// Object pointers choose this overload over the bool one, because conversion to a void pointer
// ranks above conversion to bool. Only presence is recorded, not the address, so a service that
// was destroyed and built again reads the same as before.
std::string Str(const void* p) { return p ? "set" : "none"; }
// The default format writes a float with the digits needed to read it back exactly, so comparing
// the texts is as strict as comparing the values.
template <class T>
std::string Num(T v) {
  return fmt::format("{}", v);
}

// Every handler on the bus, whatever its kind (kinds are numbered from 1 as they are first used).
size_t BusHandlers() {
  size_t n = 0;
  for (int id = 1; id < 256; ++id) n += EventComponent::HandlerCount(id);
  return n;
}

// Packs the options into one string, so a change to any field listed here fails as a single
// "launch options" entry that shows the whole set before and after. The seed is optional and reads
// "none" when absent, which keeps it distinct from a seed of 0.
std::string Options(const LaunchOptions& o) {
  return fmt::format("release={} headless={} frames={} server={} autoplay={} shots={} seed={} safe={},{}",
                     o.releaseMode, o.headless, o.frames, o.serverUrl, o.autoplayLevels, o.screenshotDir,
                     o.seed ? Num(*o.seed) : "none", o.safeAreaTop, o.safeAreaBottom);
}

// The state a test can change that outlives it: switches, speeds, queues, the services' instances,
// the hooks the game installs and the caches its statics keep.
Reading Read() {
  Reading r;
  auto add = [&r](std::string name, std::string value) { r.emplace_back(std::move(name), std::move(value)); };
  // The engine's process-wide switches and queues.
  add("particles enabled", Str(eng::ParticleSystem::ParticlesEnabled()));
  add("time scale", Num(eng::Time::timeScale()));
  // Work that outlives its test shows up here: a task still running after teardown makes this
  // count higher than it was at the start.
  add("tasks", Num(eng::Tasks::Count()));
  add("tweens", Num(eng::Tweens::Count()));
  add("current app", Str(eng::App::Current()));
  add("current renderer", Str(eng::Renderer::Current()));
  add("audio device", Num(static_cast<int>(eng::Audio::device())));
  add("screen", fmt::format("{}x{} top {} bottom {}", eng::Screen::width(), eng::Screen::height(),
                            eng::Screen::safeAreaTopInset(), eng::Screen::safeAreaBottomInset()));
  add("screenshot folder", eng::Screenshots::directory());
  add("drag threshold", Num(eng::Input::dragThreshold));
  // The game's run settings and switches.
  add("game speed", Num(BaseComponent::GameSpeed()));
  add("launch options", Options(LaunchOptions::Current()));
  add("launch switches", Num(TestConfig::LaunchSwitches.size()));
  add("guiding", Str(GuideManager::IsGuiding));
  add("guide step", Num(static_cast<int>(GuideManager::CurGuideStep())));
  add("autoplay begun", Str(Autoplay::begun));
  // Services: their instances, and what their statics hold.
  add("BaseComponent", Str(BaseComponent::instance));
  add("TestConfig", Str(TestConfig::Instance));
  add("EventComponent", Str(EventComponent::instance));
  add("ResourceComponent", Str(ResourceComponent::Instance));
  add("ConfigComponent", Str(ConfigComponent::Instance));
  add("ArchiveComponent", Str(ArchiveComponent::Instance));
  add("SpriteAtlasComponent", Str(SpriteAtlasComponent::Instance));
  add("AudioComponent", Str(AudioComponent::instance));
  add("PanelComponent", Str(PanelComponent::instance));
  add("ToastComponent", Str(ToastComponent::instance));
  add("PushManager", Str(PushManager::instance));
  add("WebRequestHelper", Str(WebRequestHelper::Instance));
  add("AppNetworkManager", Str(AppNetworkManager::Instance));
  add("AdsManager", Str(AdsManager::Instance));
  add("AttributionManager", Str(AttributionManager::Instance));
  add("GameManager", Str(GameManager::Instance));
  add("Launcher", Str(Launcher::Instance));
  add("Autoplay", Str(Autoplay::Instance));
  add("bus handlers", Num(BusHandlers()));
  add("bus queue", Num(EventComponent::QueuedCount()));
  add("panels showing", Num(PanelComponent::ShowingPanelStack.size()));
  add("panels made", Num(PanelComponent::LoadedPanelDic.size()));
  add("panel leaving listener", Str(static_cast<bool>(PanelComponent::OnPanelLeft)));
  // A function pointer does not convert to const void* by itself and would fall to the bool
  // overload; the cast gives it the same "set" or "none" as the other pointers.
  add("panel count for resuming", Str(reinterpret_cast<const void*>(BaseComponent::ShowingPanelCount)));
  add("music setting applier", Str(reinterpret_cast<const void*>(SettingComponent::ApplyMusicState)));
  add("sound setting applier", Str(reinterpret_cast<const void*>(SettingComponent::ApplySoundState)));
  add("panel templates", Num(PanelTemplates::Names().size()));
  add("loaded package", Str(ResourceComponent::package.get()));
  add("archive", Str(ArchiveComponent::Data.get()));
  add("archive loaded", Str(ArchiveComponent::mIsArchiveDataLoaded));
  add("player accepted", Str(AppNetworkManager::IsPlayerAccepted));
  add("server client on", Str(AppNetwork::Enable()));
  add("server replies kept", Num(AppNetwork::m_request_data_cache.size()));
  add("balance kept", Str(NetworkTempData::amountData.get()));
  add("chips synced", Num(NetworkTempData::chip_sync_value));
  add("chip notice pending", Str(ChipConversion::HasNotice()));
  add("rewarded ad waiting", Str(static_cast<bool>(AdsManager::mRewardedAdCallback)));
  add("interstitial waiting", Str(static_cast<bool>(AdsManager::mInterstAdCallback)));
  // The hooks the game's content installs.
  add("hook FlyReward", Str(static_cast<bool>(GameSceneHooks::FlyReward)));
  add("hook FlyExtraRewards", Str(static_cast<bool>(GameSceneHooks::FlyExtraRewards)));
  add("hook FlyAmount", Str(static_cast<bool>(GameSceneHooks::FlyAmount)));
  add("hook PlayRewardedAds", Str(static_cast<bool>(GameSceneHooks::PlayRewardedAds)));
  add("hook PlayInterstitialAds", Str(static_cast<bool>(GameSceneHooks::PlayInterstitialAds)));
  add("hook StartCashoutGuide", Str(static_cast<bool>(GameSceneHooks::StartCashoutGuide)));
  add("hook BuildRewardParts", Str(static_cast<bool>(GameSceneHooks::BuildRewardParts)));
  add("hook BuildHudParts", Str(static_cast<bool>(GameSceneHooks::BuildHudParts)));
  add("hook IsLevelWon", Str(static_cast<bool>(ArchiveDataHooks::IsLevelWon)));
  add("hook SaveGameLevelData", Str(static_cast<bool>(ArchiveDataHooks::SaveGameLevelData)));
  add("hook OpenRateUsPanel", Str(static_cast<bool>(ArchiveDataHooks::OpenRateUsPanel)));
  add("hook UpdateUserStatus", Str(static_cast<bool>(ArchiveDataHooks::UpdateUserStatus)));
  return r;
}

// Reads the state as each test starts and again as it ends (its fixture already torn down), and
// fails the test for each thing it left changed: the tests after it, in whatever order, start from
// what a fresh process gives them.
class ProcessStateGuard : public ::testing::EmptyTestEventListener {
 public:
  // Runs before the fixture is constructed. The baseline is taken afresh for each test: if one
  // test leaves 2 tweens behind, it fails, while the next starts from 2 and is not blamed unless
  // it changes that number.
  void OnTestStart(const ::testing::TestInfo&) override { before_ = Read(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    const Reading after = Read();
    // EXPECT rather than ASSERT lets the loop go on, so one run names each entry that differs. For
    // example, a game speed of 1 before and 3 after fails with the name "game speed" and both
    // values.
    for (size_t i = 0; i < before_.size() && i < after.size(); ++i)
      EXPECT_EQ(after[i].second, before_[i].second) << "the test left \"" << after[i].first << "\" changed";
  }

 private:
  Reading before_;
};

}  // namespace

// Call it before installing anything of the test's own, since it also empties the clip loader, the
// package root, the hooks and the panel templates. GameSceneFixture therefore sets its silent clip
// loader and its package root after this call.
void ResetGameWorld() {
  // Pending tasks and tweens go first, so that none is left to act on the stores, panels and
  // statics cleared further down.
  eng::Tasks::Clear();
  eng::Tweens::Clear();
  eng::Time::setTimeScale(1);
  eng::ParticleSystem::SetParticlesEnabled(true);
  eng::Input::Reset();
  eng::Screen::Reset();
  eng::Screenshots::SetDirectory("");
  // The font registry as a fresh process has it: the system fonts come up on first use.
  eng::TextTextureCache::Clear();
  eng::Fonts::Clear();
  // GameSceneFixture deletes its data folder right after this function returns, so the shared
  // store is closed by then.
  eng::KeyValueStore::CloseShared();
  eng::SecureKeyStore::ClearCache();
  eng::AdMediationSdk::Install(nullptr);
  eng::AttributionSdk::Install(nullptr);
  eng::DeviceBridge::Install(nullptr);
  // RestartApp() makes the same call and then loads the archive back from the store: what goes
  // here is the copy in memory, not the saved one.
  ArchiveComponent::ResetState();
  ArchiveDataHooks::Reset();
  EventComponent::ResetBus();
  ConfigComponent::ResetAll();
  ConfigComponent::SetAssetSource({});
  JsonConfigHelper::ResetCache();
  PropConfig::ResetCache();
  GameSceneHooks::Reset();
  PresetLevelHelper::SetStoredLevelSource(nullptr);
  AudioComponent::SetClipLoader({});
  AudioComponent::Init();
  eng::PackageManager::Destroy();
  // The game keeps its own handle to the package besides the engine's manager; without this the
  // "loaded package" entry would still read "set".
  ResourceComponent::package.reset();
  ResourceComponent::SetPackageRoot("");
  PanelComponent::LoadedPanelDic.clear();
  PanelComponent::ShowingPanelStack.clear();
  PanelComponent::OnPanelLeft = nullptr;
  // Each test registers the panels it opens (the game's own or stand-ins), as a fresh process would.
  for (const std::string& name : PanelTemplates::Names()) PanelTemplates::Unregister(name);
  BaseComponent::SetGameSpeed(1);
  // Current() returns a reference, so assigning a default-built value resets the fields that
  // Options() does not print as well.
  LaunchOptions::Current() = LaunchOptions{};
  TestConfig::LaunchSwitches.clear();
  Autoplay::begun = false;
  GuideManager::Reset();
  AppNetwork::ResetState();
  AppNetworkManager::ResetState();
  NetworkTempData::Reset();
  NetworkStateChecker::ResetState();
  ChipConversion::Reset();
  AdsManager::mRewardedAdCallback = nullptr;
  AdsManager::mInterstAdCallback = nullptr;
  // The descriptions go together with the callbacks they accompany; only the callbacks have
  // entries in Read().
  AdsManager::mRewardedAdDesc.clear();
  AdsManager::mInterstAdDesc.clear();
  WalletKit::nowSource = nullptr;
}

// Call it once, before RUN_ALL_TESTS(). The listener list takes ownership of the guard and deletes
// it. gtest delivers end events in reverse order of registration, so a guard appended last checks
// the state before the default printer reports the test's result, and a leftover counts against
// that test.
void InstallProcessStateGuard() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateGuard);
}
