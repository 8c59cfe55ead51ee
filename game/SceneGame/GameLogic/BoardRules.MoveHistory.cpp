#include "SceneGame/GameLogic/BoardRules.h"
#include "SceneGame/GameLogic/IBoardView.h"
#include "engine/core/Log.h"

void BoardRules::RecordMove(const TubeModel& from, const TubeModel& to, const std::vector<int32_t>& movedColors) {
  moveHistory_->emplace_back(from.TubeIndex(), to.TubeIndex(), movedColors);
}

void BoardRules::SetMoveHistory(std::shared_ptr<MoveHistoryList> history) {
  moveHistory_ = history ? std::move(history) : std::make_shared<MoveHistoryList>();
}

bool BoardRules::Undo() {
  if (moveHistory_->empty()) return false;
  MoveRecord record = std::move(moveHistory_->back());
  moveHistory_->pop_back();
  TubeModel* from = GetTubeByIndex(record.fromTubeIndex);
  TubeModel* to = GetTubeByIndex(record.toTubeIndex);
  if (from == nullptr || to == nullptr) {
    eng::Log::Error("Undo failed: Can't find tubes from history.");
    return false;
  }
  // Colours are not checked; a record that claims more balls than the tube holds (a damaged save)
  // stops when the tube runs empty.
  for (size_t i = 0; i < record.movedBallColors.size(); ++i) {
    std::optional<int32_t> ball = to->PopBall();
    if (!ball) break;
    from->AddBall(*ball);
  }
  View().LayoutBalls(*from);
  View().LayoutBalls(*to);
  return true;
}
