#pragma once
// The services of the loading scene brought up headless on the manual clock, as the launch does:
// the baked package of the build tree (TULVANOR_BINARY_DIR/DefaultPackage), the configuration
// from it, a fresh save archive in a private data folder, the sprite atlases, the event bus, the
// panel layers and toasts, silent audio, and the scene builders of "Game" and "Home". Tests then
// load the scene "Game" and act as a player: tap tubes and buttons, step frames, read the board,
// the archive and the log.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Autoplay/Autoplay.h"
#include "BaseComponents/Archive/ArchiveComponent.h"
#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Panel/PanelRoots.h"
#include "BaseComponents/Panel/PanelTemplates.h"
#include "BaseComponents/Resource/ResourceComponent.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "Configs/PropConfig.h"
#include "Configs/TestConfig.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHooks.h"
#include "Helpers/JsonConfigHelper.h"
#include "Launcher/LaunchOptions.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "SceneGame/GameLogic/GameSceneHooks.h"
#include "SceneGame/GamePanel/GamePanel.h"
#include "SceneGame/GamePanel/GameSceneBuilder.h"
#include "SceneGame/GamePanel/TubesHolder.h"
#include "SceneGame/Units/Tube.h"
#include "engine/assets/PackageManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SecureKeyStore.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "support/ProcessState.h"
#include "support/UiFixture.h"

template <class T>
eng::Task<void> StoreTaskResult(eng::Task<T> task, std::optional<T>* out) {
  *out = co_await std::move(task);
}

