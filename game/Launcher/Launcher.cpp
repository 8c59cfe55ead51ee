#include "Launcher/Launcher.h"

#include <algorithm>

#include "Autoplay/Autoplay.h"
#include "BaseComponents/Archive/ArchiveComponent.h"
#include "BaseComponents/Archive/ArchiveHelper.h"
#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "BaseComponents/Resource/PackageConfigSource.h"
#include "BaseComponents/Resource/ResourceComponent.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "Network/AppNetwork.h"
#include "Network/AppNetworkManager.h"
#include "Network/NetworkStateChecker.h"
#include "Services/AdsManager.h"
#include "Services/AttributionManager.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Screenshots.h"
#include "engine/task/Tasks.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void Launcher::Awake() { Instance = this; }

void Launcher::Start() { eng::Tasks::Start(Launching(), this, "Launcher.Launching"); }

void Launcher::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Launcher::UpdateProgress(int now, const std::string& procedure, int total) {
  progress = static_cast<float>(now) / static_cast<float>(total);
  int target = static_cast<int>(progress * 100);
  if (progressTxt) {
    std::string text = progressTxt->text();
    std::erase(text, '%');
    int start = 0;
    if (auto parsed = Utils::FormatStrToIntArray(text, ','); parsed && parsed->size() == 1) start = (*parsed)[0];
    eng::Tweens::Kill(progressTxt);
    Utils::DoPercentCounter(progressTxt, start, target, 0.3f);
  }
  if (progressFill) {
    eng::Image* fill = progressFill;
    eng::Tweens::Kill(fill);
    eng::Tween::To([fill] { return fill->fillAmount(); }, [fill](float v) { fill->setFillAmount(v); }, progress, 0.3f)
        .SetUpdate(true)
        .SetTarget(fill);
  }
  eng::Log::Info(fmt::format("Launch progress {}% ({}) at {:.1f} ms", target, procedure,
                             eng::Time::WallSecondsSinceProcessStart() * 1000.0));
  if (procedureTxt) {
    procedureTxt->node()->SetActive(BaseComponent::IsDebugMode());
    procedureTxt->setText(procedure);
  }
}

eng::Task<Launcher::Choice> Launcher::WaitForChoice() {
  choice_ = Choice::None;
  while (choice_ == Choice::None) co_await eng::NextFrame();
  co_return choice_;
}

void Launcher::ShowRecovery(const std::string& state, const std::string& title, const std::string& message,
                            bool canStartOver, bool canRetry) {
  screenState_ = state;
  if (!recoveryRoot && buildRecovery) buildRecovery(*this);
  if (!recoveryRoot) return;
  recoveryTitle->setText(title);
  recoveryMessage->setText(message);
  startOverButton->SetActive(canStartOver);
  retryButton->SetActive(canRetry);
  recoveryRoot->SetActive(true);
  if (canStartOver) Autoplay::AnswerLaunchQuestion(startOverButton);
  eng::Screenshots::Request("launch_" + state);
}

void Launcher::HideRecovery() {
  screenState_ = "progress";
  if (recoveryRoot) recoveryRoot->SetActive(false);
}

void Launcher::OnStartOver() { choice_ = Choice::StartOver; }
void Launcher::OnRetry() { choice_ = Choice::Retry; }
void Launcher::OnQuit() {
  choice_ = Choice::Quit;
  BaseComponent::QuitGame();
}

eng::Task<bool> Launcher::LoadConfigsOrAsk() {
  for (;;) {
    PackageConfigSource::InstallIfUnset();
    bool done = co_await ConfigComponent::Instance->PreloadConfigs();
    if (done || ConfigComponent::Instance->IsPreloadDone) co_return true;
    // The configuration ships with the game: a document that cannot be read means a damaged
    // install, which starting over cannot mend.
    ShowRecovery("config", "Game data",
                 "Some of the game's own files could not be read. Your progress is safe.\n\nPlease try again, or "
                 "reinstall the game.",
                 false, true);
    Choice c = co_await WaitForChoice();
    HideRecovery();
    if (c != Choice::Retry) co_return false;
  }
}

