// The solver: its answers agree with an exhaustive search on small boards, its move lists are
// legal pours that finish the board, and it gives up at its bound.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>

#include "Puzzle/BoardSolver.h"
#include "Puzzle/PourRules.h"

namespace {

using Board = std::vector<std::vector<int32_t>>;

// Plain breadth-first search over every legal pour, boards compared tube by tube in board order.
bool ReferenceSolvable(const Board& start) {
  std::set<Board> seen{start};
  std::deque<Board> queue{start};
  while (!queue.empty()) {
    Board b = queue.front();
    queue.pop_front();
    if (PourRules::IsBoardWon(b)) return true;
    for (size_t s = 0; s < b.size(); ++s) {
      for (size_t d = 0; d < b.size(); ++d) {
        if (s == d || !PourRules::CanPour(b[s], PourRules::IsDone(b[s]), b[d])) continue;
        Board next = b;
        int n = PourRules::PourSize(b[s], b[d]);
        for (int k = 0; k < n; ++k) {
          next[d].push_back(next[s].back());
          next[s].pop_back();
        }
        if (seen.insert(next).second) queue.push_back(std::move(next));
      }
    }
  }
  return false;
}

// Replays moves with the game's rule; fails the test on an illegal pour.
Board Replay(Board b, const std::vector<BoardSolver::Move>& moves) {
  for (const auto& m : moves) {
    EXPECT_TRUE(m.from >= 0 && m.to >= 0 && m.from < static_cast<int>(b.size()) && m.to < static_cast<int>(b.size()));
    if (testing::Test::HasFailure()) return b;
    auto& from = b[static_cast<size_t>(m.from)];
    auto& to = b[static_cast<size_t>(m.to)];
    EXPECT_TRUE(m.from != m.to && PourRules::CanPour(from, PourRules::IsDone(from), to))
        << "illegal pour " << m.from << ">" << m.to;
    if (testing::Test::HasFailure()) return b;
    int n = PourRules::PourSize(from, to);
    for (int k = 0; k < n; ++k) {
      to.push_back(from.back());
      from.pop_back();
    }
  }
  return b;
}

// colours x 4 balls dealt at random into the given number of tubes of at most 4.
Board RandomBoard(std::mt19937& rng, int colors, int tubes) {
  std::vector<int32_t> balls;
  for (int c = 0; c < colors; ++c) {
    for (int k = 0; k < 4; ++k) balls.push_back(c == colors - 1 && colors > 2 ? 100 : c);
  }
  std::shuffle(balls.begin(), balls.end(), rng);
  Board b(static_cast<size_t>(tubes));
  for (int32_t ball : balls) {
    size_t t;
    do t = std::uniform_int_distribution<size_t>(0, b.size() - 1)(rng);
    while (b[t].size() >= 4);
    b[t].push_back(ball);
  }
  return b;
}

TEST(BoardSolverAgreement, MatchesExhaustiveSearchOnSmallBoards) {
  std::mt19937 rng(12345);
  BoardSolver solver;
  int solvable = 0;
  int unsolvable = 0;
  for (int i = 0; i < 300; ++i) {
    int colors = 2 + i % 2;
    int tubes = colors + (i / 2) % 3;  // no, one or two spare tubes
    Board b = RandomBoard(rng, colors, tubes);
    bool expected = ReferenceSolvable(b);
    BoardSolver::Result r = solver.Solve(b);
    ASSERT_NE(r.status, BoardSolver::Status::GaveUp);
    ASSERT_EQ(r.status == BoardSolver::Status::Solved, expected) << "board " << i;
    if (expected) {
      ++solvable;
      EXPECT_TRUE(PourRules::IsBoardWon(Replay(b, r.moves))) << "board " << i;
    } else {
      ++unsolvable;
    }
  }
  // Both answers must have been exercised for the comparison to mean anything.
  EXPECT_GT(solvable, 25);
  EXPECT_GT(unsolvable, 25);
}

TEST(BoardSolverAnswers, HandPickedBoards) {
  struct Case {
    const char* name;
    Board board;
    BoardSolver::Status status;
    size_t moves;  // when solved
  };
  const Case cases[] = {
      {"no tubes", {}, BoardSolver::Status::Solved, 0},
      {"already won", {{1, 1, 1, 1}, {}, {100, 100, 100, 100}}, BoardSolver::Status::Solved, 0},
      {"two pours", {{2, 2, 2}, {0, 2}, {0, 0, 0}}, BoardSolver::Status::Solved, 2},
      {"no spare tube", {{0, 1, 0, 1}, {1, 0, 1, 0}}, BoardSolver::Status::Unsolvable, 0},
      {"colour count not a multiple of four", {{1, 1, 1}, {}}, BoardSolver::Status::Unsolvable, 0},
      {"ball over a lone one", {{1}, {0, 0, 0, 1}, {1, 1}, {0}}, BoardSolver::Status::Solved, 3},
  };
  BoardSolver solver;
  for (const Case& c : cases) {
    BoardSolver::Result r = solver.Solve(c.board);
    EXPECT_EQ(r.status, c.status) << c.name;
    if (c.status == BoardSolver::Status::Solved) {
      EXPECT_EQ(r.moves.size(), c.moves) << c.name;
      EXPECT_TRUE(PourRules::IsBoardWon(Replay(c.board, r.moves))) << c.name;
    }
  }
}

TEST(BoardSolverAnswers, BoardsOfManyTubes) {
  // Every colour and the chip colour split over two tubes, beside a row of empty tubes: 30 tubes.
  Board b;
  for (int32_t c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 100}) {
    b.push_back({c, c});
    b.push_back({c, c});
  }
  for (int i = 0; i < 8; ++i) b.push_back({});
  BoardSolver solver;
  BoardSolver::Result r = solver.Solve(b);
  ASSERT_EQ(r.status, BoardSolver::Status::Solved);
  EXPECT_EQ(r.moves.size(), 11u);
  EXPECT_TRUE(PourRules::IsBoardWon(Replay(b, r.moves)));
}

