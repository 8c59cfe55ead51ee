#pragma once
// The board: a grid of tube cells, five a row, rebuilt from the level's tube records. It keeps the
// tube objects in board order next to the rules' tubes, and spaces the rows to fit the holder.
#include <vector>

#include "Datas/GameLevel/TubeData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GridLayoutGroup;
class Node;
}  // namespace eng
class BoardRules;
class Tube;
class UIAdaptEvent;

class TubesHolder : public eng::Behaviour {
 public:
  static constexpr int kColumns = 5;
  static constexpr float kMinSpacing = 60;
  static constexpr float kMaxSpacing = 160;

  eng::Ref<eng::GridLayoutGroup> layoutGroup;
  float holderHeight = 0;
  int tubeRowsCount = 0;
  float holderSpacing = 0;
  // The panel whose adaptation events re-run the layout.
  eng::Ref<eng::Node> panelNode;

  // Builds the rules' tubes and one tube object per tube, in order.
  void InitTubes(BoardRules& board, const std::vector<TubeData>& tubesData, bool isRevert);
  // The rules add an empty tube; this adds its object at the end of the grid.
  void AddEmptyTube(BoardRules& board);
  void UpdateLayout();
  void CancelTubesSorting();
  Tube* GetTube(int index) const;
  int TubeCount() const { return static_cast<int>(tubes_.size()); }
  const std::vector<eng::Ref<Tube>>& Tubes() const { return tubes_; }

  // Vertical spacing of the rows for a holder height and a tube count (clamped to 60..160).
  static float RowSpacing(float height, int tubeCount);
  static int RowsFor(int tubeCount) { return (tubeCount + kColumns - 1) / kColumns; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Tube* AddTubeObject(BoardRules& board, int index);
  void OnUIAdapt(const UIAdaptEvent& e);
  std::vector<eng::Ref<Tube>> tubes_;
};
