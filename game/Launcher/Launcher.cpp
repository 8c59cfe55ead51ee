/*
 * Takes the loading screen from an unopened asset package to the game scene in one coroutine,
 * Launching, whose steps run strictly one after another. A step that fails puts up the recovery
 * screen and suspends until a button handler stores a Choice, which then repeats the step, goes
 * on, or ends the launch. The archive has its own path, because a damaged save can be answered
 * with a new game and an unwritable one with playing unsaved. Scene loading is watched by a
 * separate task that reports a failure back through the static Instance.
 */
#include "Launcher/Launcher.h"

#include <algorithm>

#include "Autoplay/Autoplay.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/SpriteAtlasHelper.h"
#include "BaseComponents/Archive/ArchiveComponent.h"
#include "BaseComponents/Archive/ArchiveHelper.h"
#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "BaseComponents/Resource/PackageCheck.h"
#include "BaseComponents/Resource/PackageConfigSource.h"
#include "BaseComponents/Resource/PackageFonts.h"
#include "BaseComponents/Resource/ResourceComponent.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "Network/AppNetwork.h"
#include "Network/AppNetworkManager.h"
#include "Network/NetworkStateChecker.h"
#include "Services/AdsManager.h"
#include "Services/AttributionManager.h"
#include "Utils/MessageBoxLog.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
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
  // Cleared only while it still points here, so a launcher that has already taken over the slot
  // stays registered.
  if (Instance == this) Instance = nullptr;
}

// Moves the bar and the percentage to now/total, for example 2 of 5 gives progress 0.4 and target
// 40. The total must not be zero; Launching passes 5 throughout. Both widgets are optional and
// skipped when null.
void Launcher::UpdateProgress(int now, const std::string& procedure, int total) {
  progress = static_cast<float>(now) / static_cast<float>(total);
  int target = static_cast<int>(progress * 100);
  if (progressTxt) {
    std::string text = progressTxt->text();
    // The count continues from the number on screen: "40%" becomes "40", which parses to a single
    // integer. Text that does not parse to exactly one number leaves the start at 0. It has to be
    // read before the new counter starts writing to the same text.
    std::erase(text, '%');
    int start = 0;
    if (auto parsed = Utils::FormatStrToIntArray(text, ','); parsed && parsed->size() == 1) start = (*parsed)[0];
    eng::Tweens::Kill(progressTxt);
    Utils::DoPercentCounter(progressTxt, start, target, 0.3f);
  }
  if (progressFill) {
    // The local copy lets the two lambdas capture the image itself instead of the launcher.
    // Setting the image as the tween's target is what lets the Kill above find this tween at the
    // next step.
    eng::Image* fill = progressFill;
    eng::Tweens::Kill(fill);
    eng::Tween::To([fill] { return fill->fillAmount(); }, [fill](float v) { fill->setFillAmount(v); }, progress, 0.3f)
        .SetUpdate(true)
        .SetTarget(fill);
  }
  eng::Log::Info(fmt::format("Launch progress {}% ({}) at {:.1f} ms", target, procedure,
                             eng::Time::WallSecondsSinceProcessStart() * 1000.0));
  if (procedureTxt) {
    // The step's name is for debug runs; in other runs the label is switched off though its text
    // is still set.
    procedureTxt->node()->SetActive(BaseComponent::IsDebugMode());
    procedureTxt->setText(procedure);
  }
}

eng::Task<Launcher::Choice> Launcher::WaitForChoice() {
  // Clears the answer to an earlier question, which would otherwise end this wait at once. It also
  // means that a choice stored before this call does not count.
  choice_ = Choice::None;
  while (choice_ == Choice::None) co_await eng::NextFrame();
  co_return choice_;
}