eng::Task<bool> Launcher::LoadArchiveOrAsk() {
  bool loaded = co_await ArchiveComponent::LoadArchiveData();
  if (loaded) co_return true;
  // Keep what is stored before anything else happens, so nothing of the player's is lost.
  std::string stored = ArchiveComponent::StoredText();
  if (!stored.empty()) ArchiveHelper::SetString(kUnreadableArchiveKey, stored);
  eng::Log::Error(fmt::format("The stored archive could not be read ({}); a copy is kept under \"{}\"",
                              ArchiveComponent::LoadError(), kUnreadableArchiveKey));
  ShowRecovery("archive", "Saved game",
               "Your saved game could not be read. A copy of it is kept safe.\n\nYou can start a new game now, or "
               "quit and try again later.",
               true, false);
  Choice c = co_await WaitForChoice();
  HideRecovery();
  if (c != Choice::StartOver) co_return false;
  ArchiveComponent::StartOver();
  co_return ArchiveComponent::mIsArchiveDataLoaded;
}

eng::Task<void> Launcher::Launching() {
  const double startTime = eng::Time::realtimeSinceStartup();

  eng::Screenshots::Request("launch_loading");
  UpdateProgress(0, "Initializing Resources...", 5);
  co_await ResourceComponent::Instance->InitResourcePackage();
  if (!ResourceComponent::Instance->isInitialized) co_return;

  UpdateProgress(1, "Initializing Configs...", 5);
  bool configsOk = co_await LoadConfigsOrAsk();
  if (!configsOk) co_return;
  if (ConfigComponent::Instance->IsPreloadDone) AudioComponent::PlayBGM();

  UpdateProgress(2, "Initializing Archive Data...", 5);
  bool archiveOk = co_await LoadArchiveOrAsk();
  if (!archiveOk) co_return;

  UpdateProgress(3, "Checking Network...", 5);
  NetworkStateChecker::CheckNetwork();
  if (AttributionManager::Instance) AttributionManager::Instance->InitAttribution();
  if (AdsManager::Instance) AdsManager::Instance->InitAds();
  double waitStart = eng::Time::WallSecondsSinceProcessStart();
  co_await eng::DelayRealtime(0.1);
  prescribedWaitSeconds_ += eng::Time::WallSecondsSinceProcessStart() - waitStart;

  UpdateProgress(4, "Checking Token...", 5);
  co_await AppNetworkManager::CheckAndInitToken();
  if (!AppNetworkManager::IsPlayerAccepted) {
    eng::Log::Warning("未获准进入游戏！");
    eng::Screenshots::Request("launch_refused");
    co_return;
  }
  eng::Log::Info("已获准进入游戏！");

  co_await SpriteAtlasComponent::Instance->PreloadAtlases();

  if (AppNetwork::Enable()) AppNetworkManager::StartDetached(AppNetworkManager::GetAmount(), "GetAmount");

  eng::Log::Info(fmt::format("游戏初始化、预加载共耗时: {} s",
                             static_cast<float>(eng::Time::realtimeSinceStartup() - startTime)));

  UpdateProgress(5, "Initializing Complete!", 5);
  waitStart = eng::Time::WallSecondsSinceProcessStart();
  co_await eng::Delay(1.0);
  prescribedWaitSeconds_ += eng::Time::WallSecondsSinceProcessStart() - waitStart;
  EnterGame();
}

namespace {
// The launcher goes with the loading scene, so the arrival of the game scene is awaited by a task
// of its own.
eng::Task<void> ReportGameSceneArrival(std::shared_ptr<eng::SceneHandle> handle, double waitedSeconds) {
  bool ok = co_await ResourceComponent::WaitFor(handle);
  co_await eng::NextFrame();  // the scene's first frame
  if (ok)
    eng::Log::Info(fmt::format("Game scene on screen {:.1f} ms after the process started ({:.1f} ms of it in the "
                               "launch's prescribed waits)",
                               eng::Time::WallSecondsSinceProcessStart() * 1000.0, waitedSeconds * 1000.0));
}
}  // namespace

void Launcher::EnterGame() {
  eng::Log::Info("Launch: entering the game scene");
  auto handle = ResourceComponent::LoadSceneAsync("Game", LoadSceneMode::Single);
  if (handle)
    eng::Tasks::Start(ReportGameSceneArrival(handle, prescribedWaitSeconds_), nullptr, "Launcher.GameSceneArrival");
}
