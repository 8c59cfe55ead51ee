/*
 * Judges a board from the cheapest test to the dearest: already won, then no legal pour, then a
 * solver search. Only a proven dead end goes on to the question of an extra tube.
 */
#include "SceneGame/GameLogic/NoWayOut.h"

#include "Puzzle/BoardSolver.h"
#include "Puzzle/PourRules.h"

bool NoWayOut::HasLegalPour(const std::vector<std::vector<int32_t>>& tubes) {
  for (size_t f = 0; f < tubes.size(); ++f) {
    // Depends on the source alone, so it is worked out once per source.
    const bool sorted = PourRules::IsDone(tubes[f]);
    for (size_t t = 0; t < tubes.size(); ++t)
      if (t != f && PourRules::CanPour(tubes[f], sorted, tubes[t])) return true;
  }
  return false;
}

NoWayOut::Verdict NoWayOut::Judge(BoardSolver& solver, const std::vector<std::vector<int32_t>>& tubes,
                                  bool askExtraTube) {
  Verdict v;
  if (PourRules::IsBoardWon(tubes)) return v;
  if (!HasLegalPour(tubes)) {
    v.deadEnd = true;
    v.noLegalPour = true;
  } else {
    BoardSolver::Result r = solver.Solve(tubes, false);
    v.states += r.states;
    // Both a solution and an exhausted search leave deadEnd false.
    if (r.status != BoardSolver::Status::Unsolvable) return v;
    v.deadEnd = true;
  }
  if (askExtraTube) {
    // The empty tube goes into a copy; the caller's board stays unchanged.
    std::vector<std::vector<int32_t>> wider = tubes;
    wider.emplace_back();
    BoardSolver::Result r = solver.Solve(wider, false);
    v.states += r.states;
    v.extraTubeRescues = r.status == BoardSolver::Status::Solved;
  }
  return v;
}
