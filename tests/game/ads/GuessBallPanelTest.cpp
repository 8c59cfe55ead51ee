// The guess-ball game as a player meets it: start, the drop, the swaps, the hint and the guess.
#include <gtest/gtest.h>

#include <cmath>

#include "AdsFixture.h"
#include "Events/GuessBallEvent.h"
#include "PopPanels/GuessBallPanel.h"
#include "UIElements/GuessBall/BallCup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include <algorithm>

namespace {

// Plays whole games on the panel in simulated frames: a test opens it with Open, presses the
// start, exit or cup buttons, and lets time pass with Wait before it reads positions, images,
// counters or the quit request. The waits follow one timeline counted from the start press: the
// drop ends at about 1.2 s, two swaps of 1.0 s each follow, and the hint begins at about 3.2 s.
// Win and loss counts live in the shared archive, not in the panel. Tests that play several games
// hide the panel and step 30 frames before opening it again.
class GuessBallPanelTest : public AdsFixture {
 protected:
  // Replaces any SetUp of AdsFixture without calling it, so a step added to a SetUp there would
  // not run for these tests.
  void SetUp() override { GuessBallPanel::RegisterTemplate(); }

  // Opens the game as the ad manager does for the n-th game of a period.
  GuessBallPanel* Open(int guessBallTimes = 1) {
    // Stored before the panel is shown, because the panel picks its style from this count.
    ArchiveDataHelper::SetGuessBallTimes(guessBallTimes);
    auto* panel = PanelComponent::ShowPanel<GuessBallPanel>(PanelName::GuessBallPanel);
    Step(30);  // the pop-in
    return panel;
  }
  static float X(eng::Node* n) { return n->rect().localPosition().x; }
  static float Y(eng::Node* n) { return n->rect().localPosition().y; }
  // Returns an index into cupList, which stays with the cup through the swaps; positionMap tells
  // where that cup stands. The tests call it only after the drop.
  static int BallCupIndex(GuessBallPanel* p) {
    for (int i = 0; i < 3; ++i)
      if (p->cupList[i]->IsBallIn) return i;
    return -1;
  }
  // Seconds of real time, in frames of 1/60 s, with the game paused as the panel leaves it.
  void Wait(double seconds) { Step(static_cast<int>(std::lround(seconds * 60))); }
};

TEST_F(GuessBallPanelTest, TheGamesOfAPeriodCycleThroughTheStyles) {
  for (int times : {1, 2, 3, 4}) {
    SCOPED_TRACE(times);
    GuessBallPanel* p = Open(times);
    ASSERT_NE(p, nullptr);
    // Three styles in rotation: games 1, 2, 3 and 4 give styles 0, 1, 2 and 0 again.
    int style = (times - 1) % 3;
    EXPECT_EQ(p->styleIndex, style);
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(p->cupList[i]);
      EXPECT_EQ(p->cupList[i]->node()->name(), "Cup_" + std::to_string(style));
      EXPECT_FLOAT_EQ(X(p->cupList[i]->node()), GuessBallPanel::CupsPosX[i]);
      EXPECT_FLOAT_EQ(Y(p->cupList[i]->node()), GuessBallPanel::CupsBasePosY);
      EXPECT_FALSE(p->cupList[i]->CupBtn()->interactable()) << "no cup can be chosen before the start";
    }
    EXPECT_EQ(p->cups->childCount(), 3) << "the cups of the previous game are gone";
    EXPECT_FLOAT_EQ(Y(p->ball->node()), GuessBallPanel::BallDropStartPosY);
    p->startBnt->Press();
    // The three stages end at 0.9 s and the swaps start at about 1.2 s, so this reads the ball at
    // rest under a cup that has not moved yet.
    Wait(1.0);  // moved over (0.3), paused (0.3), dropped (0.3)
    int cup = BallCupIndex(p);
    ASSERT_GE(cup, 0);
    // The ball becomes a child of the cup, so it travels along in the swaps, and the height
    // checked next is relative to that cup.
    EXPECT_EQ(p->ball->node()->parent(), p->cupList[cup]->BallRoot());
    EXPECT_NEAR(Y(p->ball->node()), GuessBallPanel::BallDropDestPosY[style], 0.5f);
    PanelComponent::HidePanel(PanelName::GuessBallPanel);
    Step(30);
  }
}

