/*
 * Answers questions about ball lists without changing them; the done and won tests and the pour
 * size all rest on the length of the top run.
 */
#include "Puzzle/PourRules.h"

#include <algorithm>

std::optional<int32_t> PourRules::TopColor(Balls balls) {
  if (balls.empty()) return std::nullopt;
  return balls.back();
}

int PourRules::TopSameColorCount(Balls balls) {
  if (balls.empty()) return 0;
  int count = 0;
  for (auto it = balls.rbegin(); it != balls.rend() && *it == balls.back(); ++it) ++count;
  return count;
}

bool PourRules::IsDone(Balls balls) {
  return balls.size() == TubeCapacity && TopSameColorCount(balls) == TubeCapacity;
}

bool PourRules::CanPour(Balls from, bool fromSorted, Balls to) {
  if (from.empty() || fromSorted) return false;
  if (static_cast<int>(to.size()) >= TubeCapacity) return false;
  if (!to.empty() && to.back() != from.back()) return false;
  return true;
}

int PourRules::PourSize(Balls from, Balls to) {
  // Colours are not compared here, so ask CanPour first. The clamp covers an overfull destination:
  // five balls leave room for -1.
  return std::max(0, std::min(TopSameColorCount(from), LeftBallCapacity(to)));
}

bool PourRules::IsBoardWon(const std::vector<std::vector<int32_t>>& tubes) {
  return std::all_of(tubes.begin(), tubes.end(), [](const std::vector<int32_t>& t) { return t.empty() || IsDone(t); });
}
