/*
 * Turns a press and release on a tube into a pick, a changed pick or a pour, over a list of tubes
 * it builds and owns. PointerUp lets short primary taps through to OnTubeSelect, which holds at
 * most one lifted source in selectedTubeFrom_; a tap on a second tube either pours into it or
 * makes it the new source. Picks, hint and pour ends are raw pointers into tubes_, so they must
 * not outlive a layout.
 */
#include "SceneGame/GameLogic/BoardRules.h"

#include <algorithm>

#include "SceneGame/GameLogic/IBoardView.h"

namespace {
IBoardView& DefaultView() {
  static IBoardView view;
  return view;
}
}  // namespace

BoardRules::BoardRules(BoardServices services) : services_(services) {}

IBoardView& BoardRules::View() const { return services_.view ? *services_.view : DefaultView(); }

void BoardRules::InitTubes(const std::vector<TubeData>& tubesData, bool isRevert) {
  tubes_.clear();
  ++changes_;
  selectedTubeFrom_ = selectedTubeTo_ = currentHintTube_ = pourFrom_ = pourTo_ = nullptr;
  for (const TubeData& data : tubesData) {
    // TubeCount() is read before the push, so it equals the new tube's place: 0 for the first, 2
    // for the third.
    auto tube = std::make_unique<TubeModel>(TubeCount(), services_.reward, &View());
    tube->CountChangesIn(&changes_);
    for (int32_t color : data.colors) tube->AddBallOnMove(color);
    TubeModel& added = *tube;
    tubes_.push_back(std::move(tube));
    added.UpdateCork(isRevert);
  }
}

TubeModel* BoardRules::GetTubeByIndex(int index) const {
  if (index < 0 || index >= TubeCount()) return nullptr;
  return tubes_[static_cast<size_t>(index)].get();
}

void BoardRules::AddEmptyTube() {
  tubes_.push_back(std::make_unique<TubeModel>(TubeCount(), services_.reward, &View()));
  ++changes_;
  tubes_.back()->CountChangesIn(&changes_);
  tubes_.back()->UpdateCork(false);
  View().LayoutTubes();
  ++AddedEmptyTubeCount;
}

bool BoardRules::IsGameWin() const {
  // Also true for a board with no tubes, so a caller that may run that early has to test
  // TubeCount() first, as RevertGame does.
  return std::all_of(tubes_.begin(), tubes_.end(), [](const auto& t) { return t->IsSortDone() || t->IsEmptyTube(); });
}

std::vector<TubeData> BoardRules::GetTubeDatas() const {
  std::vector<TubeData> out;
  out.reserve(tubes_.size());
  for (const auto& t : tubes_) out.push_back(t->GetTubeData());
  return out;
}

void BoardRules::PointerDown(TubeModel& tube, float gameTime, bool primary) {
  if (primary) tube.pointerDownTime = gameTime;
}

void BoardRules::PointerUp(TubeModel& tube, float gameTime, bool primary) {
  if (!primary) return;
  tube.pointerUpTime = gameTime;
  if (!Interactable || tube.pointerUpTime - tube.pointerDownTime > TapMaxSeconds) return;
  // Selected is left to the pick rules, so that it always marks the lifted source.
  if (tube.IsHighlight) RemoveGlow(tube);
  OnTubeSelect(tube);
}

void BoardRules::OnTubeSelect(TubeModel& tube) {
  if (tube.IsSortDone()) return;
  if (selectedTubeFrom_ == nullptr) {
    Select(tube);
    return;
  }
  if (selectedTubeFrom_ == &tube) {
    Deselect(tube);
    selectedTubeFrom_ = nullptr;
    return;
  }
  selectedTubeTo_ = &tube;
  if (TryToPourBall(selectedTubeFrom_, selectedTubeTo_)) {
    TubeModel& from = *selectedTubeFrom_;
    from.Selected = false;
    // Both picks are cleared before PourBall because a view may finish the pour within that call;
    // the local reference keeps the source reachable.
    selectedTubeFrom_ = selectedTubeTo_ = nullptr;
    HideCurrentHint();
    PourBall(from, tube);
  } else {
    Deselect(*selectedTubeFrom_);
    selectedTubeTo_ = nullptr;
    Select(tube);
  }
}

void BoardRules::Select(TubeModel& tube) {
  // Set before LiftTube: without an animation the callback runs inside the call and would find no
  // matching pick.
  selectedTubeFrom_ = &tube;
  tube.Selected = true;
  TubeModel* lifted = &tube;
  View().LiftTube(tube, [this, lifted] {
    // The pick may have changed while the tube was rising.
    if (selectedTubeFrom_ == lifted) HintPourBall(*lifted);
  });
}

void BoardRules::Deselect(TubeModel& tube) {
  tube.Selected = false;
  View().LowerTube(tube);
  HideCurrentHint();
}

void BoardRules::RemoveGlow(TubeModel& tube) {
  tube.IsHighlight = false;
  View().ShowHintGlow(tube, false);
}
