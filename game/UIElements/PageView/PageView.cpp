/*
 * Keeps a few page objects side by side in a scroll view and flips between them by tweening the
 * normalized scroll position. Two counters run in parallel: currentPageIndex is the child slot the
 * view rests on, currentPageId the page number shown there. A drag ends in FlipToIndex, whose
 * tween on completion calls ApplyPageChange; that moves the page number, refills the children and
 * jumps back to the right slot one frame later. InitPageView has to run first, since the jumps and
 * flips need the positions it puts in posList.
 */
#include "UIElements/PageView/PageView.h"

#include <algorithm>
#include <cmath>

#include "UIElements/PageView/Page.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Tween.h"

void PageView::Awake() {
  setHorizontal(true);
  setVertical(false);
}

// World corners include the scale of the parents, so a view inside a panel scaled to nothing
// counts as collapsed even though its own rect size is unchanged.
bool PageView::IsCollapsed() const {
  eng::Vec2 c[4];
  viewport()->rect().GetWorldCorners(c);
  constexpr float kMinDrawn = 1.0f;
  return std::fabs(c[2].x - c[0].x) < kMinDrawn || std::fabs(c[2].y - c[0].y) < kMinDrawn;
}

void PageView::Update() {
  if (IsCollapsed()) {
    // Nothing measured now is true: no pull-back, no glide.
    StopMovement();
    return;
  }
  eng::ScrollRect::Update();
  // currentPageIndex starts at -1 and posList empty, so nothing is corrected before the first
  // jump. During a flip the tween owns the position, and during a drag the finger does.
  if (flipping_ || isDragging() || currentPageIndex < 0 || currentPageIndex >= static_cast<int>(posList.size()))
    return;
  if (std::fabs(horizontalNormalizedPosition() - posList[static_cast<size_t>(currentPageIndex)]) > 1e-4f)
    JumpTo(currentPageIndex);
}

// Read afresh at each use because ApplyPageChange may reorder the children; the index in the
// result is the slot that posList and currentPageIndex refer to.
std::vector<eng::Node*> PageView::PageObjects() const {
  std::vector<eng::Node*> out;
  if (eng::Node* c = content())
    for (int i = 0; i < c->childCount(); ++i) out.push_back(c->child(i));
  return out;
}

void PageView::InitPageView(int initPageId, int maxPageCount, std::function<void(int)> callback) {
  // The lambda captures nothing and takes everything as parameters: a coroutine keeps its
  // parameters in its own frame, while captures would die with the lambda when this method
  // returns.
  auto init = [](PageView* self, int pageId, int maxCount, std::function<void(int)> cb) -> eng::Task<void> {
    co_await eng::NextFrame();
    eng::Node* c = self->content();
    if (!c) co_return;
    eng::Vec2 size = self->viewport()->rect().size();
    auto pages = self->PageObjects();
    self->LayoutPages();
    c->rect().setAnchors({0, 0.5f}, {0, 0.5f});
    c->rect().setPivot({0, 0.5f});
    c->rect().setSizeDelta({size.x * static_cast<float>(pages.size()), size.y});
    c->rect().setAnchoredPosition({0, 0});
    self->posList.clear();
    // Three pages give 0, 0.5 and 1: the content is three views wide but scrolls by only two. A
    // single page gets 0, which avoids dividing by zero.
    for (size_t i = 0; i < pages.size(); ++i)
      self->posList.push_back(pages.size() > 1 ? static_cast<float>(i) / static_cast<float>(pages.size() - 1) : 0.f);
    // Refresh chooses its window from currentPageId and MaxPageCount, so both are set before it
    // runs.
    self->StartPageId = self->currentPageId = pageId;
    self->MaxPageCount = maxCount;
    self->Refresh();
    self->OnPageChangeEvent = std::move(cb);
  };
  eng::Tasks::Start(init(this, initPageId, maxPageCount, std::move(callback)), this, "PageView.InitPageView");
}

void PageView::LayoutPages() {
  eng::Vec2 size = viewport()->rect().size();
  auto pages = PageObjects();
  // Side by side in child order, each as large as the view.
  for (size_t i = 0; i < pages.size(); ++i) {
    eng::RectTransform& r = pages[i]->rect();
    r.setAnchors({0, 0.5f}, {0, 0.5f});
    r.setPivot({0, 0.5f});
    r.setSizeDelta(size);
    r.setAnchoredPosition({size.x * static_cast<float>(i), 0});
  }
}

void PageView::Refresh() {
  auto pages = PageObjects();
  // The window of pages: the first page in child 0, the last in child 2, any other in child 1.
  int first, shownChild;
  // With ten pages, page 1 fills the children with 1, 2, 3 and rests on child 0; page 5 fills 4,
  // 5, 6 and rests on child 1; page 10 fills 8, 9, 10 and rests on child 2.
  if (currentPageId == 1) {
    first = 1;
    shownChild = 0;
  } else if (currentPageId == MaxPageCount) {
    first = currentPageId - 2;
    shownChild = 2;
  } else {
    first = currentPageId - 1;
    shownChild = 1;
  }
  for (size_t i = 0; i < pages.size(); ++i)
    if (auto* page = pages[i]->GetComponent<Page>()) page->RefreshPage(static_cast<int>(i) + first);
  PageTo(shownChild);
}

