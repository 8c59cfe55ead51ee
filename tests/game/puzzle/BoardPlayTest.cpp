// Whole levels played on the board rules: a generated layout, finished by the solver's moves
// through taps, then undone back to the start.
#include <gtest/gtest.h>

#include "BoardFakes.h"
#include "Helpers/PresetLevelHelper.h"
#include "Puzzle/BoardSolver.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"

namespace {

TEST(BoardPlay, GeneratedLevelsAreWonByTapsAndUndoneToTheirStart) {
  eng::Log::SetConsole(false);
  Utils::SeedRandom(4242);
  BoardSolver solver;
  for (int levelId : {1, 7, 19, 35, 50, 51, 80, 200}) {
    auto layout = PresetLevelHelper::GenerateDifferentLevel(levelId);
    ASSERT_TRUE(layout);
    FakeReward reward;
    FakeHintProps hints;
    hints.count = 1000;
    FakeView view;
    BoardRules board(BoardServices{&reward, &hints, nullptr, &view});
    board.InitTubes(layout->tubes, false);
    BoardSolver::Result plan = solver.Solve(board.GetTubeDatas());
    ASSERT_EQ(plan.status, BoardSolver::Status::Solved);
    for (const auto& m : plan.moves) {
      ASSERT_FALSE(board.IsGameWin()) << "won before the last pour";
      board.OnTubeSelect(*board.GetTubeByIndex(m.from));
      board.OnTubeSelect(*board.GetTubeByIndex(m.to));
    }
    EXPECT_TRUE(board.IsGameWin()) << "level " << levelId;
    // Every colour's tube and every chip tube was sorted once, and paid once.
    EXPECT_EQ(static_cast<int>(reward.rewarded.size()), layout->ColorCount + (levelId >= 51 ? 2 : 1));
    EXPECT_EQ(board.moveHistory()->size(), plan.moves.size());
    EXPECT_GT(hints.spent, 0);
    while (board.Undo()) {
    }
    EXPECT_EQ(board.GetTubeDatas(), layout->tubes) << "level " << levelId;
  }
  eng::Log::SetConsole(true);
}

}  // namespace
