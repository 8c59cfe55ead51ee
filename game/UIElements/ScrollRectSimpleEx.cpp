/*
 * Lays out a long list and shows a sliding window of its rows with a small ring of reused cells.
 * Layout sizes the content and collects the cells but does not place or fill them, so Refresh has
 * to follow it. After that, scrolling reaches OnContentMoved, which redraws just the rows between
 * the old head index and the new one. Both paths share mCurHeadmostDataIndex and end in
 * DisplayRow, which calls the fill callback. The timed scroll in Update moves the normalized
 * position and refreshes at each step.
 */
#include "UIElements/ScrollRectSimpleEx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "fmt/format.h"

void ScrollRectSimpleEx::Awake() {
  onValueChanged().AddListener([this](eng::Vec2) { OnContentMoved(); });
}

std::vector<eng::Node*> ScrollRectSimpleEx::Init(int dataCount, float cellWidth, float cellHeight,
                                                 std::function<void(int, int)> action, float spacing,
                                                 eng::Padding padding) {
  mMaxDataCount = std::max(0, dataCount);
  mCellWidth = cellWidth;
  mCellHeight = cellHeight;
  mOnUpdatePosAction = std::move(action);
  mSpacing = spacing;
  mPadding = padding;
  mIsInited = true;
  return Layout();
}

std::vector<eng::Node*> ScrollRectSimpleEx::Adjust(int dataCount) {
  if (!mIsInited) {
    eng::Log::Error("ScrollRectSimpleEx 还未初始化");
    return {};
  }
  mMaxDataCount = std::max(0, dataCount);
  return Layout();
}

std::vector<eng::Node*> ScrollRectSimpleEx::Layout() {
  eng::Node* c = content();
  if (!c) {
    eng::Log::Error("ScrollRectSimpleEx on " + node()->name() + " has no content.");
    return {};
  }
  // Ten rows of 100 with spacing 10 and margins of 20 + 20 need 1000 + 90 + 40 = 1130; the max
  // keeps an empty list from getting a negative gap.
  int count = mMaxDataCount;
  float cell = CellLength();
  float margins = Horizontal() ? mPadding.left + mPadding.right : mPadding.top + mPadding.bottom;
  float length = cell * count + mSpacing * std::max(0, count - 1) + margins;
  eng::RectTransform& cr = c->rect();
  if (Horizontal()) {
    cr.setAnchors({0, 0.5f}, {0, 0.5f});
    cr.setPivot({0, 0.5f});
    cr.setSizeDelta({length, mCellHeight});
  } else {
    cr.setAnchors({0.5f, 1}, {0.5f, 1});
    cr.setPivot({0.5f, 1});
    cr.setSizeDelta({mCellWidth, length});
  }
  eng::Vec2 view = viewport()->rect().size();
  float viewLength = Horizontal() ? view.x : view.y;
  float stride = cell + mSpacing;
  // A view of 500 with a stride of 110 gives floor(4.54) + 2 = 6 cells, enough for a row cut off
  // at either end. With no positive stride there is nothing to divide by, so every row gets a
  // cell.
  int fit = stride > 0 ? static_cast<int>(std::floor(viewLength / stride)) + 2 : count;
  mShowCellCount = std::min(fit, count);

  if (c->childCount() == 0 && mCellBuilder) mCellBuilder(c);
  if (c->childCount() == 0) {
    eng::Log::Error("ScrollRectSimpleEx on " + node()->name() + " has no cell template.");
    return {};
  }
  // The loop counts the content's children, so the builder must add its new cell under the content
  // or the loop cannot advance.
  while (c->childCount() < mShowCellCount) {
    if (!mCellBuilder || !mCellBuilder(c)) {
      eng::Log::Error("ScrollRectSimpleEx on " + node()->name() + " cannot make more cells: set mCellBuilder.");
      mShowCellCount = c->childCount();
      break;
    }
  }
  // Surplus cells are hidden rather than destroyed, so a later, longer list can take them up
  // again.
  mCachedCellRectTrsArray.clear();
  std::vector<eng::Node*> cells;
  for (int i = 0; i < c->childCount(); ++i) {
    eng::Node* cellNode = c->child(i);
    if (i < mShowCellCount) {
      eng::RectTransform& r = cellNode->rect();
      // Anchor and pivot sit at the top left because DisplayRow measures row offsets from that
      // corner.
      r.setAnchors({0, 1}, {0, 1});
      r.setPivot({0, 1});
      r.setSizeDelta({mCellWidth, mCellHeight});
      cellNode->SetActive(true);
      mCachedCellRectTrsArray.emplace_back(cellNode);
      cells.push_back(cellNode);
    } else {
      cellNode->SetActive(false);
    }
  }
  return cells;
}

// Divides the scrolled distance, less the leading margin, by the stride: at 250 with margin 20 and
// stride 110, 230 / 110 gives row 2. Rounding down makes the result -1 while the leading margin is
// in view, so callers must cope with a negative head.
int ScrollRectSimpleEx::HeadmostIndex() const {
  eng::Node* c = content();
  if (!c) return 0;
  float scrolled = Horizontal() ? -c->rect().anchoredPosition().x : c->rect().anchoredPosition().y;
  float margin = Horizontal() ? mPadding.left : mPadding.top;
  float stride = CellLength() + mSpacing;
  return stride > 0 ? static_cast<int>(std::floor((scrolled - margin) / stride)) : 0;
}

