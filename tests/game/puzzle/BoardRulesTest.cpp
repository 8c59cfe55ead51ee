// The board rules on a headless board: picks, pours, the recorded history and undo, the sorted
// state and its reward, the hint, an added tube, the win test and the snapshot.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFakes.h"
#include "engine/core/Log.h"

namespace {

using Balls = std::vector<int32_t>;

// Wraps plain colour lists as tube data, bottom ball first; an empty list gives an empty tube.
std::vector<TubeData> Data(std::vector<Balls> tubes) {
  std::vector<TubeData> out;
  for (auto& t : tubes) out.push_back(TubeData{t});
  return out;
}

class BoardRulesTest : public testing::Test {
 protected:
  BoardRulesTest() : board(BoardServices{&reward, &hints, &debug, &view}) {}

  // A second call replaces the tubes, but the fakes keep what they recorded before it.
  void Init(std::vector<Balls> tubes, bool isRevert = false) { board.InitTubes(Data(std::move(tubes)), isRevert); }
  // Dereferences unchecked, so the index must be on the board: GetTubeByIndex gives null outside
  // it.
  TubeModel& T(int i) { return *board.GetTubeByIndex(i); }
  // Selects directly, bypassing the press length and pointer checks of PointerDown and PointerUp.
  void Tap(int i) { board.OnTubeSelect(T(i)); }
  Balls B(int i) { return T(i).Balls(); }
  // Matches a whole entry anywhere in the log; it says nothing about order or how often it occurs.
  bool Has(const std::string& call) const {
    return std::find(view.calls.begin(), view.calls.end(), call) != view.calls.end();
  }

