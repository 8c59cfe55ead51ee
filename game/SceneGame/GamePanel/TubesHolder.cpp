/*
 * Keeps one Tube object per tube of BoardRules, with the same index on both sides, and lays them
 * out through a grid. In each change the rules go first, then the objects are made from them, then
 * UpdateLayout spaces the rows for the new count. The same layout step runs again when the owning
 * panel is adapted to the screen.
 */
#include "SceneGame/GamePanel/TubesHolder.h"

#include <algorithm>
#include <string>

#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelBase.h"
#include "Constants/Constant.Game.h"
#include "Events/UIAdaptEvent.h"
#include "SceneGame/GameLogic/BoardRules.h"
#include "SceneGame/Units/Tube.h"
#include "engine/core/Node.h"
#include "engine/ui/GridLayoutGroup.h"

void TubesHolder::Awake() {
  layoutGroup = node()->GetOrAddComponent<eng::GridLayoutGroup>();
  eng::GridLayoutGroup* grid = layoutGroup.get();
  grid->setCellSize(Constant::Game::TubeSize);
  grid->setConstraint(eng::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->setConstraintCount(kColumns);
  grid->setChildAlignment(eng::TextAnchor::MiddleCenter);
  grid->setCenterLastRow(true);  // six tubes: five, and one in the middle below them
  grid->setSpacing({100, kMinSpacing});
}

void TubesHolder::OnEnable() { EventComponent::Subscribe<UIAdaptEvent>(this, &TubesHolder::OnUIAdapt); }
void TubesHolder::OnDisable() { EventComponent::Unsubscribe<UIAdaptEvent>(this, &TubesHolder::OnUIAdapt); }

void TubesHolder::OnUIAdapt(const UIAdaptEvent& e) {
  PanelBase* panel = e.panel.get();
  // Adaptation events of other panels are ignored, as is one whose panel is already gone.
  if (panel && panelNode.get() == panel->node()) UpdateLayout();
}

// The grid places the slot, and the tube is a child of it, so the tube can rise when selected
// without the layout pulling it back. Bind must come before InitTube, which reads the balls from
// the model.
Tube* TubesHolder::AddTubeObject(BoardRules& board, int index) {
  eng::Node* slot = eng::Node::Create(std::to_string(index), node());
  slot->rect().SetCentered(Constant::Game::TubeSize);
  Tube* tube = Tube::Create(slot);
  tube->node()->setName(std::to_string(index));
  tube->Bind(board.GetTubeByIndex(index), &board);
  tube->InitTube();
  tubes_.emplace_back(tube);
  return tube;
}

void TubesHolder::InitTubes(BoardRules& board, const std::vector<TubeData>& tubesData, bool isRevert) {
  // Destroys the slot, the tube's parent; removing just the tube would leave an empty cell in the
  // grid.
  for (auto& t : tubes_)
    if (t) eng::Destroy(t->node()->parent());
  tubes_.clear();
  // The rules rebuild their tubes first, since each new object looks up its model by index.
  board.InitTubes(tubesData, isRevert);
  for (int i = 0; i < board.TubeCount(); ++i) AddTubeObject(board, i);
  UpdateLayout();
}

void TubesHolder::AddEmptyTube(BoardRules& board) {
  board.AddEmptyTube();
  AddTubeObject(board, board.TubeCount() - 1);
  UpdateLayout();
}

// Shares the free height over rows + 1 gaps, counting those above and below. Two rows with 300
// units left get 100 each; with 120 left the result is 40, raised to 60. No tubes count as one
// row.
float TubesHolder::RowSpacing(float height, int tubeCount) {
  int rows = std::max(1, RowsFor(tubeCount));
  float spacing = (height - Constant::Game::TubeSize.y * static_cast<float>(rows)) / static_cast<float>(rows + 1);
  return std::clamp(spacing, kMinSpacing, kMaxSpacing);
}

void TubesHolder::UpdateLayout() {
  holderHeight = rect().size().y;
  tubeRowsCount = RowsFor(TubeCount());
  holderSpacing = RowSpacing(holderHeight, TubeCount());
  if (eng::GridLayoutGroup* grid = layoutGroup.get()) {
    grid->setSpacing({100, holderSpacing});
    grid->ApplyLayout();
  }
}

// Lets the tubes draw in the order of the canvas around them until SetCanvas turns their own
// sorting on again.
void TubesHolder::CancelTubesSorting() {
  for (auto& t : tubes_)
    if (t) t->SetCanvasSorting(false);
}

// Null for an index out of range, and for a tube that has been destroyed, so callers must check.
Tube* TubesHolder::GetTube(int index) const {
  if (index < 0 || index >= TubeCount()) return nullptr;
  return tubes_[static_cast<size_t>(index)].get();
}
