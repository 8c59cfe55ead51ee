/*
 * Runs the level generator and the board solver for the command line, passing layouts through
 * LayoutText; answers go to standard output, errors to standard error.
 */
#include "Puzzle/PuzzleCli.h"

#include <cstdio>

#include "Helpers/PresetLevelHelper.h"
#include "Puzzle/BoardSolver.h"
#include "Puzzle/LayoutText.h"

int RunPrintLevel(int level, int count) {
  for (int i = 0; i < count; ++i) {
    auto layout = PresetLevelHelper::GenerateDifferentLevel(level);
    if (!layout) {
      // Layouts made before the failure have already been printed; the exit code tells the caller
      // that the list is short.
      std::fprintf(stderr, "error: level %d could not be generated\n", level);
      return 1;
    }
    std::printf("%s\n", LayoutText::Format(*layout).c_str());
  }
  std::fflush(stdout);
  return 0;
}

int RunSolve(const std::string& layout) {
  std::string error;
  auto tubes = LayoutText::Parse(layout, &error);
  if (!tubes) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    std::fflush(stdout);
    return 2;
  }
  BoardSolver solver;
  BoardSolver::Result result = solver.Solve(*tubes);
  // A board that is already won has no moves and prints an empty line. Unsolvable boards also
  // return 0, so callers must read the text.
  if (result.status == BoardSolver::Status::Solved) {
    std::string line;
    for (const auto& m : result.moves) {
      if (!line.empty()) line += ' ';
      line += std::to_string(m.from) + '>' + std::to_string(m.to);
    }
    std::printf("%s\n", line.c_str());
  } else {
    std::printf("%s\n", std::string(BoardSolver::StatusName(result.status)).c_str());
  }
  std::fflush(stdout);
  return 0;
}
