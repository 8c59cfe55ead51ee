/*
 * Derives the column count from the constraint, the row count from the columns, and then writes
 * anchors, size and position to each active child. Counting and placing must skip the same
 * children, or the cell indices would not match the grid.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace eng {

int GridLayoutGroup::ActiveChildCount() const {
  int n = 0;
  for (auto& c : node()->children())
    if (c->activeSelf() && !c->IsDestroyRequested()) ++n;
  return n;
}

int GridLayoutGroup::ColumnCount() const {
  int n = ActiveChildCount();
  if (n == 0) return 0;
  switch (constraint_) {
    case Constraint::FixedColumnCount:
      return std::min(constraintCount_, n);
    case Constraint::FixedRowCount:
      // Rounds up, and the row count is an upper limit: 5 children in 4 rows give 2 columns, which
      // fill only 3 rows.
      return (n + constraintCount_ - 1) / constraintCount_;
    case Constraint::Flexible:
    default: {
      float width = rect().size().x - padding_.left - padding_.right;
      // N columns need N - 1 gaps, so one spacing is added to the width: 320 wide with cells of
      // 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a column that
      // fits exactly.
      int fit = static_cast<int>(std::floor((width + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x)));
      return std::clamp(fit, 1, n);
    }
  }
}

int GridLayoutGroup::RowCount() const {
  int n = ActiveChildCount(), cols = ColumnCount();
  return cols == 0 ? 0 : (n + cols - 1) / cols;
}

void GridLayoutGroup::ApplyLayout() {
  int cols = ColumnCount(), rows = RowCount();
  if (cols == 0) return;
  Vec2 size = rect().size();
  Vec2 block{cols * cellSize_.x + (cols - 1) * spacing_.x, rows * cellSize_.y + (rows - 1) * spacing_.y};
  // Relies on TextAnchor running left to right, then top to bottom: value 5 gives ax = 1 and ay =
  // 0.5.
  int a = static_cast<int>(alignment_);
  float ax = (a % 3) * 0.5f, ay = (a / 3) * 0.5f;  // 0 left/upper, 0.5 centre, 1 right/lower
  float x0 = padding_.left + (size.x - padding_.left - padding_.right - block.x) * ax;
  float y0 = padding_.top + (size.y - padding_.top - padding_.bottom - block.y) * ay;
  const int count = ActiveChildCount();
  // With 7 children in 3 columns the last row holds 1, and cells of 100 with spacing 10 shift it
  // by 2 * 110 / 2 = 110.
  const int lastRowCount = count - (rows - 1) * cols;
  const float lastRowShift =
      centerLastRow_ && rows > 0 && lastRowCount < cols ? (cols - lastRowCount) * (cellSize_.x + spacing_.x) * 0.5f : 0;
  int i = 0;
  for (auto& c : node()->children()) {
    if (!c->activeSelf() || c->IsDestroyRequested()) continue;
    int col = i % cols, row = i / cols;
    ++i;
    RectTransform& rt = c->rect();
    // Setting unchanged values would still invalidate every cached transform.
    if (!(rt.anchorMin() == Vec2{0, 1}) || !(rt.anchorMax() == Vec2{0, 1})) rt.setAnchors({0, 1}, {0, 1});
    if (!(rt.sizeDelta() == cellSize_)) rt.setSizeDelta(cellSize_);
    Vec2 pv = rt.pivot();
    float x = x0 + col * (cellSize_.x + spacing_.x), y = y0 + row * (cellSize_.y + spacing_.y);
    if (row == rows - 1) x += lastRowShift;
    // x and y measure right and down from the top-left anchor, while anchored y points up. A
    // centred pivot in the first 100 x 100 cell lands at (50, -50).
    Vec2 target{x + pv.x * cellSize_.x, -(y + (1 - pv.y) * cellSize_.y)};
    if (!(rt.anchoredPosition() == target)) rt.setAnchoredPosition(target);
  }
}

}  // namespace eng
