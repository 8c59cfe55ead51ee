/*
 * Exercises a vertical list that shows many rows with a few reused cells. The fixture supplies a
 * cell builder and one template cell, Init sets up the rows, and the tests then scroll and compare
 * cell names, positions and the recorded callback pairs. Row r is shown by cell r modulo the cell
 * count, and an active cell is named after both numbers. Normalized position 1 is the top and 0
 * the bottom.
 */
#include <set>
#include <string>
#include <vector>

#include "UIElements/ScrollRectSimpleEx.h"
#include "engine/ui/Image.h"
#include "support/CoreFixture.h"

namespace {

class RecyclingLists : public CoreFixture {
 protected:
  RecyclingLists() {
    eng::Node* node = eng::Node::Create("List", Root());
    node->rect().SetCentered({1012, 530});  // 5.3 rows of 100
    list_ = node->AddComponent<ScrollRectSimpleEx>();
    list_->setHorizontal(false);
    list_->setVertical(true);
    list_->setInertia(false);
    eng::Node* content = eng::Node::Create("Content", node);
    list_->setContent(content);
    list_->mCellBuilder = [](eng::Node* parent) {
      eng::Node* cell = eng::Node::Create("Cell", parent);
      cell->AddComponent<eng::Image>();
      return cell;
    };
    // It has to be there before Init and becomes one of the cells: a hundred rows end with seven
    // children, not eight.
    list_->mCellBuilder(content);  // the template
  }
  std::vector<eng::Image*> Init(int rows) {
    return list_->InitScrollRect<eng::Image>(rows, 1012, 100, [this](int row, int cell) { shown_.push_back({row, cell}); });
  }
  std::set<std::string> ActiveCellNames() const {
    std::set<std::string> out;
    eng::Node* c = list_->content();
    for (int i = 0; i < c->childCount(); ++i)
      if (c->child(i)->activeSelf()) out.insert(c->child(i)->name());
    return out;
  }
  ScrollRectSimpleEx* list_;
  std::vector<std::pair<int, int>> shown_;
};

TEST_F(RecyclingLists, AHundredRowsKeepSevenCells) {
  auto cells = Init(100);
  // 530 / 100 gives 5 whole rows, and two more cells cover the rows cut off at the edges.
  EXPECT_EQ(cells.size(), 7u);
  EXPECT_EQ(list_->mShowCellCount, 7);
  EXPECT_EQ(list_->content()->childCount(), 7);
  EXPECT_FLOAT_EQ(list_->content()->rect().size().y, 100 * 100);
  EXPECT_EQ(list_->content()->rect().pivot(), (eng::Vec2{0.5f, 1}));
}

TEST_F(RecyclingLists, ScrollingDownRefillsCellsAndBackAtTheTopShowsTheFirstRows) {
  Init(100);
  list_->Refresh(true);
  EXPECT_EQ(ActiveCellNames(), (std::set<std::string>{"0_0", "1_1", "2_2", "3_3", "4_4", "5_5", "6_6"}));
  EXPECT_FLOAT_EQ(list_->content()->child(3)->rect().anchoredPosition().y, -300);

  shown_.clear();
  // The content is 10000 high in a view of 530, so half of the 9470 range is 4735, or 47.35 rows.
  list_->InstantlyDisplayToPos(0.5f);  // rows 47.35 down
  EXPECT_EQ(list_->HeadmostIndex(), 47);
  std::set<int> rows;
  for (auto [row, cell] : shown_) {
    rows.insert(row);
    // The cell is fixed by the row: row 47 goes to cell 5, since 47 = 6 * 7 + 5.
    EXPECT_EQ(cell, row % 7);
  }
  // Only presence is checked, so rows reported on the way or more than once do no harm.
  for (int r = 47; r <= 53; ++r) EXPECT_TRUE(rows.count(r)) << r;

  shown_.clear();
  list_->InstantlyDisplayToPos(1.0f);  // the top
  EXPECT_EQ(ActiveCellNames(), (std::set<std::string>{"0_0", "1_1", "2_2", "3_3", "4_4", "5_5", "6_6"}));
  for (int i = 0; i < 7; ++i) {
    eng::Node* cell = list_->content()->child(i);
    // Child i holds row i again, so the cells are back in their first places.
    EXPECT_FLOAT_EQ(cell->rect().anchoredPosition().y, -100.f * i);
  }
}

TEST_F(RecyclingLists, ScrollingOneRowMovesTheTopCellToTheBottom) {
  Init(100);
  list_->Refresh(true);
  shown_.clear();
  const float range = 100 * 100 - 530;  // how far the content can scroll
  // Position 1 is the top, so a distance scrolled down is subtracted as a fraction of the range.
  list_->setVerticalNormalizedPosition(1 - 150 / range);  // 1.5 rows down
  EXPECT_NEAR(list_->content()->rect().anchoredPosition().y, 150, 0.01f);
  EXPECT_EQ(list_->mCurHeadmostDataIndex, 1);
  ASSERT_FALSE(shown_.empty());
  EXPECT_EQ(shown_.back(), (std::pair<int, int>{7, 0})) << "row 7 reuses the cell of row 0";
  // Child 0 keeps its place in the hierarchy; only its position changes, to row 7 at 7 * 100 below
  // the top.
  EXPECT_FLOAT_EQ(list_->content()->child(0)->rect().anchoredPosition().y, -700);
}

TEST_F(RecyclingLists, FewRowsUseFewCellsAndHideTheRest) {
  Init(100);
  auto cells = list_->AdjustDataCount<eng::Image>(3);
  EXPECT_EQ(cells.size(), 3u);
  int active = 0;
  // Surplus cells stay as inactive children, so active ones have to be counted rather than
  // children.
  for (int i = 0; i < list_->content()->childCount(); ++i) active += list_->content()->child(i)->activeSelf();
  EXPECT_EQ(active, 3);
  EXPECT_FLOAT_EQ(list_->content()->rect().size().y, 300);
}

TEST_F(RecyclingLists, SpacingAndPaddingShapeTheContent) {
  eng::Padding padding;
  padding.top = 20;
  padding.bottom = 30;
  auto cells = list_->InitScrollRect<eng::Image>(10, 1012, 100, {}, 10, padding);
  // Ten rows have nine gaps between them; the 50 is the top and bottom padding together.
  EXPECT_FLOAT_EQ(list_->content()->rect().size().y, 10 * 100 + 9 * 10 + 50);
  EXPECT_EQ(cells.size(), 6u) << "530 / 110 = 4 whole rows, plus two";
  list_->Refresh(true);
  // A row starts below the top padding and advances by height plus spacing: row 2 lies at 20 + 2 *
  // 110 = 240.
  EXPECT_FLOAT_EQ(list_->content()->child(2)->rect().anchoredPosition().y, -(20 + 110 * 2));
}

TEST_F(RecyclingLists, AdjustingBeforeInitIsLoggedAndChangesNothing) {
  eng::LogCapture log;
  EXPECT_TRUE(list_->AdjustDataCount<eng::Image>(5).empty());
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "ScrollRectSimpleEx 还未初始化"));
  EXPECT_EQ(list_->mMaxDataCount, 0);
  // The one child is the fixture's template.
  EXPECT_EQ(list_->content()->childCount(), 1);
}

TEST_F(RecyclingLists, SlowScrollStepsToTheTargetAndADragStopsIt) {
  Init(100);
  list_->Refresh(true);
  list_->SlowScrollToPos(0.0f, 0.5f);  // to the bottom
  // 16 frames are a little over half of the 0.5 s. The bounds are wide so that the check does not
  // depend on the exact easing.
  Step(16);
  float halfway = list_->verticalNormalizedPosition();
  EXPECT_GT(halfway, 0.2f);
  EXPECT_LT(halfway, 0.8f);
  Step(30);
  EXPECT_NEAR(list_->verticalNormalizedPosition(), 0, 1e-4f);
  EXPECT_FALSE(list_->mIsSlowScroll);
  // 99 = 14 * 7 + 1, so the last row is in cell 1.
  EXPECT_TRUE(ActiveCellNames().count("99_1"));

  list_->SlowScrollToPos(1.0f, 1.0f);
  // Five frames are far short of the full second, so the flag can only have been cleared by the
  // drag.
  Step(5);
  eng::PointerEventData e;
  list_->OnBeginDrag(e);
  EXPECT_FALSE(list_->mIsSlowScroll);
}

}  // namespace