  // The fakes stand before the board because it is built with their addresses: members are
  // constructed in this order and destroyed in reverse, so the fakes outlive it.
  FakeReward reward;
  FakeHintProps hints;
  FakeDebug debug;
  FakeView view;
  BoardRules board;
};

// --- Building and snapshot ---------------------------------------------------------------------

TEST_F(BoardRulesTest, SnapshotRebuildsTheSameBoard) {
  Init({{0, 1, 1}, {}, {2, 2, 2, 2}, {100}});
  std::vector<TubeData> snapshot = board.GetTubeDatas();
  BoardRules other;
  other.InitTubes(snapshot, true);
  EXPECT_EQ(other.GetTubeDatas(), snapshot);
  EXPECT_EQ(snapshot[0].colors, (Balls{0, 1, 1}));  // bottom first
  EXPECT_EQ(T(0).TopBall(), 1);
  // Four 2s make this tube sorted as soon as the board is rebuilt, with no pour played.
  EXPECT_TRUE(other.GetTubeByIndex(2)->IsSortDone());
}

TEST_F(BoardRulesTest, GetTubeByIndexOutsideTheBoardIsNone) {
  Init({{1}, {}});
  EXPECT_EQ(board.GetTubeByIndex(-1), nullptr);
  EXPECT_EQ(board.GetTubeByIndex(2), nullptr);
  ASSERT_NE(board.GetTubeByIndex(1), nullptr);
  EXPECT_EQ(board.GetTubeByIndex(1)->TubeIndex(), 1);
}

TEST_F(BoardRulesTest, SortedTubeOfANewBoardIsRewardedButNotOfARebuiltOne) {
  // A rebuilt board shows the cork but pays nothing, or resuming a level would pay for the same
  // tube again.
  Init({{3, 3, 3, 3}, {1}}, /*isRevert=*/true);
  EXPECT_TRUE(T(0).IsSortDone());
  EXPECT_TRUE(reward.rewarded.empty());
  EXPECT_TRUE(Has("cork 0"));
  Init({{3, 3, 3, 3}, {1}}, /*isRevert=*/false);
  EXPECT_EQ(reward.rewarded, (std::vector<int>{0}));
}

// --- Pours -------------------------------------------------------------------------------------

TEST_F(BoardRulesTest, PourMovesTheTopRunAsFarAsThereIsRoom) {
  // The top run is three 1s, but tube 1 holds two of its four balls, so only two move and one 1
  // stays behind.
  Init({{0, 1, 1, 1}, {2, 1}, {}});
  ASSERT_TRUE(board.TryToPourBall(&T(0), &T(1)));
  board.PourBall(T(0), T(1));
  EXPECT_EQ(B(0), (Balls{0, 1}));
  EXPECT_EQ(B(1), (Balls{2, 1, 1, 1}));
  EXPECT_EQ(board.moveCount, 2);
  EXPECT_EQ(board.moveColors, (Balls{1, 1}));
  ASSERT_EQ(board.moveHistory()->size(), 1u);
  EXPECT_EQ(board.moveHistory()->back(), MoveRecord(0, 1, {1, 1}));
}

TEST_F(BoardRulesTest, PourTestRefusesMissingEmptySortedFullAndOtherColour) {
  // One tube per reason: 0 is empty, 1 sorted, 2 full but unsorted, 3 and 4 hold single balls of
  // different colours.
  Init({{}, {4, 4, 4, 4}, {1, 2, 2, 2}, {2}, {1}});
  EXPECT_FALSE(board.TryToPourBall(nullptr, &T(0)));
  EXPECT_FALSE(board.TryToPourBall(&T(3), nullptr));
  EXPECT_FALSE(board.TryToPourBall(&T(0), &T(3)));  // empty source
  EXPECT_FALSE(board.TryToPourBall(&T(1), &T(0)));  // sorted source
  EXPECT_FALSE(board.TryToPourBall(&T(3), &T(2)));  // full destination
  EXPECT_FALSE(board.TryToPourBall(&T(3), &T(4)));  // other colour
  EXPECT_TRUE(board.TryToPourBall(&T(4), &T(0)));   // empty destination
}

TEST_F(BoardRulesTest, PourStepsBlockTapsAndRecordBeforeAnyBallLands) {
  // With the pour held, PourBall returns after blocking taps, and the test runs the remaining
  // steps in order: take, land ball by ball, finish.
  view.holdPours = true;
  Init({{0, 2, 2}, {2, 2}, {}});
  board.PourBall(T(0), T(1));
  EXPECT_FALSE(board.Interactable);
  EXPECT_TRUE(board.IsPouring());
  // Both 2s leave the source and enter the history in this one step, before either is added to the
  // destination.
  board.TakePourBalls();
  EXPECT_EQ(B(0), (Balls{0}));
  EXPECT_EQ(B(1), (Balls{2, 2}));  // nothing has landed yet
  ASSERT_EQ(board.moveHistory()->size(), 1u);
  EXPECT_EQ(board.moveHistory()->back().movedBallColors, (Balls{2, 2}));
  EXPECT_TRUE(board.LandPourBall());
  EXPECT_TRUE(board.LandPourBall());
  // Two balls were taken, so the third call finds none left and returns false.
  EXPECT_FALSE(board.LandPourBall());
  EXPECT_EQ(B(1), (Balls{2, 2, 2, 2}));
  // The sorted state waits for the end of the pour.
  EXPECT_FALSE(T(1).IsSortDone());
  EXPECT_TRUE(reward.rewarded.empty());
  // Only the finish allows taps again, marks the full tube sorted and pays for it.
  board.FinishPour();
  EXPECT_TRUE(board.Interactable);
  EXPECT_TRUE(T(1).IsSortDone());
  EXPECT_EQ(reward.rewarded, (std::vector<int>{1}));
}

TEST_F(BoardRulesTest, PourRemovesTheDestinationsHintGlow) {
  Init({{1}, {1}});
  T(1).IsHighlight = true;
  board.PourBall(T(0), T(1));
  EXPECT_FALSE(T(1).IsHighlight);
}

// --- Taps and picks ----------------------------------------------------------------------------

TEST_F(BoardRulesTest, FirstTapLiftsTheSourceSecondTapOnItLowersIt) {
  Init({{1, 2}, {3}});
  Tap(0);
  EXPECT_EQ(board.selectedTubeFrom(), &T(0));
  EXPECT_TRUE(T(0).Selected);
  EXPECT_TRUE(Has("lift 0"));
  Tap(0);
  EXPECT_EQ(board.selectedTubeFrom(), nullptr);
  EXPECT_FALSE(T(0).Selected);
  EXPECT_TRUE(Has("lower 0"));
}

TEST_F(BoardRulesTest, TapOnATubeThatCannotTakeThePourMakesItTheNewSource) {
  Init({{1, 2}, {3}, {}});
  Tap(0);
  // A 2 can't go on a 3, so the second tap changes the source instead of pouring, and nothing
  // enters the history.
  Tap(1);
  EXPECT_EQ(board.selectedTubeFrom(), &T(1));
  EXPECT_EQ(board.selectedTubeTo(), nullptr);
  EXPECT_FALSE(T(0).Selected);
  EXPECT_TRUE(T(1).Selected);
  EXPECT_TRUE(Has("lower 0"));
  EXPECT_TRUE(Has("lift 1"));
  EXPECT_TRUE(board.moveHistory()->empty());
}

TEST_F(BoardRulesTest, TapOnATubeThatTakesThePourPoursAndClearsThePicks) {
  Init({{1, 2}, {3}, {}});
  // Goes through the pointer calls, with presses of about 0.1 seconds, to cover the path from
  // press to pour.
  board.PointerDown(T(0), 0.0f, true);
  board.PointerUp(T(0), 0.1f, true);
  board.PointerDown(T(2), 0.5f, true);
  board.PointerUp(T(2), 0.6f, true);
  EXPECT_EQ(B(0), (Balls{1}));
  EXPECT_EQ(B(2), (Balls{2}));
  EXPECT_EQ(board.selectedTubeFrom(), nullptr);
  EXPECT_EQ(board.selectedTubeTo(), nullptr);
  EXPECT_FALSE(T(0).Selected);
  EXPECT_FALSE(T(2).Selected);
  EXPECT_TRUE(Has("pour 0>2"));
}

TEST_F(BoardRulesTest, SortedTubeIgnoresTapsEvenWithASourcePicked) {
  Init({{5, 5, 5, 5}, {5}, {}}, true);
  Tap(0);
  EXPECT_EQ(board.selectedTubeFrom(), nullptr);
  Tap(1);
  // The picked 5 matches the sorted tube's colour, yet the tap neither pours nor moves the pick.
  Tap(0);
  EXPECT_EQ(board.selectedTubeFrom(), &T(1));
  EXPECT_EQ(B(0), (Balls{5, 5, 5, 5}));
  EXPECT_EQ(B(1), (Balls{5}));
}

TEST(BoardRulesTap, TapIsAShortPrimaryPressWhileTapsAreAllowed) {
  struct Case {
    const char* name;
    float down, up;
    bool primary;
    bool interactable;
    bool selects;
  };
  // The limit of 0.2 seconds is inclusive. That case starts at 0.0 so the difference is exactly
  // 0.2f, with no rounding from the subtraction.
  const Case cases[] = {
      {"at the limit", 0.0f, 0.2f, true, true, true},
      {"quick", 3.0f, 3.05f, true, true, true},
      {"held too long", 0.0f, 0.25f, true, true, false},
      {"secondary pointer", 0.0f, 0.1f, false, true, false},
      {"taps blocked", 0.0f, 0.1f, true, false, false},
  };
  for (const Case& c : cases) {
    // A new board per case keeps a pick from carrying over. It has no services, so selecting must
    // work without them.
    BoardRules b;
    b.InitTubes(Data({{1}, {2}}), false);
    b.Interactable = c.interactable;
    TubeModel& t = *b.GetTubeByIndex(0);
    b.PointerDown(t, c.down, c.primary);
    b.PointerUp(t, c.up, c.primary);
    EXPECT_EQ(b.selectedTubeFrom() == &t, c.selects) << c.name;
    EXPECT_EQ(t.Selected, c.selects) << c.name;
  }
}

TEST_F(BoardRulesTest, TapOnAGlowingTubeRemovesTheGlow) {
  Init({{1}, {1}});
  T(1).IsHighlight = true;
  board.PointerDown(T(1), 0.0f, true);
  board.PointerUp(T(1), 0.1f, true);
  EXPECT_FALSE(T(1).IsHighlight);
  EXPECT_TRUE(Has("glow off 1"));
}

// --- Hint --------------------------------------------------------------------------------------

TEST_F(BoardRulesTest, LiftShowsTheFirstMatchingTubeAndSpendsOneHint) {
  hints.count = 2;
  // Tube 3 lifts a 2. Tube 0 has a 2 only at the bottom, so tube 1 is the first with a matching
  // top; tube 4 matches as well but comes later.
  Init({{2, 1}, {2, 2}, {3}, {0, 2}, {2}});
  Tap(3);
  EXPECT_EQ(board.currentHintTube(), &T(1));
  EXPECT_TRUE(T(1).IsHighlight);
  EXPECT_TRUE(Has("glow on 1"));
  EXPECT_EQ(hints.spent, 1);
  // Every lift with a match spends again.
  Tap(3);
  Tap(3);
  EXPECT_EQ(hints.spent, 2);
}

TEST_F(BoardRulesTest, HintWaitsForTheLiftToEnd) {
  hints.count = 1;
  view.holdLifts = true;
  Init({{1}, {1}});
  Tap(0);
  EXPECT_EQ(board.currentHintTube(), nullptr);
  // Running the held callback ends the lift, and only then is the hint looked for.
  view.pendingLift();
  EXPECT_EQ(board.currentHintTube(), &T(1));
}

TEST_F(BoardRulesTest, HintNeverPointsAtAnEmptyTube) {
  hints.count = 5;
  // The lifted 2 could be poured into the empty tube, but the hint wants a matching top ball, so
  // nothing is found or spent.
  Init({{1, 2}, {}, {3}});
  Tap(0);
  EXPECT_EQ(board.currentHintTube(), nullptr);
  EXPECT_EQ(hints.spent, 0);
  EXPECT_FALSE(board.Hint(T(0)).first);
}

TEST_F(BoardRulesTest, WithoutHintPropsNothingIsShownOrSpentUnlessPropsAreInfinite) {
  Init({{1}, {1}});
  Tap(0);
  EXPECT_EQ(board.currentHintTube(), nullptr);
  EXPECT_EQ(hints.spent, 0);
  // Lowers the tube so the next tap is a new lift, which is when the infinite switch is read.
  Tap(0);
  debug.infiniteProp = true;
  Tap(0);
  EXPECT_EQ(board.currentHintTube(), &T(1));
  // Infinite props lift the need for a stock, but the hint is still reported as spent.
  EXPECT_EQ(hints.spent, 1);
}

TEST_F(BoardRulesTest, HintOnABoardOfOneTubeFindsNothing) {
  Init({{1}});
  EXPECT_FALSE(board.Hint(T(0)).first);
}

TEST_F(BoardRulesTest, DroppingThePickRemovesTheGlow) {
  hints.count = 3;
  Init({{1}, {1}, {2}});
  Tap(0);
  ASSERT_EQ(board.currentHintTube(), &T(1));
  Tap(0);
  EXPECT_EQ(board.currentHintTube(), nullptr);
  EXPECT_FALSE(T(1).IsHighlight);
}

// --- Undo --------------------------------------------------------------------------------------

TEST_F(BoardRulesTest, UndoMovesExactlyThePouredBallsBack) {
  // Three 1s go to the empty tube, and undo brings back those three onto the 0 that stayed. With
  // the history then empty, a further undo returns false.
  Init({{0, 1, 1, 1}, {}, {2}});
  board.PourBall(T(0), T(1));
  ASSERT_EQ(B(1), (Balls{1, 1, 1}));
  EXPECT_TRUE(board.Undo());
  EXPECT_EQ(B(0), (Balls{0, 1, 1, 1}));
  EXPECT_TRUE(B(1).empty());
  EXPECT_TRUE(board.moveHistory()->empty());
  EXPECT_TRUE(Has("layout 0"));
  EXPECT_TRUE(Has("layout 1"));
  EXPECT_FALSE(board.Undo());
}

TEST_F(BoardRulesTest, UndoOfASortingPourClearsTheSortedStateAndSortingAgainPaysAgain) {
  Init({{3}, {3, 3, 3}});
  board.PourBall(T(0), T(1));
  ASSERT_TRUE(T(1).IsSortDone());
  ASSERT_TRUE(board.Undo());
  EXPECT_FALSE(T(1).IsSortDone());
  EXPECT_FALSE(board.IsGameWin());
  board.PourBall(T(0), T(1));
  // Index 1 appears twice: undo cleared the sorted state, so completing the tube again counts as
  // new.
  EXPECT_EQ(reward.rewarded, (std::vector<int>{1, 1}));
}

TEST_F(BoardRulesTest, UndoWithARecordOfUnknownTubesFailsAndDropsTheRecord) {
  Init({{1}, {2}});
  // Tube 7 isn't on this board of two. The record is dropped even though the undo fails, so it
  // can't block earlier ones.
  board.moveHistory()->emplace_back(0, 7, Balls{1});
  eng::LogCapture log;
  EXPECT_FALSE(board.Undo());
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "Undo failed: Can't find tubes from history."));
  EXPECT_TRUE(board.moveHistory()->empty());
  EXPECT_EQ(B(0), (Balls{1}));
}

