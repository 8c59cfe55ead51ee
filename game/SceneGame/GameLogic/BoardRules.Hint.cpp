#include "SceneGame/GameLogic/BoardRules.h"
#include "SceneGame/GameLogic/IBoardView.h"
#include "SceneGame/GameLogic/IDebugSwitches.h"
#include "SceneGame/GameLogic/IHintPropCounter.h"

// The first tube in board order that takes the source's pour and is not empty.
std::pair<bool, TubeModel*> BoardRules::Hint(const TubeModel& fromTube) const {
  if (TubeCount() < 2) return {false, nullptr};
  for (const auto& tube : tubes_) {
    if (tube->TubeIndex() == fromTube.TubeIndex()) continue;
    if (TryToPourBall(&fromTube, tube.get()) && !tube->IsEmptyTube()) return {true, tube.get()};
  }
  return {false, nullptr};
}

// Runs when a source has been lifted: every lift with a match spends one Hint prop.
void BoardRules::HintPourBall(TubeModel& fromTube) {
  HideCurrentHint();
  bool infinite = services_.debug != nullptr && services_.debug->IsInfiniteProp();
  int owned = services_.hintProps != nullptr ? services_.hintProps->GetHintPropCount() : 0;
  if (owned < 1 && !infinite) return;
  auto [found, tube] = Hint(fromTube);
  if (!found) return;
  currentHintTube_ = tube;
  tube->IsHighlight = true;
  View().ShowHintGlow(*tube, true);
  if (services_.hintProps != nullptr) services_.hintProps->SpendHintProp();
}

void BoardRules::HideCurrentHint() {
  if (currentHintTube_ == nullptr) return;
  currentHintTube_->IsHighlight = false;
  View().ShowHintGlow(*currentHintTube_, false);
  currentHintTube_ = nullptr;
}