// The state names the screen in screenState_ and in the screenshot request, and the value "save"
// also decides which button an unattended run presses. This only shows the question; callers
// follow it with WaitForChoice and HideRecovery.
void Launcher::ShowRecovery(const std::string& state, const std::string& title, const std::string& message,
                            bool canStartOver, bool canRetry, const std::string& retryLabel) {
  screenState_ = state;
  // Written before the screen is looked for, so the message is recorded even when no recovery
  // screen can be built.
  MessageBoxLog::Write(title, message);
  // Built on first need and reused afterwards. The builder must set the labels and buttons along
  // with the root, because they are used below without a null check.
  if (!recoveryRoot && buildRecovery) buildRecovery(*this);
  if (!recoveryRoot) return;
  recoveryTitle->setText(title);
  recoveryMessage->setText(message);
  startOverButton->SetActive(canStartOver);
  retryButton->SetActive(canRetry);
  // Set every time, since the same button reads "Play on" for the save question and the default
  // label for others.
  if (eng::Text* label = retryButton->GetComponentInChildren<eng::Text>(true)) label->setText(retryLabel);
  recoveryRoot->SetActive(true);
  // An unattended run starts over from an archive it cannot read, plays on without saving, and
  // quits at a damaged install (trying again would change nothing).
  if (canStartOver) Autoplay::AnswerLaunchQuestion(startOverButton);
  else if (state == "save") Autoplay::AnswerLaunchQuestion(retryButton);
  else Autoplay::AnswerLaunchQuestion(quitButton);
  eng::Screenshots::Request("launch_" + state);
}

void Launcher::HideRecovery() {
  screenState_ = "progress";
  if (recoveryRoot) recoveryRoot->SetActive(false);
}

void Launcher::OnStartOver() { choice_ = Choice::StartOver; }
void Launcher::OnRetry() { choice_ = Choice::Retry; }
void Launcher::OnQuit() {
  // Stored before quitting, so that a coroutine still waiting for an answer ends its launch step
  // instead of polling on.
  choice_ = Choice::Quit;
  BaseComponent::QuitGame();
}

// The strings are taken by value because the coroutine suspends while the question is open, and a
// reference to a caller's temporary would not outlive that.
eng::Task<bool> Launcher::AskRetryOrQuit(std::string state, std::string what, std::string reason) {
  if (reason.empty()) reason = "no reason was given";
  eng::Log::Error(fmt::format("The launch stops: {} ({})", what, reason));
  // The game's files ship with it: starting over cannot mend them.
  ShowRecovery(state, "Game data",
               fmt::format("{} could not be loaded:\n{}.\n\nYour progress is safe. Please try again, or reinstall the "
                           "game.",
                           what, reason),
               false, true);
  Choice c = co_await WaitForChoice();
  HideRecovery();
  // Only Retry gives true; with any other answer the caller ends the launch.
  co_return c == Choice::Retry;
}

// Runs a step until it succeeds or the player gives up, with no limit on the rounds, so a step
// must bear being run again from its beginning. A step returns no value for success and a text for
// failure. An empty text still counts as a failure, and AskRetryOrQuit then supplies a default
// reason.
eng::Task<bool> Launcher::TryOrAsk(std::string state, std::string what, FileStep step) {
  for (;;) {
    // (Each await is a statement of its own: GCC 12 mishandles an await inside a condition.)
    std::optional<std::string> reason = co_await step();
    if (!reason) co_return true;
    const bool retry = co_await AskRetryOrQuit(state, what, std::move(*reason));
    if (!retry) co_return false;
  }
}

eng::Task<bool> Launcher::InitPackageOrAsk() {
  return TryOrAsk("package", "The game's asset package", []() -> eng::Task<std::optional<std::string>> {
    co_await ResourceComponent::Instance->InitResourcePackage();
    // The outcome is read from the component after the await, as the call itself hands back
    // nothing that is used here.
    if (ResourceComponent::Instance->isInitialized) co_return std::nullopt;
    co_return ResourceComponent::Instance->initError;
  });
}

