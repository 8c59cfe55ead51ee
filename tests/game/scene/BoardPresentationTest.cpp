// The board as it is drawn and animated: the grid, the side and tilt of a pour, the ball flights
// of a pour with their timings, the lift and the hint glow.
#include "SceneGame/GameLogic/TubeEffectPool.h"
#include "SceneGame/Units/Ball.h"
#include "engine/ui/Canvas.h"
#include "support/GameSceneFixture.h"

namespace {

struct GridCase {
  float height;
  int tubes;
  int rows;
  float spacing;
};

TEST(TubesHolderGrid, RowsAndSpacingFollowTheTubeCountAndHeight) {
  const GridCase cases[] = {
      {1200, 5, 1, 160},           // (1200 - 340) / 2 = 430, clamped
      {1100, 6, 2, 140},           // (1100 - 680) / 3
      {1200, 11, 3, 60},           // (1200 - 1020) / 4 = 45, clamped
      {1300, 10, 2, 160},          // 206.7, clamped
      {1440, 11, 3, 105},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TubesHolder::RowsFor(c.tubes), c.rows) << c.tubes;
    EXPECT_FLOAT_EQ(TubesHolder::RowSpacing(c.height, c.tubes), c.spacing) << c.height << " " << c.tubes;
  }
}

struct SideCase {
  float fromX, toX;
  int toIndex;
  bool fromLeft;
};