TEST_F(GuessBallPanelTest, TheSwapsLeaveThePositionMapTrueAndNeverPickOneCupTwice) {
  // Each seed gives a repeatable pair of swaps; several seeds cover different choices of cups.
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    Utils::SeedRandom(seed);
    GuessBallPanel* p = Open();
    p->startBnt->Press();
    Wait(1.2);  // the drop ends with the swaps' start
    std::array<float, 3> before{};
    for (int i = 0; i < 3; ++i) before[i] = X(p->cupList[i]->node());
    for (int swap = 0; swap < 2; ++swap) {
      Wait(1.0);  // a swap (0.5) and its pause (0.5)
      int moved = 0;
      for (int i = 0; i < 3; ++i) {
        float x = X(p->cupList[i]->node());
        // positionMap goes from cup to place: with {1, 0, 2}, cup 0 stands at CupsPosX[1] and cup
        // 1 at CupsPosX[0].
        EXPECT_NEAR(x, GuessBallPanel::CupsPosX[p->positionMap[i]], 0.5f) << "cup " << i << " swap " << swap;
        EXPECT_NEAR(Y(p->cupList[i]->node()), GuessBallPanel::CupsBasePosY, 0.5f);
        // The limit of 1 is wider than the 0.5 tolerance above, so a small rest of the easing does
        // not count as a move. A cup swapped with itself would leave the count at 0.
        moved += std::fabs(x - before[i]) > 1;
        // The next swap is compared with where this one ended, not with the starting row.
        before[i] = x;
      }
      EXPECT_EQ(moved, 2) << "a swap moves two different cups";
    }
    std::array<int, 3> sorted = p->positionMap;
    // Sorting a copy shows that the map is still a permutation; two cups on one place would leave
    // a repeated number.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::array<int, 3>{0, 1, 2}));
    EXPECT_TRUE(p->hand->activeSelf()) << "the hint starts after the swaps";
    PanelComponent::HidePanel(PanelName::GuessBallPanel);
    Step(30);
  }
}

TEST_F(GuessBallPanelTest, TheCupsPassAboveAndBelowTheLineWhileSwapping) {
  Utils::SeedRandom(3);
  GuessBallPanel* p = Open();
  p->startBnt->Press();
  Wait(1.2 + 0.25);  // halfway through the first swap (its ease is slow at first)
  int above = 0, below = 0;
  for (int i = 0; i < 3; ++i) {
    float y = Y(p->cupList[i]->node());
    // The margin of 5 keeps the third cup, which rests on the line, out of both counts.
    above += y > GuessBallPanel::CupsBasePosY + 5;
    below += y < GuessBallPanel::CupsBasePosY - 5;
  }
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 1);
}

TEST_F(GuessBallPanelTest, TheHandPointsAtTheCupsInTurn) {
  GuessBallPanel* p = Open();
  p->startBnt->Press();
  // The drop (1.2) and two swaps (2.0) end at 3.2 s; the extra 0.1 s puts each reading inside a
  // visible phase instead of on its edge.
  Wait(3.2 + 0.1);
  std::vector<float> seen;
  for (int step = 0; step < 4; ++step) {
    EXPECT_TRUE(p->hand->activeSelf());
    seen.push_back(X(p->hand.get()));
    EXPECT_FLOAT_EQ(Y(p->hand.get()), GuessBallPanel::HandPosY);
    Wait(0.85);
    EXPECT_FALSE(p->hand->activeSelf()) << "hidden for 0.2 s between cups";
    // A cup's turn takes 1.0 s: read at 0.1, hidden at 0.95, and 0.15 later the next turn is again
    // at 0.1. After the third cup the round pauses 0.5 s longer, hence 0.65.
    Wait(step == 2 ? 0.65 : 0.15);
  }
  EXPECT_EQ(seen, (std::vector<float>{-240, 0, 240, -240}));
}