eng::Task<bool> Launcher::LoadFontsOrAsk() {
  return TryOrAsk("fonts", "The game's fonts", []() -> eng::Task<std::optional<std::string>> {
    std::string reason = co_await PackageFonts::Register();
    // Here an empty string means success, so it has to be turned into an empty optional; returned
    // as it is, TryOrAsk would take it for a failure.
    if (reason.empty()) co_return std::nullopt;
    co_return reason;
  });
}

eng::Task<bool> Launcher::LoadConfigsOrAsk() {
  return TryOrAsk("config", "The game's configuration", []() -> eng::Task<std::optional<std::string>> {
    PackageConfigSource::InstallIfUnset();
    const bool done = co_await ConfigComponent::Instance->PreloadConfigs();
    // Either sign is enough: this call's own result, or the component's flag saying the
    // configuration is already loaded.
    if (done || ConfigComponent::Instance->IsPreloadDone) co_return std::nullopt;
    co_return ConfigComponent::PreloadError();
  });
}

// Gives true only when the game can go on with an archive in memory. Storage that cannot keep
// progress is dealt with first, then a normal load, and last a stored game that cannot be read.
eng::Task<bool> Launcher::LoadArchiveOrAsk() {
  std::string progressProblem = ArchiveComponent::ProgressProblem();
  if (!progressProblem.empty()) {
    const bool playOn = co_await PlayOnWithoutKeeping(std::move(progressProblem));
    co_return playOn;
  }
  bool loaded = co_await ArchiveComponent::LoadArchiveData();
  if (loaded) co_return true;
  // Keep what is stored before anything else happens, so nothing of the player's is lost.
  const std::string stored = ArchiveComponent::StoredText();
  std::optional<std::string> keptUnder;
  // With no stored text there is nothing to copy, and keptUnder stays empty. The message then
  // depends on whether the damaged file itself was moved aside.
  if (!stored.empty()) keptUnder = ArchiveComponent::KeepAside(stored);
  const std::string& movedAside = ArchiveComponent::DamagedStorePath();
  std::string message;
  if (keptUnder) {
    eng::Log::Error(fmt::format("The stored archive could not be read ({}); a copy is kept under \"{}\"",
                                ArchiveComponent::LoadError(), *keptUnder));
    message = "Your saved game could not be read. A copy of it is kept safe.";
  } else if (!movedAside.empty()) {
    eng::Log::Error(fmt::format("The stored archive could not be read ({}); the damaged save file is kept as {}",
                                ArchiveComponent::LoadError(), movedAside));
    message = "Your saved game could not be read. A copy of it is kept safe.";
  } else {
    eng::Log::Error(fmt::format("The stored archive could not be read ({}); no copy of it could be kept",
                                ArchiveComponent::LoadError()));
    message = "Your saved game could not be read, and no copy of it could be made.";
  }
  ShowRecovery("archive", "Saved game",
               message + "\n\nYou can start a new game now, or quit and try again later.", true, false);
  Choice c = co_await WaitForChoice();
  HideRecovery();
  // Retry is not offered on this screen, so anything but StartOver means quitting, and the stored
  // game has not been replaced at that point.
  if (c != Choice::StartOver) co_return false;
  eng::Log::Info(fmt::format("Start: a new game, the stored game is unreadable: {} ({})", ArchiveComponent::StorePath(),
                             ArchiveComponent::LoadError()));
  // Comes after both the attempt to keep a copy and the player's consent, because from here the
  // new game takes the old one's place.
  ArchiveComponent::StartOver();
  if (!ArchiveComponent::mIsArchiveDataLoaded) co_return false;
  const bool playOn = co_await TellIfNotSaved();
  co_return playOn;
}

eng::Task<bool> Launcher::TellIfNotSaved() {
  // Asks only when the new game's save failed; otherwise the launch goes on without a question.
  if (!ArchiveComponent::LastSaveFailed()) co_return true;
  eng::Log::Error("The new game cannot be saved: the save database cannot be written");
  const bool playOn = co_await AskPlayOnUnkept(std::string("the save file cannot be written"));
  co_return playOn;
}