TEST_F(BoardRulesTest, UndoOfADamagedRecordStopsWhenTheTubeRunsEmpty) {
  Init({{1}, {2}});
  // The record claims three balls but tube 1 holds one, so a single 2 moves, and the undo still
  // returns true.
  board.moveHistory()->emplace_back(0, 1, Balls{2, 2, 2});
  EXPECT_TRUE(board.Undo());
  EXPECT_EQ(B(0), (Balls{1, 2}));
  EXPECT_TRUE(B(1).empty());
}

TEST_F(BoardRulesTest, ResumedHistoryIsTheSavedListItself) {
  auto saved = std::make_shared<MoveHistoryList>();
  saved->emplace_back(1, 0, Balls{4});
  // The board shares this list rather than copying it, and InitTubes leaves it alone: the saved
  // move plus the new pour make 2.
  board.SetMoveHistory(saved);
  Init({{4}, {}, {5}});
  board.PourBall(T(0), T(1));
  EXPECT_EQ(saved->size(), 2u);
  EXPECT_EQ(saved->back(), MoveRecord(0, 1, {4}));
}

// --- Added tube and win ------------------------------------------------------------------------

TEST_F(BoardRulesTest, AddedTubeIsAnEmptyTubeAtTheEnd) {
  Init({{1, 2}, {2, 1}});
  board.AddEmptyTube();
  ASSERT_EQ(board.TubeCount(), 3);
  EXPECT_TRUE(T(2).IsEmptyTube());
  EXPECT_EQ(T(2).TubeIndex(), 2);
  EXPECT_EQ(board.AddedEmptyTubeCount, 1);
  EXPECT_TRUE(Has("layout tubes"));
  // The added tube takes pours like the others: the top 2 of tube 0 lands in it.
  Tap(0);
  Tap(2);
  EXPECT_EQ(B(2), (Balls{2}));
}

