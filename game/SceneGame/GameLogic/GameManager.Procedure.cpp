// From the win to the next level: settlement (bravo banner, interstitial or victory panel, extra
// rewards), moving the archive on, loading the next level; and retry, level jumps, going home and
// copying the board into the archive.
#include "BaseComponents/Archive/ArchiveComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "Constants/Constant.Toast.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/JsonConfigHelper.h"
#include "Helpers/PresetLevelHelper.h"
#include "Network/AppNetworkManager.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "SceneGame/GameLogic/GameSceneHooks.h"
#include "SceneGame/GamePanel/GamePanel.h"
#include "SceneGame/GamePanel/TubesHolder.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include "engine/task/Tasks.h"

void GameManager::CheckWin() {
  // One settlement per level, even when two corks land after the last pour.
  if (IsWin || !board_.IsGameWin()) return;
  Run(SettleGame(), "GameManager.SettleGame");
}

void GameManager::OnGameWin() {
  IsWin = true;
  SetInteractable(false);
  DataReset();
  if (!ArchiveDataHelper::HaveRatedAfterLevelClear()) ArchiveDataHelper::SetNeedRateUsAfterLevelClear(true);
  eng::Log::Infof("Level {} won", ArchiveDataHelper::GameLevelId() - 1);
  // The won level is kept whatever happens next.
  ArchiveComponent::Save();
}

void GameManager::OnLevelRewardsCredited() {
  ArchiveComponent::Save();
  AppNetworkManager::StartDetached(AppNetworkManager::ReportUnreportedChips(), "GameManager.ReportChips");
}

void GameManager::OnPourDone() { ArchiveComponent::Save(); }

void GameManager::DataReset() {
  if (IsDataReseted) return;
  // The last level number there is stays the level (it would wrap round past it).
  const int32_t won = ArchiveDataHelper::GameLevelId();
  ArchiveDataHelper::SetGameLevelId(won < INT32_MAX ? won + 1 : won);
  ArchiveDataHelper::ClearLevelRevertData();
  ArchiveDataHelper::SetPresetLevelData(PresetLevelHelper::GenerateDifferentLevel(ArchiveDataHelper::GameLevelId()));
  IsDataReseted = true;
}

namespace {
void ShowVictoryPanel(eng::Ref<GameManager> self) {
  if (PanelComponent::ShowPanel(PanelName::VictoryPanel)) return;
  // Without the victory panel the level still ends with its extra rewards.
  BaseComponent::ResumeGameIfNoPopPanel();
  if (GameManager* gm = self.get()) gm->OnLevelClear();
}
}  // namespace

eng::Task<void> GameManager::SettleGame() {
  OnGameWin();
  co_await eng::Delay(0.5);
  const int32_t n = ArchiveDataHelper::GameLevelId();
  eng::Ref<GameManager> self(this);
  bool victory = false;
  if (n == 2) {
    if (GamePanel* panel = gamePanel.get()) co_await panel->ShowBravo();
    OnLevelClear();
    co_return;
  }
  if (n == 4) {
    victory = true;
  } else if (n != 3) {
    int32_t left = ArchiveDataHelper::SettleLeftLevels();
    if (left > 0) ArchiveDataHelper::SetSettleLeftLevels(--left);
    if (left == 0) {
      ArchiveDataHelper::SetSettleLeftLevels(ArchiveDataHelper::GetSettleLeftLevels());
      victory = true;
    }
  }
  if (victory) {
    ShowVictoryPanel(self);
    co_return;
  }
  if (GamePanel* panel = gamePanel.get()) co_await panel->ShowBravo();
  GameSceneHooks::InterstitialAd(
      [self](bool success) {
        GameManager* gm = self.get();
        if (!gm) return;
        gm->OnLevelClear();
        if (!success) ToastComponent::Toast(std::string(Constant::Toast::AdFailMsg));
      },
      "通关后插屏", false);
}

void GameManager::OnLevelClear() {
  const int32_t coins = JsonConfigHelper::GetExtraCoinsRewardCount();
  const int32_t chips = JsonConfigHelper::GetChipTubeRewardCount();
  ArchiveDataHelper::AddCoins(coins, false);
  ArchiveDataHelper::AddChips(chips, false);
  OnLevelRewardsCredited();
  if (TubesHolder* holder = Holder()) holder->CancelTubesSorting();
  eng::Ref<GameManager> self(this);
  auto next = [self] {
    if (GameManager* gm = self.get()) gm->Run(gm->StartNextGame(), "GameManager.StartNextGame");
  };
  GamePanel* panel = gamePanel.get();
  if (!panel) {
    next();
    return;
  }
  panel->PlayGetExtraCoinsAnim(coins, 1, {-200, 0, 0}, nullptr);
  panel->PlayGetExtraChipsAnim(chips, 1, {200, 0, 0}, next);
}

