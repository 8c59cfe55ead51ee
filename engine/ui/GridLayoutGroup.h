#pragma once
// Places the active children in a grid of equal cells, row by row from the top-left: cell size,
// spacing, padding, a fixed column (or row) count or as many columns as fit, and the alignment of
// the whole block inside the rect.
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize() const { return cellSize_; }
  void setCellSize(Vec2 s) { cellSize_ = s; }
  Vec2 spacing() const { return spacing_; }
  void setSpacing(Vec2 s) { spacing_ = s; }
  Padding padding() const { return padding_; }
  void setPadding(Padding p) { padding_ = p; }
  Constraint constraint() const { return constraint_; }
  void setConstraint(Constraint c) { constraint_ = c; }
  int constraintCount() const { return constraintCount_; }
  void setConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }
  // Rows fill left to right; with this on, a last row shorter than the others sits centred under
  // them instead of at the left.
  bool centerLastRow() const { return centerLastRow_; }
  void setCenterLastRow(bool on) { centerLastRow_ = on; }
  TextAnchor childAlignment() const { return alignment_; }
  void setChildAlignment(TextAnchor a) { alignment_ = a; }

  // Columns and rows the current children take.
  int ColumnCount() const;
  int RowCount() const;
  void ApplyLayout() override;

 private:
  int ActiveChildCount() const;
  Vec2 cellSize_{100, 100};
  Vec2 spacing_{0, 0};
  Padding padding_;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool centerLastRow_ = false;
};

}  // namespace eng