// Redraws the whole window even if the head has not changed, which is what changed data or a new
// layout needs. Leftover scroll velocity is stopped first.
void ScrollRectSimpleEx::Refresh(bool resetPos) {
  StopMovement();
  eng::Node* c = content();
  if (!c) return;
  if (resetPos) {
    eng::Vec2 p = c->rect().anchoredPosition();
    c->rect().setAnchoredPosition(Horizontal() ? eng::Vec2{0, p.y} : eng::Vec2{p.x, 0});
  }
  int head = HeadmostIndex();
  mCurHeadmostDataIndex = head;
  for (int d = std::max(0, head); d <= head + mShowCellCount - 1; ++d) DisplayRow(d);
}

// The remainder fixes which cell serves a row: with 6 cells, row 8 uses cell 2, as do rows 2 and
// 14. Neighbouring rows of one window therefore never share a cell. A row past the end of the data
// hides its cell instead of filling it.
void ScrollRectSimpleEx::DisplayRow(int dataIndex) {
  int n = static_cast<int>(mCachedCellRectTrsArray.size());
  if (n == 0 || dataIndex < 0) return;
  int cellIndex = dataIndex % n;
  eng::Node* cell = mCachedCellRectTrsArray[cellIndex].get();
  if (!cell) return;
  cell->setName(fmt::format("{}_{}", dataIndex, cellIndex));
  if (dataIndex >= mMaxDataCount) {
    cell->SetActive(false);
    return;
  }
  cell->SetActive(true);
  if (Horizontal())
    cell->rect().setAnchoredPosition({mPadding.left + (mCellWidth + mSpacing) * dataIndex, 0});
  else
    cell->rect().setAnchoredPosition({0, -(mPadding.top + (mCellHeight + mSpacing) * dataIndex)});
  if (mOnUpdatePosAction) mOnUpdatePosAction(dataIndex, cellIndex);
}

// Going forward, the rows entering at the tail are drawn: with 6 cells and the head moving from 2
// to 4, rows 7, 8 and 9, where 8 and 9 take over the cells of 2 and 3. Going back, rows are drawn
// at the head. A jump fills every row it crosses, so the callback should be cheap.
void ScrollRectSimpleEx::OnContentMoved() {
  // The listener is added in Awake, so the content can move before the sizes are known.
  if (!mIsInited) return;
  int head = HeadmostIndex();
  int old = mCurHeadmostDataIndex;
  if (head > old) {
    for (int i = old; i <= head; ++i)
      if (int d = i + mShowCellCount - 1; d < mMaxDataCount) DisplayRow(d);
  } else if (head < old) {
    for (int i = old; i >= head; --i)
      if (i >= 0) DisplayRow(i);
  }
  mCurHeadmostDataIndex = head;
}

float ScrollRectSimpleEx::AxisNormalized() const {
  return Horizontal() ? horizontalNormalizedPosition() : verticalNormalizedPosition();
}

void ScrollRectSimpleEx::SetAxisNormalized(float v) {
  if (Horizontal())
    setHorizontalNormalizedPosition(v);
  else
    setVerticalNormalizedPosition(v);
}

void ScrollRectSimpleEx::InstantlyDisplayToPos(float normalizedPos) {
  mIsSlowScroll = false;
  SetAxisNormalized(normalizedPos);
  Refresh(false);
}

void ScrollRectSimpleEx::SlowScrollToPos(float normalizedPos, float duration) {
  // Without a positive duration there is nothing to divide by in Update, so the list jumps.
  if (duration <= 0) {
    InstantlyDisplayToPos(normalizedPos);
    return;
  }
  mIsSlowScroll = true;
  mSlowStartPos = AxisNormalized();
  mSlowEndPos = normalizedPos;
  mSlowDuration = duration;
  mSlowCostTime = 0;
  slowAccumulator_ = 0;
}

void ScrollRectSimpleEx::Update() {
  eng::ScrollRect::Update();
  if (!mIsSlowScroll) return;
  slowAccumulator_ += eng::Time::unscaledDeltaTime();
  // Time is spent in fixed steps and the rest is carried over: a frame of 0.05 s runs two steps
  // and keeps 0.01 s. The flag is tested again because the last step clears it.
  while (mIsSlowScroll && slowAccumulator_ >= kFixedStep) {
    slowAccumulator_ -= kFixedStep;
    mSlowCostTime += kFixedStep;
    float t = eng::Clamp01(mSlowCostTime / mSlowDuration);
    SetAxisNormalized(eng::Lerp(mSlowStartPos, mSlowEndPos, t));
    Refresh(false);
    if (mSlowCostTime >= mSlowDuration) {
      mIsSlowScroll = false;
      Refresh(false);
    }
  }
}

void ScrollRectSimpleEx::OnDisable() {
  mIsSlowScroll = false;
  eng::ScrollRect::OnDisable();
}

// A drag cancels the timed scroll, which would otherwise pull the content away from the finger.
void ScrollRectSimpleEx::OnBeginDrag(eng::PointerEventData& e) {
  mIsSlowScroll = false;
  eng::ScrollRect::OnBeginDrag(e);
}
