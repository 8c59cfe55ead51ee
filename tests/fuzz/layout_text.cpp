// Fuzzes the layout text that --solve reads: any text is a board or a one-line refusal, never a
// crash; a board prints back to a text that reads as the same board, and the solver answers on it
// within a small search.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Puzzle/BoardSolver.h"
#include "Puzzle/LayoutText.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(bytes), size);
  std::string error;
  auto tubes = LayoutText::Parse(text, &error);
  if (!tubes) {
    fuzz::Check(!error.empty() && error.find('\n') == std::string::npos);
    return 0;
  }
  fuzz::Check(!tubes->empty());
  for (const auto& tube : *tubes) fuzz::Check(tube.size() <= 4);
  const std::string printed = LayoutText::Format(*tubes);
  auto again = LayoutText::Parse(printed, &error);
  fuzz::Check(again && *again == *tubes);

  BoardSolver solver(20'000);
  BoardSolver::Result result = solver.Solve(*tubes);
  fuzz::Check(result.status != BoardSolver::Status::Invalid);
  return 0;
}