eng::Task<bool> Launcher::AskPlayOnUnkept(std::string why) {
  ArchiveComponent::NoteProgressNotKeptTold();
  ShowRecovery("save", "Saving",
               "Your progress cannot be kept on this device: " + why +
                   ".\n\nYou can play on, but nothing of this game will be kept.",
               false, true, "Play on");
  Choice c = co_await WaitForChoice();
  HideRecovery();
  // The retry button carries the "Play on" label here, so Retry stands for consent to an unsaved
  // game.
  co_return c == Choice::Retry;
}

// The question comes before the load, so a player who declines leaves without the archive being
// touched.
eng::Task<bool> Launcher::PlayOnWithoutKeeping(std::string problem) {
  eng::Log::Error("Progress cannot be kept: " + problem);
  const bool playOn = co_await AskPlayOnUnkept(problem);
  if (!playOn) co_return false;
  // A folder that cannot be written may still hold a game to read; one that cannot be made holds
  // none. Either way nothing is written from here on.
  bool loaded = false;
  if (!eng::Paths::DataDir().empty()) {
    loaded = co_await ArchiveComponent::LoadArchiveData();
  }
  if (!loaded) {
    eng::Log::Info("Start: a new game that is not kept (" + problem + ")");
    // A failed load may have left state behind, so it is reset before the new game is set up.
    ArchiveComponent::ResetState();
    ArchiveComponent::StartOver();
  }
  co_return ArchiveComponent::mIsArchiveDataLoaded;
}

eng::Task<bool> Launcher::PreloadAtlasesOrAsk() {
  return TryOrAsk("atlas", "The game's pictures", []() -> eng::Task<std::optional<std::string>> {
    const bool loaded = co_await SpriteAtlasComponent::Instance->PreloadAtlases();
    std::string reason = loaded ? std::string() : SpriteAtlasComponent::Instance->PreloadError();
    // The drawn parts are checked only once the atlases are in, and a problem there stops the
    // launch like a failed preload. The check of the played parts further down returns nothing
    // that is used, so it cannot stop it.
    if (loaded) reason = co_await PackageCheck::CheckDrawnParts();
    if (!reason.empty()) co_return reason;
    co_await PackageCheck::CheckPlayedParts();
    // The wallpaper the game scene opens with is decoded now and kept by the package, and the
    // renderer takes it in during the launch's last frames: the scene's first frame only draws it.
    co_await SpriteAtlasHelper::GetWallpaperSprite(ArchiveDataHelper::ThemeIndex());
    co_return std::nullopt;
  });
}

