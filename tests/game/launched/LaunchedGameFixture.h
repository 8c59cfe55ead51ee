#pragma once
// The game booted as the binary boots it, in-process and headless on the manual clock: the local
// SDKs, the platform's screen (window size and safe area), the game's content registration, the
// loading scene and its launcher, the baked package of the build tree, a fresh data folder, and
// the reference server on a loopback port that the fixture picks. Only the device stands in: an
// Android-like bridge and a network that is always reachable, so the run does not depend on the
// machine's interfaces. Tests then load scenes, open panels and tap as a player.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "support/HeadlessConfig.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "Configs/TestConfig.h"
#include "Helpers/PresetLevelHelper.h"
#include "Launcher/GameContent.h"
#include "Launcher/LaunchOptions.h"
#include "Launcher/Launcher.h"
#include "Launcher/LoadingScene.h"
#include "Network/AppNetwork.h"
#include "Network/AppNetworkManager.h"
#include "Network/NetworkStateChecker.h"
#include "Network/NetworkTempData.h"
#include "Network/WebRequestHelper.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "engine/device/DeviceBridge.h"
#include "engine/device/FakeAndroidBridge.h"
#include "engine/net/Reachability.h"
#include "engine/sdk/LocalSdks.h"
#include "engine/ui/UiPlatform.h"
#include "support/GameSceneFixture.h"
#include "support/RealTimeWait.h"
#include "tools/devserver/DevServer.h"