class GameSceneFixture : public UiFixture {
 protected:
  explicit GameSceneFixture(int width = 540, int height = 960) : UiFixture(width, height) {
    char pattern[] = "/tmp/tulvanor-scene-XXXXXX";
    dir_ = mkdtemp(pattern);
    eng::Paths::SetDataDir(dir_);
    ResetGameWorld();
    AudioComponent::SetClipLoader(
        [](const std::string& location) { return eng::AudioClip::Silent(location, location == "BGM" ? 5.0f : 0.1f); });
    ResourceComponent::SetPackageRoot(TULVANOR_BINARY_DIR);
  }
  ~GameSceneFixture() override {
    eng::World::Reset();
    ResetGameWorld();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The loading scene's services, loaded to the end. Call from SetUp (it asserts).
  void BringUpServices() {
    services = eng::Node::Create("BaseComponent");
    services->AddComponent<BaseComponent>();  // survives scene loads
    testConfig = services->AddComponent<TestConfig>();
    services->AddComponent<EventComponent>();
    auto* rc = services->AddComponent<ResourceComponent>();
    auto* config = services->AddComponent<ConfigComponent>();
    services->AddComponent<ArchiveComponent>();
    auto* atlas = services->AddComponent<SpriteAtlasComponent>();
    eng::Node* audio = eng::Node::Create("Audio", services);
    audio->AddComponent<AudioComponent>();
    RunTask(rc->InitResourcePackage());
    ASSERT_TRUE(ResourceComponent::GetPackage()) << "build the package first (target asset_package)";
    ASSERT_TRUE(RunTask(config->PreloadConfigs()).value_or(false));
    ASSERT_TRUE(RunTask(ArchiveComponent::LoadArchiveData()).value_or(false));
    RunTask(atlas->PreloadAtlases());
    BuildPanelRoots(services);
    GameSceneBuilder::RegisterScenes();
    Step();
  }

  // Loads the scene "Game" and steps until its level is playable (start banner over).
  void LoadGame(bool waitPlayable = true) {
    eng::SceneManager::LoadSceneAsync("Game");
    Step(3);
    if (waitPlayable) StepUntil([] { return GM() && !GM()->IsInitializing; }, 10);
  }

  template <class T>
  std::optional<T> RunTask(eng::Task<T> task, int maxFrames = 600) {
    std::optional<T> out;
    auto h = eng::Tasks::Start(StoreTaskResult(std::move(task), &out));
    for (int i = 0; i < maxFrames && h.IsRunning(); ++i) Step();
    return out;
  }
  void RunTask(eng::Task<void> task, int maxFrames = 600) {
    auto h = eng::Tasks::Start(std::move(task));
    for (int i = 0; i < maxFrames && h.IsRunning(); ++i) Step();
  }

  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // Steps until the condition holds or the seconds run out; true when it held.
  template <class F>
  bool StepUntil(F condition, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }

  static GameManager* GM() { return GameManager::Instance; }
  static TubesHolder* Holder() { return GM() ? GM()->Holder() : nullptr; }
  static Tube* TubeAt(int index) { return Holder() ? Holder()->GetTube(index) : nullptr; }
  // The board as the rules hold it.
  static std::vector<std::vector<int32_t>> BoardBalls() {
    std::vector<std::vector<int32_t>> out;
    if (!GM()) return out;
    for (int i = 0; i < GM()->Board().TubeCount(); ++i) out.push_back(GM()->Board().GetTubeByIndex(i)->Balls());
    return out;
  }

  // A player's tap on the tube: press and release at its centre, a frame apart.
  void TapTube(int index) {
    Tube* t = TubeAt(index);
    ASSERT_TRUE(t) << "no tube " << index;
    eng::Vec2 p = t->rect().position();
    eng::Input::InjectPress(p);
    Step();
    eng::Input::InjectRelease(p);
    Step();
  }
  void TapNode(eng::Node* node) {
    ASSERT_TRUE(node);
    eng::Vec2 p = node->rect().position();
    eng::Input::InjectPress(p);
    Step();
    eng::Input::InjectRelease(p);
    Step();
  }
  void TapAt(eng::Vec2 p) {
    eng::Input::InjectPress(p);
    Step();
    eng::Input::InjectRelease(p);
    Step();
  }
  // Taps the centre of the node's rectangle (whatever its pivot).
  void TapCentre(eng::Node* node) {
    ASSERT_TRUE(node);
    TapAt(node->rect().TransformPoint(node->rect().rect().Center()));
  }
  // Taps source then destination and waits until the board takes taps again.
  void Pour(int from, int to) {
    TapTube(from);
    StepSeconds(0.25f);
    TapTube(to);
    StepUntil([] { return GM() && !GM()->IsPourAnimating(); }, 5);
  }

  // Where a node is drawn on the canvas: the bounds of its rectangle's corners.
  static eng::Rect DrawnBounds(const eng::Node* n) {
    eng::Vec2 c[4];
    n->rect().GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& v : c) {
      x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // A PNG of the next frame in the build tree's screenshots folder, to look at by eye.
  void Shot(const std::string& name) {
    eng::Screenshots::SetDirectory(std::string(TULVANOR_BINARY_DIR) + "/screenshots");
    eng::Screenshots::Request(name);
    Step();
    eng::Screenshots::SetDirectory("");
  }

  // Writes the next frame to build/screenshots/<folder>/<name>.png and returns the path.
  std::string Screenshot(const std::string& folder, const std::string& name) {
    const std::string dir = std::string(TULVANOR_BINARY_DIR) + "/screenshots/" + folder;
    eng::Screenshots::SetDirectory(dir);
    eng::Screenshots::Request(name);
    Step();
    eng::Screenshots::SetDirectory("");
    return dir + "/" + name + ".png";
  }

  // A fixed board instead of the generated layout: stored as the level's layout before the scene
  // loads (ColorCount as given).
  static void StoreLayout(const std::vector<std::vector<int32_t>>& tubes, int32_t colorCount) {
    auto layout = std::make_shared<PresetLevelData>();
    for (const auto& t : tubes) layout->tubes.push_back(TubeData{t});
    layout->ColorCount = colorCount;
    ArchiveDataHelper::SetPresetLevelData(layout);
  }

  // The app quits and starts again: the archive is written (with the board of the level in
  // progress), read back from the store, and the scene "Game" is built anew.
  void RestartApp() {
    ArchiveComponent::Save();
    ArchiveComponent::ResetState();
    ASSERT_TRUE(RunTask(ArchiveComponent::LoadArchiveData()).value_or(false));
    LoadGame();
  }

  // A level whose one pour (tube 1 onto tube 0) wins it.
  static void StoreOnePourLevel() { StoreLayout({{0, 0, 0}, {0}}, 1); }

  std::string dir_;
  eng::Node* services = nullptr;
  TestConfig* testConfig = nullptr;
};