eng::Task<void> GameManager::StartNextGame() {
  co_await eng::Delay(0.2);
  DataReset();
  co_await eng::WaitUntil([] { return !BaseComponent::IsGamePaused(); });
  // A level whose sorted tubes all paid nothing started no flight: nothing to wait for.
  co_await eng::WaitUntil([this] { return flyRewardComplete || rewardFlightsStarted == 0; });
  LoadScene("Game");
}

eng::Task<void> GameManager::RetryGame() {
  co_await eng::Delay(0.2);
  co_await eng::WaitUntil([] { return !BaseComponent::IsGamePaused(); });
  ArchiveDataHelper::ClearLevelRevertData();
  LoadScene("Game");
}

void GameManager::StartLevelById(int32_t id) {
  eng::Log::Info(fmt::format("尝试跳转到关卡: {}", id));
  ArchiveDataHelper::ClearLevelRevertData();
  if (id != ArchiveDataHelper::GameLevelId()) ArchiveDataHelper::ClearPresetLevelData();
  ArchiveDataHelper::SetGameLevelId(id);
  LoadScene("Game");
}

void GameManager::GoHomePage() {
  SaveGameLevelData();
  LoadScene("Home");
}

namespace {
// Takes a recorded pour back on a copy of the board; false when the record does not fit it.
bool UndoInCopy(std::vector<TubeData>& tubes, const MoveRecord& move) {
  const auto n = static_cast<int>(tubes.size());
  if (move.fromTubeIndex < 0 || move.fromTubeIndex >= n || move.toTubeIndex < 0 || move.toTubeIndex >= n) return false;
  std::vector<int32_t>& to = tubes[static_cast<size_t>(move.toTubeIndex)].colors;
  std::vector<int32_t>& from = tubes[static_cast<size_t>(move.fromTubeIndex)].colors;
  if (to.size() < move.movedBallColors.size()) return false;
  for (size_t i = 0; i < move.movedBallColors.size(); ++i) {
    from.push_back(to.back());
    to.pop_back();
  }
  return true;
}
}  // namespace

void GameManager::SaveGameLevelData() {
  if (IsInitializing || IsWin) return;
  eng::Log::Info("保存关卡数据");
  auto saved = ArchiveDataHelper::GameLevelRevertData();
  if (!saved) {
    saved = std::make_shared<GameLevelRevertData>();
    ArchiveDataHelper::SetGameLevelRevertData(saved);
  }
  saved->AddedEmptyTubeCount = board_.AddedEmptyTubeCount;
  std::vector<TubeData> tubes = board_.GetTubeDatas();
  // Balls of a pour in flight have left the source but not all reached the destination: they are
  // saved where the recorded move puts them, so no ball is lost and undo still matches.
  if (board_.IsPouring() && pourToIndex_ >= 0 && pourToIndex_ < static_cast<int>(tubes.size())) {
    for (size_t i = static_cast<size_t>(pourLanded_); i < board_.moveColors.size(); ++i)
      tubes[static_cast<size_t>(pourToIndex_)].colors.push_back(board_.moveColors[i]);
  }
  const std::shared_ptr<MoveHistoryList>& history = board_.moveHistory();
  if (IsChipClaimPending() && chipClaimMove_ == static_cast<int>(history->size()) - 1 &&
      UndoInCopy(tubes, history->back())) {
    // The chip tube's reward is still being decided: the board from before its pour is saved.
    saved->tubeDatas = std::move(tubes);
    ArchiveDataHelper::SetMoveHistory(std::make_shared<MoveHistoryList>(history->begin(), history->end() - 1));
    return;
  }
  saved->tubeDatas = std::move(tubes);
  ArchiveDataHelper::SetMoveHistory(history);
}

void GameManager::CheckRateTimerAfterLevelClear() {
  if (!ArchiveDataHelper::NeedRateUsAfterLevelClear() || ArchiveDataHelper::HaveRatedAfterLevelClear()) return;
  RateUsAfterLevelClearTimer.Cancel();
  RateUsAfterLevelClearTimer = eng::Tasks::DelayCall(
      1.0,
      [] {
        if (!PanelComponent::ShowPanel(PanelName::RateUsPanel, RateReason::AfterLevelClear))
          BaseComponent::ResumeGameIfNoPopPanel();
      },
      this);
}