namespace launched {

class AlwaysWifi : public eng::Reachability {
 public:
  eng::NetworkReachability Current() override { return eng::NetworkReachability::ReachableViaLocalAreaNetwork; }
};

// The key the package's settings carry, which the reference server must share.
inline std::string PackageApiKey() {
  std::ifstream in(std::string(TULVANOR_SOURCE_DIR) + "/assets/configs/AndroidSettingsConfig.json");
  return nlohmann::json::parse(in).at("network_api_key").get<std::string>();
}

struct BootOptions {
  int safeTop = 0, safeBottom = 0;
  int width = 540, height = 960;
  bool release = false;
  std::string screenshotDir;
  // Answers the launch's "progress cannot be kept" box with "Play on" (its text goes to unkeptBox_).
  bool playOnUnkept = false;
};

class LaunchedGame : public ::testing::Test {
 protected:
  LaunchedGame() : app_(HeadlessConfig(&clock_)) {
    char pattern[] = "/tmp/tulvanor-launched-XXXXXX";
    dir_ = mkdtemp(pattern);
    eng::Paths::SetDataDir(dir_);
    eng::Log::SetConsole(std::getenv("TULVANOR_TEST_LOG") != nullptr);
  }
  ~LaunchedGame() override {
    eng::World::Reset();
    platform_.Stop();
    ResetGameWorld();
    if (dev_) dev_->Stop();
    dev_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Starts the reference server, then the game as main() does, and steps until the level of the
  // scene "Game" can be played. Call from the test body (it asserts).
  void Boot(const BootOptions& o = {}) {
    devserver::DevSettings settings;
    settings.apiKey = PackageApiKey();
    settings.dbPath = dir_ + "/server.sqlite";
    auto clock = std::make_shared<devserver::DevClock>(devserver::DevClock::Manual(kServerStartMs));
    dev_ = std::make_unique<devserver::DevServer>(settings, clock);
    // The game tells the wallet's periods by the server's clock, as a phone whose clock is right
    // does: a server period that ends on the wall clock of the machine running the tests (a fixed
    // start, a real now) must not end it in the game too.
    WalletKit::nowSource = [clock] { return clock->NowMs(); };
    ASSERT_EQ(dev_->Open(0), "");
    dev_->Start();

    bridge_ = std::make_shared<eng::FakeAndroidBridge>();
    eng::DeviceBridge::Install(bridge_);
    NetworkStateChecker::SetReachability(std::make_shared<AlwaysWifi>());
    ResourceComponent::SetPackageRoot(TULVANOR_BINARY_DIR);

    LaunchOptions options;
    options.releaseMode = o.release;
    options.headless = true;
    options.serverUrl = "http://127.0.0.1:" + std::to_string(dev_->Port()) + "/";
    options.safeAreaTop = o.safeTop;
    options.safeAreaBottom = o.safeBottom;
    options.screenshotDir = o.screenshotDir;
    LaunchOptions::Current() = options;
    std::string error;
    ASSERT_TRUE(eng::LocalSdks::Configure(dir_, "", false, error)) << error;

    eng::UiPlatformConfig ui;
    ui.headless = true;
    ui.windowWidth = o.width;
    ui.windowHeight = o.height;
    ui.safeAreaTop = static_cast<float>(o.safeTop);
    ui.safeAreaBottom = static_cast<float>(o.safeBottom);
    ui.screenshotDir = o.screenshotDir;
    ASSERT_TRUE(platform_.Start(app_, ui));

    RegisterGameContent();
    eng::SceneManager::RegisterScene("Loading", BuildLoadingScene);
    eng::SceneManager::LoadSceneAsync("Loading");
    ASSERT_TRUE(RunUntil(
        [&] {
          Launcher* l = Launcher::Instance;
          if (o.playOnUnkept && l && l->ScreenState() == "save" && l->recoveryMessage) {
            unkeptBox_ = l->recoveryMessage->text();
            l->OnRetry();
          }
          return GameManager::Instance && GameManager::Instance->started();
        },
        6000))
        << "the launch did not reach the scene \"Game\"";
    // The first level opens the terms and then the cash-out guide; answer them as a player would.
    ASSERT_TRUE(AnswerStartPanels()) << "the first level did not become playable";
  }

  // Closes the terms panel, taps the exchange element the guide points at and closes the wallet it
  // opens, until the level is playable with no panel open.
  bool AnswerStartPanels() {
    // Rounds spent waiting on a request in flight do not count (support/RealTimeWait.h).
    const auto deadline = std::chrono::steady_clock::now() + support::kRealTimeLimit;
    for (int i = 0; i < 1200 && std::chrono::steady_clock::now() < deadline; ++i) {
      if (support::HttpInFlight()) --i;
      GameManager* gm = GameManager::Instance;
      if (gm && gm->started() && !gm->IsInitializing && PanelComponent::ShowingPanelCount() == 0) {
        Step(3);  // the first events of the scene arrive
        return true;
      }
      if (PanelComponent::IsPanelShowing(PanelName::GuidePanel) && gm && gm->gamePanel) {
        TapNode(gm->gamePanel->exchangeElement.get());
        RunSeconds(0.5f);
        continue;
      }
      if (PanelComponent::ShowingPanelCount() > 0) {
        std::vector<eng::Ref<eng::Node>> showing(PanelComponent::ShowingPanelStack.begin(),
                                                 PanelComponent::ShowingPanelStack.end());
        for (auto& panel : showing)
          if (panel) PanelComponent::HidePanel(panel.get());
        RunSeconds(0.5f);
        continue;
      }
      Step();
    }
    return false;
  }

  // Steps frames (letting loopback HTTP complete between them) until the condition holds, within
  // maxFrames of game time; frames stepped while a request is in flight do not count
  // (support/RealTimeWait.h).
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    return support::StepUntil(done, maxFrames, [this] { app_.StepFrames(1, 1.0f / 60.0f); });
  }
  // Exactly n frames, each letting loopback HTTP in flight move on first.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      if (support::HttpInFlight()) WebRequestHelper::Instance->Client().Wait(std::chrono::milliseconds(5));
      app_.StepFrames(1, 1.0f / 60.0f);
    }
  }
  void RunSeconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }

  void TapNode(eng::Node* node) {
    ASSERT_TRUE(node);
    eng::Vec2 p = node->rect().position();
    eng::Input::InjectPress(p);
    Step();
    eng::Input::InjectRelease(p);
    Step();
  }
  // Loads a scene by name and steps until it is the active one.
  void LoadScene(const std::string& name) {
    ResourceComponent::LoadSceneAsync(name, LoadSceneMode::Single);
    ASSERT_TRUE(RunUntil([&] { return eng::SceneManager::ActiveScene().name() == name; }, 300)) << name;
    Step(2);
  }
  static eng::Node* SceneNode(const std::string& name) {
    return eng::SceneManager::ActiveScene().root()->FindDeep(name);
  }

  // 2027-01-01T01:00:00Z.
  static constexpr std::int64_t kServerStartMs = 1798761600000 + 3600 * 1000;

  std::string dir_;
  std::string unkeptBox_;
  eng::ManualClock clock_;
  eng::App app_;
  eng::UiPlatform platform_;
  std::shared_ptr<eng::FakeAndroidBridge> bridge_;
  std::unique_ptr<devserver::DevServer> dev_;
};

}  // namespace launched
