/*
 * Holds the steps that change one tube's balls and then refresh its cached sorted state, while the
 * pour rules answer what the balls amount to. A pop or an add counts the change first, then
 * UpdateCork passes the result to either the reward or the view.
 */
#include "SceneGame/GameLogic/TubeModel.h"

#include "Puzzle/PourRules.h"
#include "SceneGame/GameLogic/IBoardView.h"
#include "SceneGame/GameLogic/ITubeRewardTrigger.h"

std::optional<int32_t> TubeModel::TopBall() const { return PourRules::TopColor(balls_); }
int TubeModel::TopSameColorCount() const { return PourRules::TopSameColorCount(balls_); }
int TubeModel::LeftBallCapacity() const { return PourRules::LeftBallCapacity(balls_); }
bool TubeModel::IsDone() const { return PourRules::IsDone(balls_); }

std::optional<int32_t> TubeModel::PopBall() {
  if (balls_.empty()) return std::nullopt;
  int32_t top = balls_.back();
  balls_.pop_back();
  Changed();
  UpdateCork(false);
  return top;
}

void TubeModel::AddBall(int32_t color) {
  balls_.push_back(color);
  Changed();
  UpdateCork(false);
}

void TubeModel::UpdateCork(bool isRevert) {
  isSortDone_ = IsDone();
  // The view is not told on this path; it is in the other cases, including an unsorted tube, which
  // reports false.
  if (isSortDone_ && !isRevert && reward_ != nullptr) {
    reward_->GetTubeReward(*this);
  } else if (view_ != nullptr) {
    view_->ShowCork(*this, isSortDone_);
  }
}