void PageView::PageTo(int index) {
  auto jump = [](PageView* self, int i) -> eng::Task<void> {
    co_await eng::NextFrame();
    self->JumpTo(i);
  };
  eng::Tasks::Start(jump(this, index), this, "PageView.PageTo");
}

void PageView::JumpTo(int index) {
  if (index < 0 || index >= static_cast<int>(posList.size())) {
    eng::Log::Error("页码不存在");
    return;
  }
  StopMovement();
  currentPageIndex = index;
  if (IsCollapsed()) return;  // Update puts it there once the view can be measured
  setHorizontalNormalizedPosition(posList[index]);
}

// Returns -1 when posList is empty, which OnEndDrag takes as nothing to flip to.
int PageView::NearestIndex(float target) const {
  int best = -1;
  float bestDistance = 0;
  for (size_t i = 0; i < posList.size(); ++i) {
    float d = std::fabs(posList[i] - target);
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

// This and the other pointer handlers ignore input during a flip, so a drag or scroll cannot
// compete with the tween for the scroll position.
void PageView::OnInitializePotentialDrag(eng::PointerEventData& e) {
  if (!flipping_) eng::ScrollRect::OnInitializePotentialDrag(e);
}

void PageView::OnScroll(eng::PointerEventData& e) {
  if (!flipping_) eng::ScrollRect::OnScroll(e);
}

void PageView::OnBeginDrag(eng::PointerEventData& e) {
  if (flipping_) return;
  eng::ScrollRect::OnBeginDrag(e);
  startPosX = horizontalNormalizedPosition();
}

void PageView::OnDrag(eng::PointerEventData& e) {
  if (!flipping_) eng::ScrollRect::OnDrag(e);
}

void PageView::OnEndDrag(eng::PointerEventData& e) {
  if (flipping_) return;
  eng::ScrollRect::OnEndDrag(e);
  StopMovement();
  posX = horizontalNormalizedPosition();
  offset = posX - startPosX;
  // Carries the swipe on by flipFactor of its length. From 0.5 dragged to 0.7, the target is 0.7 +
  // 0.2 * 0.6 = 0.82, nearest to 1, so the page flips; 0.7 alone would have fallen back to 0.5.
  targetPos = eng::Clamp01(posX + offset * flipFactor);
  int index = NearestIndex(targetPos);
  if (index < 0) return;
  // With None the flip still runs and glides the view back to its own child, but ApplyPageChange
  // then leaves the page number alone.
  flipState = index == currentPageIndex ? PageFlipState::None
              : index < currentPageIndex ? PageFlipState::LastPage
                                         : PageFlipState::NextPage;
  FlipToIndex(index, flipState);
}

void PageView::FlipToIndex(int index, PageFlipState state) {
  if (index < 0 || index >= static_cast<int>(posList.size())) {
    eng::Log::Error("页码不存在");
    return;
  }
  // The destination is stored before the tween starts; flipping_ has to be set with it, or Update
  // would snap the view there at once.
  currentPageIndex = index;
  flipping_ = true;
  StopMovement();
  eng::Tweens::Kill(this);
  eng::Tween::To([this] { return horizontalNormalizedPosition(); }, [this](float x) { setHorizontalNormalizedPosition(x); },
                 posList[index], smoothTime)
      .SetEase(eng::Ease::InSine)
      .SetUpdate(true)
      .SetTarget(this)
      .OnComplete([this, state] {
        flipping_ = false;
        ApplyPageChange(state);
      });
}

// Moves the page number by one within 1..MaxPageCount. For None, or at either end of the range, it
// returns with no refill and no callback.
void PageView::ApplyPageChange(PageFlipState state) {
  if (state == PageFlipState::NextPage && currentPageId < MaxPageCount)
    ++currentPageId;
  else if (state == PageFlipState::LastPage && currentPageId > 1)
    --currentPageId;
  else
    return;
  if (recyclePage) {
    eng::Node* c = content();
    int farEnd = state == PageFlipState::NextPage ? 2 : 0;
    // Going from page 5 to 6, the child in slot 2 already shows 6. Moved to slot 1, it still shows
    // 6 when Refresh fills 5, 6, 7. The new child order is why LayoutPages follows.
    if (c && c->childCount() > farEnd) c->child(farEnd)->SetSiblingIndex(1);
    LayoutPages();
  }
  Refresh();
  if (OnPageChangeEvent) OnPageChangeEvent(currentPageId);
}

// The target slot is held within the existing children. The returned time is the tween's length
// plus a margin, 0.2 + 0.1 = 0.3 s by default.
float PageView::AutoFlipPage(PageFlipState state) {
  int last = static_cast<int>(posList.size()) - 1;
  if (state == PageFlipState::LastPage)
    FlipToIndex(std::max(0, currentPageIndex - 1), state);
  else if (state == PageFlipState::NextPage)
    FlipToIndex(std::min(last, currentPageIndex + 1), state);
  return smoothTime + 0.1f;
}

void PageView::ShowFirstPage() {
  auto first = [](PageView* self) -> eng::Task<void> {
    co_await eng::NextFrame();
    // A jump already queued by PageTo takes one frame, so the second wait lets it land before the
    // view is sent to the first page.
    co_await eng::NextFrame();
    self->currentPageId = 1;
    self->currentPageIndex = 0;
    self->StopMovement();
    if (!self->posList.empty() && !self->IsCollapsed()) self->setHorizontalNormalizedPosition(self->posList[0]);
  };
  eng::Tasks::Start(first(this), this, "PageView.ShowFirstPage");
}