// The order matters: configuration comes from the package, and the atlas step needs the archive
// for the chosen wallpaper. Any early return skips EnterGame and leaves the loading scene where it
// is.
eng::Task<void> Launcher::Launching() {
  const double startTime = eng::Time::realtimeSinceStartup();

  eng::Screenshots::Request("launch_loading");
  UpdateProgress(0, "Initializing Resources...", 5);
  bool packageOk = co_await InitPackageOrAsk();
  if (!packageOk) co_return;
  bool fontsOk = co_await LoadFontsOrAsk();
  if (!fontsOk) co_return;

  UpdateProgress(1, "Initializing Configs...", 5);
  bool configsOk = co_await LoadConfigsOrAsk();
  if (!configsOk) co_return;
  if (ConfigComponent::Instance->IsPreloadDone) AudioComponent::PlayBGM();

  UpdateProgress(2, "Initializing Archive Data...", 5);
  bool archiveOk = co_await LoadArchiveOrAsk();
  if (!archiveOk) co_return;

  UpdateProgress(3, "Checking Network...", 5);
  NetworkStateChecker::CheckNetwork();
  // Attribution and ads are optional, so a run without these managers passes straight on.
  if (AttributionManager::Instance) AttributionManager::Instance->InitAttribution();
  if (AdsManager::Instance) AdsManager::Instance->InitAds();
  // The wait is measured rather than taken as 0.1 s, since a frame-driven wait can overrun. The
  // sum of both waits goes into the arrival report, where it can be told apart from real loading
  // time.
  double waitStart = eng::Time::WallSecondsSinceProcessStart();
  co_await eng::DelayRealtime(0.1);
  prescribedWaitSeconds_ += eng::Time::WallSecondsSinceProcessStart() - waitStart;

  UpdateProgress(4, "Checking Token...", 5);
  co_await AppNetworkManager::CheckAndInitToken();
  // A refused player gets no recovery screen and no retry: the launch just ends with the bar at
  // 80%.
  if (!AppNetworkManager::IsPlayerAccepted) {
    eng::Log::Warning("未获准进入游戏！");
    eng::Screenshots::Request("launch_refused");
    co_return;
  }
  eng::Log::Info("已获准进入游戏！");

  bool atlasesOk = co_await PreloadAtlasesOrAsk();
  if (!atlasesOk) co_return;

  // Started without an await, so a slow answer does not hold up the launch.
  if (AppNetwork::Enable()) AppNetworkManager::StartDetached(AppNetworkManager::GetAmount(), "GetAmount");

  eng::Log::Info(fmt::format("游戏初始化、预加载共耗时: {} s",
                             static_cast<float>(eng::Time::realtimeSinceStartup() - startTime)));

  UpdateProgress(5, "Initializing Complete!", 5);
  waitStart = eng::Time::WallSecondsSinceProcessStart();
  // Leaves time for the 0.3 s run of the bar to 100% to be seen before the scene changes.
  co_await eng::Delay(1.0);
  prescribedWaitSeconds_ += eng::Time::WallSecondsSinceProcessStart() - waitStart;
  EnterGame();
}

namespace {
// The launcher goes with the loading scene, so the arrival of the game scene is awaited by a task
// of its own. A scene that does not arrive leaves the loading scene, and the launcher, in place.
eng::Task<void> ReportGameSceneArrival(std::shared_ptr<eng::SceneHandle> handle, double waitedSeconds) {
  bool ok = co_await ResourceComponent::WaitFor(handle);
  if (!ok) {
    // A null handle carries no error text, so it gets a reason of its own.
    std::string reason = handle ? handle->Error() : std::string("the asset package is not open");
    // Looked up only after the wait, because the launcher may be gone by then; in that case there
    // is no one to ask.
    if (Launcher* launcher = Launcher::Instance) launcher->OnGameSceneFailed(std::move(reason));
    co_return;
  }
  co_await eng::NextFrame();  // the scene's first frame
  eng::Log::Info(fmt::format("Game scene on screen {:.1f} ms after the process started ({:.1f} ms of it in the "
                             "launch's prescribed waits)",
                             eng::Time::WallSecondsSinceProcessStart() * 1000.0, waitedSeconds * 1000.0));
}
}  // namespace

// Called at the end of the launch and again for each retry after a failed scene load. The waited
// seconds are passed by value, so the report needs nothing from a launcher that may already be
// destroyed.
void Launcher::EnterGame() {
  eng::Log::Info("Launch: entering the game scene");
  auto handle = ResourceComponent::LoadSceneAsync("Game", LoadSceneMode::Single);
  eng::Tasks::Start(ReportGameSceneArrival(handle, prescribedWaitSeconds_), nullptr, "Launcher.GameSceneArrival");
}

void Launcher::OnGameSceneFailed(std::string reason) {
  eng::Tasks::Start(AskAfterSceneFailure(std::move(reason)), this, "Launcher.GameSceneFailed");
}

eng::Task<void> Launcher::AskAfterSceneFailure(std::string reason) {
  const bool retry = co_await AskRetryOrQuit(std::string("scene"), std::string("The game's scenes"), std::move(reason));
  // A retry starts a fresh load with a fresh arrival task, so another failure comes back here
  // through OnGameSceneFailed.
  if (retry) EnterGame();
}
