// The board and its HUD as the player sees them: every ball drawn with its sprite after a relaunch,
// the rows of the tube grid centred, the start banner clear of the tubes, and the currency icons
// back at rest after every pulse.
#include <algorithm>

#include "Events/FlyRewardEvent.h"
#include "PanelDoubles.h"
#include "SceneGame/GameLogic/RewardFlyer.h"
#include "SceneGame/Units/Ball.h"
#include "UIElements/CurrencyElement.h"
#include "UIElements/PropButton.h"
#include "engine/ui/Image.h"
#include "support/GameSceneFixture.h"

namespace {

class BoardLookTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    BringUpServices();
    RegisterPanelDoubles();
  }
  void TearDown() override { UnregisterPanelDoubles(); }

  static eng::Rect Drawn(const eng::Node* n) { return DrawnBounds(n); }
  void TapProp(PropType type) {
    for (auto& b : GM()->gamePanel->propButtons) {
      if (b && b->propType == type) {
        TapNode(b->node());
        return;
      }
    }
    FAIL() << "no prop button";
  }
  // Every ball of the board, as drawn: its image has its sprite and the ball's colour number.
  void ExpectEveryBallDrawn() {
    const auto board = BoardBalls();
    for (int t = 0; t < static_cast<int>(board.size()); ++t) {
      auto& views = TubeAt(t)->Balls();
      ASSERT_EQ(views.size(), board[t].size()) << "tube " << t;
      for (size_t k = 0; k < views.size(); ++k) {
        Ball* b = views[k].get();
        ASSERT_TRUE(b);
        EXPECT_EQ(b->Color, board[t][k]) << "tube " << t << " ball " << k;
        EXPECT_TRUE(b->mBallImg->sprite()) << "tube " << t << " ball " << k << " has no sprite";
      }
    }
  }
};

// The first colour (number 0) taken back out of a tube sorted before the relaunch.
TEST_F(BoardLookTest, UndoAfterARelaunchDrawsTheBallTakenBack) {
  StoreLayout({{0, 0, 0}, {0}, {1, 1}, {1, 1}}, 2);
  ArchiveDataHelper::UpdatePropCount(PropType::Undo, 3 - ArchiveDataHelper::GetPropCount(PropType::Undo), true);
  LoadGame();
  Pour(1, 0);
  StepSeconds(1.5f);  // burst and cork
  RestartApp();
  ExpectEveryBallDrawn();
  TapProp(PropType::Undo);
  StepSeconds(0.5f);
  Shot("board_undo_after_relaunch");
  ASSERT_EQ(BoardBalls()[1], (std::vector<int32_t>{0}));
  ExpectEveryBallDrawn();
  Pour(1, 0);  // poured back, the same ball keeps its look
  StepSeconds(1.5f);
  ExpectEveryBallDrawn();
}

// Five tubes to a row; a shorter last row sits in the middle under the rows above.
TEST_F(BoardLookTest, EveryRowOfTheGridIsCentredOnTheBoard) {
  for (int count : {4, 6, 7, 11, 13}) {
    SCOPED_TRACE(count);
    std::vector<std::vector<int32_t>> tubes(static_cast<size_t>(count));
    tubes[0] = {0, 1};
    tubes[1] = {1, 0};
    StoreLayout(tubes, 2);
    LoadGame();
    ASSERT_EQ(Holder()->TubeCount(), count);
    Shot("board_grid_" + std::to_string(count) + "_tubes");
    const float middle = Holder()->rect().position().x;
    for (int row = 0; row * 5 < count; ++row) {
      float left = 1e9f, right = -1e9f;
      for (int i = row * 5; i < std::min(count, row * 5 + 5); ++i) {
        eng::Rect r = Drawn(TubeAt(i)->node());
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.w);
      }
      EXPECT_NEAR((left + right) / 2, middle, 0.5f) << "row " << row;
    }
    // The sixth tube starts a second row, below the first.
    if (count > 5) {
      EXPECT_LT(TubeAt(5)->rect().position().y, TubeAt(0)->rect().position().y);
    }
  }
}

