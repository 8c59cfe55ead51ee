#pragma once
// Whether a board in play can still be finished. A board counts as a dead end only when the solver
// has proven it: it has no legal pour at all, or every way on ends with no legal pour and no win.
// A search that runs out of its budget proves nothing, and the board is not called a dead end.
#include <cstdint>
#include <vector>

class BoardSolver;

class NoWayOut {
 public:
  // Boards the solver may look at in one search (a judgement runs one, and one more for the board
  // with an extra empty tube). Dead ends met on real levels take under a hundred; a search costs
  // about half a microsecond a board in a release build, so the two stay under a millisecond of
  // the frame even when they run out.
  static constexpr int64_t kStateBudget = 800;

  struct Verdict {
    bool deadEnd = false;
    bool noLegalPour = false;  // the plainest dead end: nothing can be poured anywhere
    // An added empty tube would make the board finishable again (asked only while the prop is unused).
    bool extraTubeRescues = false;
    int64_t states = 0;  // boards searched, for the log
  };

  // tubes: the board as the player has it, bottom ball first, including a tube the player added.
  static Verdict Judge(BoardSolver& solver, const std::vector<std::vector<int32_t>>& tubes, bool askExtraTube);
  static bool HasLegalPour(const std::vector<std::vector<int32_t>>& tubes);
};
