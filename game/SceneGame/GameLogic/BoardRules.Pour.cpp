#include <algorithm>

#include "Puzzle/PourRules.h"
#include "SceneGame/GameLogic/BoardRules.h"
#include "SceneGame/GameLogic/IBoardView.h"

bool BoardRules::TryToPourBall(const TubeModel* from, const TubeModel* to) const {
  if (from == nullptr || to == nullptr) return false;
  return PourRules::CanPour(from->Balls(), from->IsSortDone(), to->Balls());
}

void BoardRules::PourBall(TubeModel& from, TubeModel& to) {
  Interactable = false;
  moveColors.clear();
  RemoveGlow(to);
  moveCount = PourRules::PourSize(from.Balls(), to.Balls());
  pourFrom_ = &from;
  pourTo_ = &to;
  landed_ = 0;
  View().PlayPour(*this, from, to);
}

// After the tilt: the run leaves the source, and the move is recorded before any ball arrives.
void BoardRules::TakePourBalls() {
  if (pourFrom_ == nullptr) return;
  for (int i = 0; i < moveCount; ++i) {
    std::optional<int32_t> ball = pourFrom_->PopBall();
    if (!ball) break;
    moveColors.push_back(*ball);
  }
  RecordMove(*pourFrom_, *pourTo_, moveColors);
}

// One ball enters the destination, in popping order; false when none is left to land.
bool BoardRules::LandPourBall() {
  if (pourTo_ == nullptr || landed_ >= moveColors.size()) return false;
  pourTo_->AddBallOnMove(moveColors[landed_++]);
  return true;
}

void BoardRules::FinishPour() {
  if (pourTo_ == nullptr) return;
  while (LandPourBall()) {
  }
  TubeModel& to = *pourTo_;
  pourFrom_ = pourTo_ = nullptr;
  Interactable = true;
  // May start the tube reward, whose effect ends in the win check.
  to.UpdateCork(false);
}