// While the start banner shows, it covers no tube, and, where the board leaves room, not the round
// buttons above it either.
TEST_F(BoardLookTest, TheStartBannerStaysClearOfTheTubes) {
  for (int count : {4, 6, 11, 15}) {
    SCOPED_TRACE(count);
    std::vector<std::vector<int32_t>> tubes(static_cast<size_t>(count));
    tubes[0] = {0, 1};
    tubes[1] = {1, 0};
    StoreLayout(tubes, 2);
    LoadGame(false);
    eng::Node* banner = GM()->gamePanel->start.get();
    ASSERT_TRUE(StepUntil([&] { return banner->activeSelf(); }, 3));
    StepSeconds(0.8f);  // fully open, holding
    ASSERT_TRUE(banner->activeSelf());
    Shot("board_start_banner_" + std::to_string(count) + "_tubes");
    eng::Rect shown = Drawn(banner->child(0));
    EXPECT_GT(shown.h, 100) << "still readable";
    for (int i = 0; i < count; ++i) {
      eng::Rect tube = Drawn(TubeAt(i)->node());
      const bool clear = shown.y >= tube.y + tube.h || shown.y + shown.h <= tube.y;
      EXPECT_TRUE(clear) << "over tube " << i;
    }
    if (count <= 10) {  // room enough between the round buttons and the tubes
      eng::Rect skin = Drawn(GM()->gamePanel->skinBtn->node());
      EXPECT_LE(shown.y + shown.h, skin.y + 0.5f) << "over the skin button";
    }
    StepUntil([] { return !GM()->IsInitializing; }, 5);
  }
}

// Chip credits arrive icon by icon, each pulsing the chip counter: however the pulses are cut
// short, the counter comes back to its rest size.
TEST_F(BoardLookTest, TheCurrencyIconsComeBackToRestAfterEveryPulse) {
  RewardFlyer::InstallSceneHooks();  // as the launch does
  StoreLayout({{0, 1}, {1, 0}, {}}, 2);
  LoadGame();
  CurrencyElement* bar = GM()->gamePanel->currencyComponent.get();
  ASSERT_TRUE(bar);
  eng::Node* icon = bar->chipIcon.get();
  eng::Node* count = icon->parent()->Find("Count");
  ASSERT_TRUE(count);
  struct Burst {
    int events;
    int framesApart;
  };
  for (Burst b : {Burst{2, 1}, Burst{5, 3}, Burst{10, 4}, Burst{3, 7}}) {
    SCOPED_TRACE(b.events);
    for (int e = 0; e < b.events; ++e) {
      EventComponent::SendEvent(FlyRewardEvent::Create(CurrencyType::Chip, 10));
      Step(b.framesApart);
    }
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(icon->rect().localScale().x, 1);
    EXPECT_FLOAT_EQ(count->rect().localScale().x, 1);
  }
  // A real flight of ten chip icons, landing 0.05 s apart.
  bool landed = false;
  RewardFlyer::FlyReward(CurrencyType::Chip, 100, 8, eng::Vec3{0, 0, 0}, [&landed] { landed = true; });
  ASSERT_TRUE(StepUntil([&] { return landed; }, 5));
  StepSeconds(0.5f);
  Shot("board_currency_after_flight");
  EXPECT_FLOAT_EQ(icon->rect().localScale().x, 1);
  EXPECT_FLOAT_EQ(count->rect().localScale().x, 1);
  // A pulse whose tween is killed half-way (the level's scene going) leaves no enlarged icon.
  ArchiveDataHelper::AddChips(25, true);
  Step(4);
  EXPECT_GT(icon->rect().localScale().x, 1.0f);
  eng::Tweens::Kill(icon);
  eng::Tweens::Kill(count);
  EXPECT_FLOAT_EQ(icon->rect().localScale().x, 1);
  EXPECT_FLOAT_EQ(count->rect().localScale().x, 1);
}

// A big balance stays on one line inside its pill, however many digits it has; a small one keeps
// the counter's full size.
TEST_F(BoardLookTest, BigCountsStayOnOneLineInsideTheirPill) {
  StoreLayout({{0, 1}, {1, 0}, {}}, 2);
  LoadGame();
  CurrencyElement* bar = GM()->gamePanel->currencyComponent.get();
  ASSERT_TRUE(bar);
  eng::Text* chips = bar->chipText.get();
  eng::Text* coins = bar->coinText.get();
  ASSERT_TRUE(chips && coins);
  const eng::Rect pill = Drawn(bar->chipIcon->parent());
  const float fullSize = coins->fontSize();
  for (int32_t count : {7, 2717, 150000, 12345678, 999999999}) {
    SCOPED_TRACE(count);
    ArchiveDataHelper::SetChip(count);
    bar->OnShow();
    Step(2);
    const eng::Rect box = Drawn(chips->node());
    EXPECT_LE(chips->preferredWidth(), box.w + 0.5f) << "the count wraps";
    EXPECT_LE(box.x + chips->preferredWidth(), pill.x + pill.w + 0.5f) << "the count leaves its pill";
    if (count < 10000) {
      EXPECT_FLOAT_EQ(chips->fontSize(), fullSize);
    }
  }
  Shot("board_currency_big_count");
}

}  // namespace
