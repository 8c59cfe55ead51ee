// Starting a level: a saved board is rebuilt as it was; otherwise the stored layout (made now when
// there is none) is set up with the start panels and the start banner.
#include <algorithm>

#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/JsonConfigHelper.h"
#include "Helpers/PresetLevelHelper.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "SceneGame/GameLogic/GameSceneHooks.h"
#include "SceneGame/GamePanel/GamePanel.h"
#include "SceneGame/GamePanel/TubesHolder.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include "engine/task/Tasks.h"

void GameManager::InitGame() {
  IsWin = false;
  IsDataReseted = false;
  if (ArchiveDataHelper::GameLevelRevertData())
    RevertGame();
  else
    StartGame();
}

void GameManager::RevertGame() {
  auto saved = ArchiveDataHelper::GameLevelRevertData();
  if (GamePanel* panel = gamePanel.get()) panel->ShowLevelId();
  board_.AddedEmptyTubeCount = saved->AddedEmptyTubeCount;
  if (!saved->moveHistory) saved->moveHistory = std::make_shared<MoveHistoryList>();
  // The same list: later pours extend the saved board's history.
  board_.SetMoveHistory(saved->moveHistory);
  if (TubesHolder* holder = Holder()) holder->InitTubes(board_, saved->tubeDatas, true);
  else board_.InitTubes(saved->tubeDatas, true);
  MarkSortedTubesPaid();
  eng::Log::Infof("Level {} resumed", ArchiveDataHelper::GameLevelId());
  // A board saved after its last tube was sorted but before the win was settled (the game ended
  // while the last cork landed) goes on to the settlement it would have reached.
  if (board_.TubeCount() > 0 && board_.IsGameWin()) {
    eng::Log::Infof("Level {} was resumed sorted: it is settled now", ArchiveDataHelper::GameLevelId());
    CheckWin();
  }
}

void GameManager::StartGame() {
  if (ArchiveDataHelper::GameLevelId() == 0) ArchiveDataHelper::SetGameLevelId(1);
  StartGameLevel(ArchiveDataHelper::GameLevelId());
}

void GameManager::StartGameLevel(int32_t gameLevelId) {
  board_.AddedEmptyTubeCount = 0;
  if (!ArchiveDataHelper::PresetLevelData())
    ArchiveDataHelper::SetPresetLevelData(PresetLevelHelper::GenerateDifferentLevel(ArchiveDataHelper::GameLevelId()));
  currentPresetLevel = ArchiveDataHelper::PresetLevelData();
  if (currentPresetLevel) {
    Run(InitializeGameLevel(currentPresetLevel), "GameManager.InitializeGameLevel");
  } else {
    eng::Log::Error(fmt::format("无法生成id {} 的预设关卡", gameLevelId));
  }
}

namespace {
bool GuideCashoutDone() {
  const std::vector<GuideStep>* steps = ArchiveDataHelper::CompletedGuideStepList();
  return !steps || std::find(steps->begin(), steps->end(), GuideStep::GuideCashout) != steps->end();
}

// A panel of a later part of the game may not exist yet: then nothing holds the game paused.
void ShowStartPanel(PanelName name, const std::any& param = {}) {
  if (!PanelComponent::ShowPanel(name, param)) BaseComponent::ResumeGameIfNoPopPanel();
}
}  // namespace

eng::Task<void> GameManager::InitializeGameLevel(std::shared_ptr<PresetLevelData> levelData) {
  IsInitializing = true;
  GamePanel* panel = gamePanel.get();
  if (panel) panel->ShowLevelId();
  if (TubesHolder* holder = Holder()) holder->InitTubes(board_, levelData->tubes, false);
  else board_.InitTubes(levelData->tubes, false);
  eng::Log::Infof("Level {} starts", ArchiveDataHelper::GameLevelId());

  if (ArchiveDataHelper::NeedShowTerms()) {
    BaseComponent::PauseGame();
    co_await eng::DelayRealtime(0.3);
    ShowStartPanel(PanelName::TermsPanel);
  }
  if (!GuideCashoutDone() && GameSceneHooks::StartCashoutGuide) {
    // Game time: while the terms panel keeps the game paused this runs out only after it closed.
    co_await eng::Delay(0.5);
    BaseComponent::PauseGame();
    GameSceneHooks::StartCashoutGuide(panel ? panel->exchangeElement.get() : nullptr);
  }
  co_await eng::Delay(0.1);
  if ((panel = gamePanel.get())) co_await panel->ShowStart();
  IsInitializing = false;
  CheckRateTimerAfterLevelClear();
  if (ArchiveDataHelper::FirstCashoutSuccess() && ArchiveDataHelper::NeedRateUsAfterCashout() &&
      ArchiveDataHelper::ChipCountAfterCashout() >= JsonConfigHelper::RATE_AFTER_CASHOUT_COUNT() &&
      !ArchiveDataHelper::HaveRatedAfterCashout())
    ShowStartPanel(PanelName::RateUsPanel, RateReason::AfterCashout);
}