TEST_F(GuessBallPanelTest, ACupChosenWhileTheCupsStillMoveIsJudgedByThePlacedBall) {
  eng::LogCapture log;
  GuessBallPanel* p = Open();
  p->startBnt->Press();
  Wait(1.5);  // in the middle of the first swap
  // The ball's cup is known from the drop on, so a guess can be judged before the swaps finish.
  int cup = BallCupIndex(p);
  p->cupList[cup]->CupBtn()->Press();
  EXPECT_TRUE(log.Contains("猜球结果：True"));
  // The log line and the see-through cup are there as soon as Press returns, before another frame
  // runs.
  EXPECT_FLOAT_EQ(p->cupList[cup]->front->alpha(), 0);
  EXPECT_FLOAT_EQ(p->cupList[cup]->back->alpha(), 0.6f);
  EXPECT_FLOAT_EQ(p->ball->alpha(), 0.9f);
  Step(2);
  EXPECT_EQ(ArchiveDataHelper::GuessBallSuccessTimes(), 1);
  EXPECT_FALSE(app_.QuitRequested());
  EXPECT_FALSE(p->exitBnt->interactable());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(p->cupList[i]->CupBtn()->interactable());
  // With the two frames above this is about 0.93 s after the guess, and the next wait brings it to
  // about 1.13 s, so the two checks enclose the 1 s delay.
  Wait(0.9);
  EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::GuessBallPanel));
  Wait(0.2);
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::GuessBallPanel)) << "closed 1 s after the guess";
}

TEST_F(GuessBallPanelTest, AWrongGuessRecordsALossAndQuits) {
  eng::LogCapture log;
  GuessBallPanel* p = Open();
  p->startBnt->Press();
  Wait(3.5);
  // The modulo keeps the index in range and always names another cup: 0 gives 1, and 2 gives 0.
  int wrong = (BallCupIndex(p) + 1) % 3;
  p->cupList[wrong]->CupBtn()->Press();
  EXPECT_TRUE(log.Contains("猜球结果：False"));
  Step(2);
  // The cup that held the ball is shown for a second before the loss ends the run.
  BallCup* holder = p->cupList[BallCupIndex(p)].get();
  EXPECT_FLOAT_EQ(holder->front->alpha(), 0);
  EXPECT_FLOAT_EQ(p->ball->alpha(), 0.9f);
  EXPECT_FALSE(app_.QuitRequested());
  Wait(0.9);
  EXPECT_FALSE(app_.QuitRequested());
  Wait(0.2);
  EXPECT_EQ(ArchiveDataHelper::GuessBallFailTimes(), 1);
  EXPECT_TRUE(app_.QuitRequested());
}

TEST_F(GuessBallPanelTest, TwoCupsChosenInOneFrameCountOneGuess) {
  GuessBallPanel* p = Open();
  p->startBnt->Press();
  Wait(3.5);
  int right = BallCupIndex(p);
  // No frame runs between the two presses, so the first one alone must settle the game. The right
  // cup goes first: a second guess that counted would show up as a loss.
  p->cupList[right]->CupBtn()->Press();
  p->cupList[(right + 1) % 3]->CupBtn()->Press();
  Step(2);
  EXPECT_EQ(ArchiveDataHelper::GuessBallSuccessTimes(), 1);
  EXPECT_EQ(ArchiveDataHelper::GuessBallFailTimes(), 0);
}

TEST_F(GuessBallPanelTest, LeavingBeforeTheStartCountsALossAndQuits) {
  GuessBallPanel* p = Open();
  // Leaving takes effect inside Press, without the one-second reveal that follows a wrong guess.
  p->exitBnt->Press();
  EXPECT_EQ(ArchiveDataHelper::GuessBallFailTimes(), 1);
  EXPECT_TRUE(app_.QuitRequested());
}

TEST_F(GuessBallPanelTest, TheThirdLossThroughThePanelSwitchesAdsOff) {
  // Written to the field directly, because SetGuessBallFailTimes would also report a loss to the
  // user classification.
  ArchiveComponent::Data->othersData->GuessBallFailTimes = 2;
  GuessBallPanel* p = Open(3);
  p->exitBnt->Press();
  EXPECT_FALSE(ArchiveDataHelper::AdAvaliable());
  // The third loss starts the count again at zero, so it does not stay at 3.
  EXPECT_EQ(ArchiveDataHelper::GuessBallFailTimes(), 0);
  EXPECT_TRUE(app_.QuitRequested());
}

TEST_F(GuessBallPanelTest, TheAdManagerOpensTheFirstGameOfAPeriodInStyleZero) {
  ArchiveDataHelper::SetAdPlaySuccessTimes(JsonConfigHelper::checkAdTimes());
  AdsManager::ShowGuessBallGame();
  Step(30);
  auto* p = PanelComponent::GetPanelByName<GuessBallPanel>(PanelName::GuessBallPanel);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::GuessBallPanel));
  EXPECT_EQ(p->styleIndex, 0);
}

}  // namespace
