#pragma once
// A recycling list: shows mMaxDataCount rows along one axis with only as many cell objects as fit
// in the viewport plus two. As the content scrolls, the cells that leave one end are moved to the
// other and refilled through mOnUpdatePosAction(dataIndex, cellIndex). The content's first child is
// the cell template; mCellBuilder makes further cells like it.
#include <functional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

class ScrollRectSimpleEx : public eng::ScrollRect {
 public:
  int mMaxDataCount = 0;
  int mShowCellCount = 0;
  float mCellWidth = 0, mCellHeight = 0;
  float mSpacing = 0;
  eng::Padding mPadding;
  std::vector<eng::Ref<eng::Node>> mCachedCellRectTrsArray;
  std::function<void(int dataIndex, int cellIndex)> mOnUpdatePosAction;
  // Makes one more cell like the template under the content.
  std::function<eng::Node*(eng::Node* content)> mCellBuilder;
  bool mIsInited = false;
  int mCurHeadmostDataIndex = 0;
  bool mIsSlowScroll = false;
  float mSlowStartPos = 0, mSlowEndPos = 0, mSlowDuration = 0, mSlowCostTime = 0;

  // The step of the slow scroll (the fixed physics step).
  static constexpr float kFixedStep = 0.02f;

  // Stores the sizes, lays the list out and returns the active cells' components of type T.
  template <class T>
  std::vector<T*> InitScrollRect(int dataCount, float cellWidth, float cellHeight,
                                 std::function<void(int, int)> onScrollAction, float spacing = 0,
                                 eng::Padding padding = {}) {
    return Components<T>(Init(dataCount, cellWidth, cellHeight, std::move(onScrollAction), spacing, padding));
  }
  // A new row count, laid out again; empty (logged) before InitScrollRect.
  template <class T>
  std::vector<T*> AdjustDataCount(int dataCount) {
    return Components<T>(Adjust(dataCount));
  }
  void Refresh(bool resetPos);
  void InstantlyDisplayToPos(float normalizedPos);
  void SlowScrollToPos(float normalizedPos, float duration);
  // The row shown at the head of the viewport.
  int HeadmostIndex() const;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnBeginDrag(eng::PointerEventData& e) override;

 private:
  template <class T>
  static std::vector<T*> Components(const std::vector<eng::Node*>& nodes) {
    std::vector<T*> out;
    for (eng::Node* n : nodes)
      if (T* t = n->GetComponent<T>()) out.push_back(t);
    return out;
  }
  std::vector<eng::Node*> Init(int dataCount, float cellWidth, float cellHeight, std::function<void(int, int)> action,
                               float spacing, eng::Padding padding);
  std::vector<eng::Node*> Adjust(int dataCount);
  std::vector<eng::Node*> Layout();
  void DisplayRow(int dataIndex);
  void OnContentMoved();
  bool Horizontal() const { return horizontal(); }
  float CellLength() const { return Horizontal() ? mCellWidth : mCellHeight; }
  float AxisNormalized() const;
  void SetAxisNormalized(float v);
  float slowAccumulator_ = 0;
};
