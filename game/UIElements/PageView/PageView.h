#pragma once
// A horizontal scroll view that pages: its content holds three page objects side by side (each
// with a Page) that show a window of the pages 1..MaxPageCount, and a swipe flips to the nearest
// child in the direction of the swipe, then moves the window by one page. At rest (no drag, no
// flip) it always sits on its current child: the panel that holds it pops in from scale 0, and a
// view measured at that scale would otherwise be pulled off its page and left drifting there.
#include <functional>
#include <vector>

#include "engine/ui/ScrollRect.h"

enum class PageFlipState : int32_t { None = 0, LastPage = 1, NextPage = 2 };

class PageView : public eng::ScrollRect {
 public:
  bool recyclePage = false;
  float smoothTime = 0.2f;
  float flipFactor = 0.6f;
  int StartPageId = 1;
  int MaxPageCount = 1;
  int currentPageId = 1;
  int currentPageIndex = -1;
  std::vector<float> posList;
  float targetPos = 0;
  std::function<void(int)> OnPageChangeEvent;
  // Drag state.
  float startPosX = 0, posX = 0, offset = 0;
  PageFlipState flipState = PageFlipState::None;

  // One frame later: sizes the pages to the view, measures the positions, shows initPageId.
  void InitPageView(int initPageId, int maxPageCount, std::function<void(int)> callback);
  // Flips one child towards state; returns the time the flip takes.
  float AutoFlipPage(PageFlipState state);
  // Two frames later: back at the first page (the pages are not refreshed).
  void ShowFirstPage();
  void FlipToIndex(int index, PageFlipState state);
  // One frame later: jumps to the child at index.
  void PageTo(int index);
  // The child whose position is nearest to a target (the first one on a tie).
  int NearestIndex(float target) const;
  bool IsFlipping() const { return flipping_; }

  void Awake() override;
  void Update() override;
  void OnBeginDrag(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  void OnEndDrag(eng::PointerEventData& e) override;
  void OnInitializePotentialDrag(eng::PointerEventData& e) override;
  void OnScroll(eng::PointerEventData& e) override;

 private:
  void Refresh();
  void LayoutPages();
  void ApplyPageChange(PageFlipState state);
  void JumpTo(int index);
  std::vector<eng::Node*> PageObjects() const;
  // The view is drawn too small to measure (its panel is popping in from nothing).
  bool IsCollapsed() const;
  bool flipping_ = false;
};