TEST_F(BoardRulesTest, WinNeedsEveryTubeSortedOrEmpty) {
  Init({{1, 1, 1, 1}, {2, 2, 2, 2}, {}, {}, {}}, true);
  EXPECT_TRUE(board.IsGameWin());
  // Three equal balls are not a sorted tube; it takes four. A board without tubes, below, counts
  // as won.
  Init({{1, 1, 1}});
  EXPECT_FALSE(board.IsGameWin());
  Init({});
  EXPECT_TRUE(board.IsGameWin());
}

TEST_F(BoardRulesTest, PlayingAWholeLevelByTapsEndsWon) {
  Init({{0, 1}, {1, 0}, {0, 1}, {1, 0}, {}});
  // Gather the 1s in the empty tube, fold the 0s onto tube 2, then finish the 1s.
  const int taps[][2] = {{0, 4}, {2, 4}, {0, 2}, {1, 2}, {3, 2}, {3, 4}, {1, 4}};
  // The first four pours leave three 0s in tube 2 and two 1s in tube 4. The fifth completes tube 2
  // and the seventh tube 4, which gives the reward order 2, 4.
  for (const auto& t : taps) {
    Tap(t[0]);
    Tap(t[1]);
  }
  EXPECT_TRUE(board.IsGameWin());
  EXPECT_EQ(reward.rewarded, (std::vector<int>{2, 4}));
  EXPECT_EQ(board.moveHistory()->size(), 7u);
}

}  // namespace
