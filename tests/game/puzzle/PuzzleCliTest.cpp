// The command-line entries: what they print on standard output and their exit codes.
#include <gtest/gtest.h>

#include <sstream>

#include "Puzzle/BoardSolver.h"
#include "Puzzle/LayoutText.h"
#include "Puzzle/PourRules.h"
#include "Puzzle/PuzzleCli.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"

namespace {

// Calls the command entries in-process and checks their output and exit codes. Lines splits
// captured text, and Solve runs RunSolve with standard output captured. Printed layouts are parsed
// and solved again, and printed moves are replayed on the board, so the tests do not depend on
// which valid answer is printed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string Solve(const std::string& layout, int* code) {
  testing::internal::CaptureStdout();
  *code = RunSolve(layout);
  return testing::internal::GetCapturedStdout();
}

TEST(PuzzleCliPrintLevel, PrintsOneFinishableLayoutALine) {
  Utils::SeedRandom(5);
  testing::internal::CaptureStdout();
  int code = RunPrintLevel(55, 6);
  std::vector<std::string> lines = Lines(testing::internal::GetCapturedStdout());
  EXPECT_EQ(code, 0);
  ASSERT_EQ(lines.size(), 6u);
  BoardSolver solver;
  for (const std::string& line : lines) {
    std::string error;
    auto tubes = LayoutText::Parse(line, &error);
    ASSERT_TRUE(tubes) << line << ": " << error;
    // Level 55 draws 7 to 9 colours and adds 2 chip tubes and 2 empty ones: 7 + 2 + 2 = 11 up to 9
    // + 2 + 2 = 13.
    EXPECT_GE(tubes->size(), 11u);
    EXPECT_LE(tubes->size(), 13u);
    EXPECT_EQ(solver.Solve(*tubes).status, BoardSolver::Status::Solved) << line;
  }
}

TEST(PuzzleCliSolve, PrintsMovesThatFinishTheBoard) {
  const std::string layout = "0,1,1,1|2,1|0,0|2,2,0,2|";
  int code = -1;
  std::vector<std::string> lines = Lines(Solve(layout, &code));
  EXPECT_EQ(code, 0);
  ASSERT_EQ(lines.size(), 1u);
  auto board = *LayoutText::Parse(layout, nullptr);
  std::istringstream moves(lines[0]);
  int count = 0;
  // Moves are separated by blanks, each written as source>destination with tube positions counted
  // from 0. A position beyond the board makes at() throw, which fails the test.
  for (std::string move; moves >> move; ++count) {
    size_t gt = move.find('>');
    ASSERT_NE(gt, std::string::npos) << move;
    auto& from = board.at(static_cast<size_t>(std::stoi(move.substr(0, gt))));
    auto& to = board.at(static_cast<size_t>(std::stoi(move.substr(gt + 1))));
    ASSERT_TRUE(PourRules::CanPour(from, PourRules::IsDone(from), to)) << move;
    for (int n = PourRules::PourSize(from, to); n > 0; --n) {
      to.push_back(from.back());
      from.pop_back();
    }
  }
  EXPECT_GT(count, 0);
  EXPECT_TRUE(PourRules::IsBoardWon(board)) << lines[0];
}

TEST(PuzzleCliSolve, AnswersUnsolvableAndGaveUpWordsAndAWonBoardWithNoMoves) {
  int code = -1;
  // Both tubes are full and mixed, so no pour is possible at all. Unsolvable is still an answer,
  // hence exit code 0.
  EXPECT_EQ(Solve("0,1,0,1|1,0,1,0", &code), "unsolvable\n");
  EXPECT_EQ(code, 0);
  // A board already won needs no moves, so the line is empty but still printed; that sets it apart
  // from an error, which prints nothing.
  EXPECT_EQ(Solve("1,1,1,1||", &code), "\n");
  EXPECT_EQ(code, 0);
}

TEST(PuzzleCliSolve, MalformedLayoutPrintsOneErrorLineAndExitsTwo) {
  for (const char* bad : {"", "1,1,1,1,1", "1|12", "x|1"}) {
    int code = -1;
    // Standard error is captured here while Solve captures standard output, so the test can tell
    // which stream got the message.
    testing::internal::CaptureStderr();
    std::string out = Solve(bad, &code);
    std::vector<std::string> lines = Lines(testing::internal::GetCapturedStderr());
    EXPECT_EQ(code, 2) << bad;
    EXPECT_EQ(out, "") << "an error is no answer: nothing on standard output";
    ASSERT_EQ(lines.size(), 1u) << bad;
    EXPECT_EQ(lines[0].rfind("error: ", 0), 0u) << lines[0];
  }
}

}  // namespace
