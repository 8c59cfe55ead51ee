/*
 * Drives a PageView through scripted swipes, flips and jumps on a manual clock and checks which
 * page numbers its children show. The fixture hangs three recording pages under the view's
 * content. A test first calls Init, which also lets a few frames pass, and then acts, steps the
 * clock and reads the state back. currentPageId is the page number counted from 1, while
 * currentPageIndex is the child's place in the window of three.
 */
#include <vector>

#include "UIElements/PageView/Page.h"
#include "UIElements/PageView/PageView.h"
#include "engine/core/Node.h"
#include "support/CoreFixture.h"

namespace {

class RecordingPage : public Page {
 public:
  // Page numbers start at 1 in these tests, so 0 means the page has not been refreshed yet.
  int shown = 0;
  void RefreshPage(int index) override { shown = index; }
};

class PageViews : public CoreFixture {
 protected:
  PageViews() {
    eng::Node* node = eng::Node::Create("PageView", Root());
    node->rect().SetCentered({1000, 600});
    view_ = node->AddComponent<PageView>();
    eng::Node* content = eng::Node::Create("Content", node);
    view_->setContent(content);
    for (int i = 0; i < 3; ++i) pages_.push_back(eng::Node::Create("Page" + std::to_string(i), content)->AddComponent<RecordingPage>());
  }
  void Init(int page, int count) {
    // The callback records page changes only; after Init alone changes_ is still empty, which the
    // short swipe test relies on.
    view_->InitPageView(page, count, [this](int id) { changes_.push_back(id); });
    Step(3);
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (eng::Node* n : Children()) out.push_back(n->GetComponent<RecordingPage>()->shown);
    return out;
  }
  // Read from the content each time because recycling reorders the children, while pages_ keeps
  // the order of creation.
  std::vector<eng::Node*> Children() const {
    std::vector<eng::Node*> out;
    for (int i = 0; i < view_->content()->childCount(); ++i) out.push_back(view_->content()->child(i));
    return out;
  }
  // A swipe that starts where the view is and is let go at `releasedAt`.
  void Swipe(float releasedAt) {
    eng::PointerEventData e;
    view_->OnBeginDrag(e);
    view_->setHorizontalNormalizedPosition(releasedAt);
    view_->OnEndDrag(e);
  }
  PageView* view_;
  std::vector<RecordingPage*> pages_;
  std::vector<int> changes_;
};

TEST_F(PageViews, InitLaysThePagesOutAndShowsTheWindow) {
  Init(2, 3);
  // Three pages side by side are 3000 wide in a view of 1000, so the scroll range is 2000 and each
  // page is half of it.
  EXPECT_EQ(view_->posList, (std::vector<float>{0, 0.5f, 1}));
  EXPECT_EQ(view_->content()->rect().size().x, 3000);
  EXPECT_EQ(pages_[1]->rect().size(), (eng::Vec2{1000, 600}));
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(view_->currentPageIndex, 1);
  EXPECT_NEAR(view_->horizontalNormalizedPosition(), 0.5f, 1e-5f);
  EXPECT_FALSE(view_->vertical());
}

TEST_F(PageViews, TheWindowFollowsThePageNumber) {
  struct Case {
    int page, count;
    std::vector<int> shown;
    int child;
  };
  // The window stops at both ends: page 1 of 5 is child 0 of 1 2 3, page 3 sits in the middle of 2
  // 3 4, and page 5 is child 2 of 3 4 5.
  for (const Case& c : {Case{1, 5, {1, 2, 3}, 0}, Case{3, 5, {2, 3, 4}, 1}, Case{5, 5, {3, 4, 5}, 2}}) {
    Init(c.page, c.count);
    EXPECT_EQ(Shown(), c.shown) << "page " << c.page;
    EXPECT_EQ(view_->currentPageIndex, c.child) << "page " << c.page;
  }
}

TEST_F(PageViews, ALongSwipeFlipsToTheNextPage) {
  Init(2, 3);
  Swipe(0.7f);
  // The target lies beyond the release point by 0.6 of the distance swiped: 0.7 + 0.6 * 0.2 =
  // 0.82.
  EXPECT_NEAR(view_->targetPos, 0.82f, 1e-5f);
  EXPECT_EQ(view_->flipState, PageFlipState::NextPage);
  EXPECT_EQ(view_->currentPageIndex, 2);
  EXPECT_TRUE(view_->IsFlipping());
  Step(15);  // 0.2 s and the page-to a frame later
  EXPECT_FALSE(view_->IsFlipping());
  EXPECT_EQ(view_->currentPageId, 3);
  EXPECT_EQ(changes_, std::vector<int>{3});
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(view_->currentPageIndex, 2);
  EXPECT_NEAR(view_->horizontalNormalizedPosition(), 1.0f, 1e-5f);
}

TEST_F(PageViews, AShortSwipeSettlesBack) {
  Init(2, 3);
  Swipe(0.55f);
  // By the same sum 0.55 + 0.6 * 0.05 = 0.58, which is still nearer to 0.5 than to 1, so the page
  // stays.
  EXPECT_NEAR(view_->targetPos, 0.58f, 1e-5f);
  EXPECT_EQ(view_->flipState, PageFlipState::None);
  Step(15);
  EXPECT_EQ(view_->currentPageId, 2);
  EXPECT_TRUE(changes_.empty());
  EXPECT_NEAR(view_->horizontalNormalizedPosition(), 0.5f, 1e-5f);
}

TEST_F(PageViews, ASwipeBackFlipsToThePreviousPageAndSwipesAreIgnoredMidFlip) {
  Init(2, 3);
  Swipe(0.3f);
  // LastPage means the previous page here: the flip ends on page 1.
  EXPECT_EQ(view_->flipState, PageFlipState::LastPage);
  Swipe(1.0f);  // ignored: the view takes no input while it flips
  Step(15);
  EXPECT_EQ(view_->currentPageId, 1);
  EXPECT_EQ(changes_, std::vector<int>{1});
  EXPECT_EQ(view_->currentPageIndex, 0);
}

TEST_F(PageViews, RecyclingMovesTheFarPageToTheMiddle) {
  view_->recyclePage = true;
  Init(2, 5);
  // Remember the node itself, since its child index changes during the flip.
  eng::Node* third = Children()[2];
  EXPECT_NEAR(view_->AutoFlipPage(PageFlipState::NextPage), 0.3f, 1e-6f);
  Step(15);
  EXPECT_EQ(view_->currentPageId, 3);
  // The node that showed page 3 now stands in the middle of 2 3 4, one page width of 1000 from the
  // left.
  EXPECT_EQ(Children()[1], third);
  EXPECT_FLOAT_EQ(third->rect().anchoredPosition().x, 1000) << "laid out again in child order";
  EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4}));
}

TEST_F(PageViews, JumpingToAPageThatDoesNotExistIsLogged) {
  Init(2, 3);
  eng::LogCapture log;
  view_->PageTo(5);
  Step(2);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "页码不存在"));
  EXPECT_EQ(view_->currentPageIndex, 1);
}

TEST_F(PageViews, ShowFirstPageGoesBackWithoutRefreshing) {
  Init(3, 5);
  view_->ShowFirstPage();
  Step(1);
  // The jump is deferred: one frame later the old page number still stands.
  EXPECT_EQ(view_->currentPageId, 3);
  Step(2);
  EXPECT_EQ(view_->currentPageId, 1);
  EXPECT_EQ(view_->currentPageIndex, 0);
  EXPECT_NEAR(view_->horizontalNormalizedPosition(), 0, 1e-5f);
  EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4})) << "the pages keep what they showed";
}

}  // namespace