TEST(PourSide, FirstColumnAndLeftwardPoursComeFromTheRight) {
  const SideCase cases[] = {
      {100, 300, 1, true},    // to the right, not the first column: from the left, negative tilt
      {100, 300, 7, true},
      {300, 300, 5, false},   // straight below, first column: from the right
      {300, 300, 0, false},
      {300, 300, 6, true},    // straight below, another column: from the left
      {500, 300, 2, false},   // to the left: from the right
      {500, 100, 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(GameManager::PourFromLeft(c.fromX, c.toX, c.toIndex), c.fromLeft) << c.toIndex;
}

class BoardPresentationTest : public GameSceneFixture {
 protected:
  void SetUp() override { BringUpServices(); }
};

TEST_F(BoardPresentationTest, ThreeBallPourOntoAnEmptyTubeRisesFallsAndLandsInOrder) {
  // Tube 0: a 0 under three 1s. Tube 2 keeps the level from being won by the pour.
  StoreLayout({{0, 1, 1, 1}, {}, {1, 0, 0, 0}}, 2);
  LoadGame();
  TapTube(0);
  StepSeconds(0.25f);
  Tube* from = TubeAt(0);
  Tube* to = TubeAt(1);
  EXPECT_NEAR(from->rect().anchoredPosition().y, Tube::selectionOffset, 0.01f);

  // The flights take the top ball first.
  std::vector<eng::Ref<Ball>> moving(from->Balls().rbegin(), from->Balls().rbegin() + 3);
  eng::Vec2 p = to->rect().position();
  eng::Input::InjectPress(p);
  Step();
  eng::Input::InjectRelease(p);
  const double t0 = eng::Time::time();
  Step();
  // The destination is in the first column's neighbour to the right: the source pours from its left.
  EXPECT_EQ(from->canvas->sortingOrder(), 100);

  double landed[3] = {-1, -1, -1}, settled[3] = {-1, -1, -1};
  double tiltDone = -1;
  const float dt = 1.0f / 240.0f;
  for (int frame = 0; frame < 240 * 2; ++frame) {
    double t = eng::Time::time() - t0;
    if (tiltDone < 0 && std::abs(from->rect().localRotation() + 93) < 0.01f) tiltDone = t;
    for (int i = 0; i < 3; ++i) {
      Ball* b = moving[static_cast<size_t>(i)].get();
      ASSERT_TRUE(b);
      if (landed[i] < 0 && b->node()->parent() == to->BallsRoot()) landed[i] = t;
      if (landed[i] >= 0 && settled[i] < 0 && std::abs(b->rect().anchoredPosition().y - Tube::GetBallPos(i).y) < 0.01f)
        settled[i] = t;
    }
    Step(1, dt);
  }
  const double tol = 2.5 * dt;
  EXPECT_NEAR(tiltDone, 0.2, tol);
  // Rises of 0.08, 0.16, 0.24 s after pauses of 0, 0.1, 0.2 s, from the end of the 0.2 s tilt.
  EXPECT_NEAR(landed[0], 0.2 + 0.08, tol);
  EXPECT_NEAR(landed[1], 0.2 + 0.1 + 0.16, tol);
  EXPECT_NEAR(landed[2], 0.2 + 0.2 + 0.24, tol);
  // Falls of 0.32, 0.24, 0.16 s.
  EXPECT_NEAR(settled[0] - landed[0], 0.32, tol);
  EXPECT_NEAR(settled[1] - landed[1], 0.24, tol);
  EXPECT_NEAR(settled[2] - landed[2], 0.16, tol);

  EXPECT_EQ(BoardBalls()[0], std::vector<int32_t>{0});
  EXPECT_EQ(BoardBalls()[1], (std::vector<int32_t>{1, 1, 1}));
  ASSERT_EQ(to->Balls().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(to->Balls()[static_cast<size_t>(i)].get(), moving[static_cast<size_t>(i)].get()) << i;
    EXPECT_NEAR(std::fmod(std::abs(moving[static_cast<size_t>(i)]->rect().localRotation()), 360.0f), 0, 0.01f);
  }
  // The source is back in its slot on its own drawing order, and the board takes taps again.
  EXPECT_NEAR(from->rect().localRotation(), 0, 0.01f);
  EXPECT_NEAR(from->rect().localPosition().y, 0, 0.01f);
  EXPECT_EQ(from->canvas->sortingOrder(), 0);
  EXPECT_TRUE(GM()->Interactable());
  ASSERT_EQ(GM()->Board().moveHistory()->size(), 1u);
  EXPECT_EQ(GM()->Board().moveHistory()->back().movedBallColors, (std::vector<int32_t>{1, 1, 1}));
}

TEST_F(BoardPresentationTest, TapsDuringAPourAreIgnored) {
  StoreLayout({{0, 1, 1, 1}, {}, {1, 0, 0, 0}, {}}, 2);
  LoadGame();
  TapTube(0);
  StepSeconds(0.25f);
  TapTube(1);
  StepSeconds(0.1f);
  EXPECT_FALSE(GM()->Interactable());
  TapTube(2);
  EXPECT_FALSE(GM()->Board().selectedTubeFrom());
  StepUntil([] { return !GM()->IsPourAnimating(); }, 3);
  EXPECT_TRUE(GM()->Interactable());
  TapTube(2);
  EXPECT_EQ(GM()->Board().selectedTubeFrom(), GM()->Board().GetTubeByIndex(2));
}

TEST_F(BoardPresentationTest, LiftWithAMatchGlowsTheMatchInItsTopColourAndSpendsAHint) {
  StoreLayout({{0, 1}, {2, 1}, {2}}, 3);
  LoadGame();
  const int hints = ArchiveDataHelper::GetPropCount(PropType::Hint);
  ASSERT_GT(hints, 0);
  TapTube(0);
  StepSeconds(0.3f);
  Tube* match = TubeAt(1);
  ASSERT_TRUE(match->effect->node()->activeSelf());
  EXPECT_TRUE(ColorNear(match->effectMat->GetColor("_GlowColor"), TubeEffectPool::GetTubeTopColor(*match->Model())));
  EXPECT_TRUE(ColorNear(match->effectMat->GetColor("_GlowColor"), eng::Color::FromRgb(0xFB8C00)));
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::Hint), hints - 1);
  // The glow breathes between 0 and 5 while it shows.
  float widest = 0;
  for (int i = 0; i < 60; ++i) {
    Step();
    widest = std::max(widest, match->effectMat->GetFloat("_GlowWidth"));
  }
  EXPECT_NEAR(widest, 5, 0.3f);
  // Dropping the pick removes the glow.
  TapTube(0);
  StepSeconds(0.3f);
  EXPECT_FALSE(match->effect->node()->activeSelf());
  EXPECT_NEAR(TubeAt(0)->rect().anchoredPosition().y, 0, 0.01f);
}

TEST_F(BoardPresentationTest, ChipBallsGlowGreenWhateverTheBallSkin) {
  ArchiveDataHelper::SetBallSkinIndex(3);
  TubeModel chipTube(0, nullptr, nullptr);
  chipTube.AddBallOnMove(100);
  EXPECT_TRUE(ColorNear(TubeEffectPool::GetTubeTopColor(chipTube), eng::Color{0, 1, 0, 1}));
}

TEST_F(BoardPresentationTest, AddedTubeJoinsTheGridAndMakesANewRow) {
  StoreLayout({{0, 1}, {1, 0}, {0, 1}, {1, 0}, {}}, 2);
  LoadGame();
  ASSERT_EQ(Holder()->tubeRowsCount, 1);
  GM()->AddEmptyTube();
  Step();
  EXPECT_EQ(Holder()->TubeCount(), 6);
  EXPECT_EQ(Holder()->tubeRowsCount, 2);
  EXPECT_EQ(TubeAt(5)->node()->name(), "5");
  // The new tube sits on a row below the first one.
  EXPECT_LT(TubeAt(5)->rect().position().y, TubeAt(0)->rect().position().y - 300);
}

}  // namespace
