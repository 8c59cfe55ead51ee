// Where the board sits at every window shape: the tubes in the middle of the room between the
// level label and the prop buttons (no empty band on one side on a tall phone or a tablet), and
// the start banner still clear of every tube, and the notice of a board with no way out clear of
// the round buttons beside it.
#include <algorithm>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "UIElements/PropButton.h"
#include "UIElements/ScaleButton.h"
#include "engine/ui/Text.h"

namespace {

struct Window {
  int w, h;
};

class BoardPlacement : public ScreensFixture, public ::testing::WithParamInterface<Window> {
 protected:
  BoardPlacement() : ScreensFixture(GetParam().w, GetParam().h) {}

  static std::vector<std::vector<int32_t>> Board(int tubes) {
    std::vector<std::vector<int32_t>> layout(static_cast<size_t>(tubes));
    layout[0] = {0, 1};
    layout[1] = {1, 0};
    return layout;
  }
  // The tubes' drawn extent, top to bottom.
  static eng::Rect TubesBounds() {
    float y0 = 1e9f, y1 = -1e9f, x0 = 1e9f, x1 = -1e9f;
    for (int i = 0; i < Holder()->TubeCount(); ++i) {
      eng::Rect r = DrawnBounds(TubeAt(i)->node());
      y0 = std::min(y0, r.y), y1 = std::max(y1, r.y + r.h);
      x0 = std::min(x0, r.x), x1 = std::max(x1, r.x + r.w);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // The top of the prop buttons.
  static float PropsTop() {
    float top = -1e9f;
    for (auto& b : GM()->gamePanel->propButtons) top = std::max(top, DrawnBounds(b->node()).y + DrawnBounds(b->node()).h);
    return top;
  }
};

TEST_P(BoardPlacement, TheBoardSitsMidwayBetweenTheLevelLabelAndTheProps) {
  ArchiveDataHelper::SetNeedShowTerms(false);
  ArchiveDataHelper::SetCompletedGuideStepList({GuideStep::GuideCashout});
  for (int count : {4, 7, 13}) {
    SCOPED_TRACE(std::to_string(count) + " tubes");
    StoreLayout(Board(count), 2);
    LoadGame();
    ASSERT_EQ(Holder()->TubeCount(), count);
    const eng::Rect tubes = TubesBounds();
    const eng::Rect label = DrawnBounds(GM()->gamePanel->levelIdTxt->node());
    // The canvas's y grows upwards: the label is above the tubes, the props below.
    const float above = label.y - (tubes.y + tubes.h);
    const float below = tubes.y - PropsTop();
    EXPECT_GT(above, 0.0f) << "tubes under the level label";
    EXPECT_GT(below, 0.0f) << "tubes under the prop buttons";
    EXPECT_NEAR(above, below, 60.0f) << "above " << above << ", below " << below;
    // Side to side, the board is in the middle of the canvas.
    const eng::Rect screen = DrawnBounds(GM()->gamePanel->node());
    EXPECT_NEAR(tubes.x + tubes.w / 2, screen.x + screen.w / 2, 1.0f);
  }
}

TEST_P(BoardPlacement, TheStartBannerKeepsOffTheTubes) {
  ArchiveDataHelper::SetNeedShowTerms(false);
  ArchiveDataHelper::SetCompletedGuideStepList({GuideStep::GuideCashout});
  for (int count : {5, 11}) {
    SCOPED_TRACE(std::to_string(count) + " tubes");
    StoreLayout(Board(count), 2);
    LoadGame(false);
    eng::Node* banner = GM()->gamePanel->start.get();
    ASSERT_TRUE(StepUntil([&] { return banner->activeSelf(); }, 3));
    StepSeconds(0.8f);  // fully open, holding
    ASSERT_TRUE(banner->activeSelf());
    const eng::Rect shown = DrawnBounds(banner->child(0));
    for (int i = 0; i < count; ++i) {
      const eng::Rect tube = DrawnBounds(TubeAt(i)->node());
      EXPECT_TRUE(shown.y >= tube.y + tube.h || shown.y + shown.h <= tube.y) << "over tube " << i;
    }
    StepUntil([] { return !GM()->IsInitializing; }, 5);
  }
}

// A board with no pour left: the notice takes the level label's place, on one line inside its
// pill, clear of the round buttons beside it and of the tubes.
TEST_P(BoardPlacement, TheNoWayOutNoticeFitsBetweenTheRoundButtons) {
  ArchiveDataHelper::SetNeedShowTerms(false);
  ArchiveDataHelper::SetCompletedGuideStepList({GuideStep::GuideCashout});
  StoreLayout({{0, 1}, {1, 0}}, 2);
  LoadGame();
  eng::Node* notice = GM()->gamePanel->node()->FindDeep("NoWayOut");
  ASSERT_TRUE(notice);
  ASSERT_TRUE(StepUntil([&] { return notice->activeInHierarchy(); }, 2));
  const eng::Rect pill = DrawnBounds(notice);
  auto* text = notice->GetComponentInChildren<eng::Text>();
  const eng::Rect box = DrawnBounds(text->node());
  EXPECT_LE(text->preferredWidth(), box.w + 0.5f) << "runs past its box";
  EXPECT_GE(box.x - pill.x, 20.0f) << "text against the pill's rounded end";
  EXPECT_GE(pill.x + pill.w - (box.x + box.w), 20.0f) << "text against the pill's rounded end";
  for (eng::Node* button : {GM()->gamePanel->homeBtn->node(), GM()->gamePanel->skinBtn->node(),
                            GM()->gamePanel->settingBtn->node()}) {
    const eng::Rect r = DrawnBounds(button);
    const bool apart = pill.x + pill.w + 10 <= r.x || r.x + r.w + 10 <= pill.x || pill.y >= r.y + r.h ||
                       pill.y + pill.h <= r.y;
    EXPECT_TRUE(apart) << button->name() << " touches the notice";
  }
  const eng::Rect tubes = TubesBounds();
  EXPECT_GE(pill.y, tubes.y + tubes.h) << "over the tubes";
}

INSTANTIATE_TEST_SUITE_P(Windows, BoardPlacement,
                         ::testing::Values(Window{450, 975}, Window{540, 960}, Window{720, 960}, Window{1080, 2400}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