TEST(BoardSolverAnswers, InvalidBoardsAreRefused) {
  BoardSolver solver;
  EXPECT_EQ(solver.Solve(Board{{1, 1, 1, 1, 1}}).status, BoardSolver::Status::Invalid);
  EXPECT_EQ(solver.Solve(Board{{1, 10}}).status, BoardSolver::Status::Invalid);
  EXPECT_EQ(solver.Solve(Board{{-1}}).status, BoardSolver::Status::Invalid);
}

TEST(BoardSolverBound, GivesUpWhenTheStateLimitIsReached) {
  // Six colours over eight tubes has far more than a handful of boards to search.
  Board b = {{0, 1, 2, 3}, {4, 5, 0, 1}, {2, 3, 4, 5}, {5, 4, 3, 2}, {1, 0, 5, 4}, {3, 2, 1, 0}, {}, {}};
  BoardSolver small(5);
  BoardSolver::Result r = small.Solve(b);
  EXPECT_EQ(r.status, BoardSolver::Status::GaveUp);
  BoardSolver full;
  EXPECT_NE(full.Solve(b).status, BoardSolver::Status::GaveUp);
}

TEST(BoardSolverReuse, SameAnswerFromAFreshAndAReusedSolver) {
  std::mt19937 rng(99);
  BoardSolver reused;
  for (int i = 0; i < 100; ++i) {
    Board b = RandomBoard(rng, 4, 6);
    BoardSolver fresh;
    BoardSolver::Result a = fresh.Solve(b);
    BoardSolver::Result c = reused.Solve(b);
    EXPECT_EQ(a.status, c.status);
    EXPECT_EQ(a.moves, c.moves);
  }
}

TEST(BoardSolverPath, ShortensALongSearchPathToFewPours) {
  // Solvable in 4 pours; a depth-first search alone wanders much longer on boards like this.
  Board b = {{0, 1, 1}, {1, 0, 0}, {1}, {0}};
  BoardSolver solver;
  BoardSolver::Result r = solver.Solve(b);
  ASSERT_EQ(r.status, BoardSolver::Status::Solved);
  EXPECT_LE(r.moves.size(), 5u);
  EXPECT_TRUE(PourRules::IsBoardWon(Replay(b, r.moves)));
}

}  // namespace
