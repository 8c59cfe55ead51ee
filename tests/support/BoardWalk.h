#pragma once
// Plain board arithmetic for tests, independent of the game's solver: legal pours, applying one,
// and whether a board can still be finished, by an exhaustive search without any pruning (with a
// memo shared between boards of one level, since most positions of a walk share their futures).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Puzzle/PourRules.h"

namespace boardwalk {

using Board = std::vector<std::vector<int32_t>>;
using Pour = std::pair<int, int>;

inline std::vector<Pour> LegalPours(const Board& b) {
  std::vector<Pour> out;
  for (int f = 0; f < static_cast<int>(b.size()); ++f)
    for (int t = 0; t < static_cast<int>(b.size()); ++t)
      if (f != t && PourRules::CanPour(b[f], PourRules::IsDone(b[f]), b[t])) out.emplace_back(f, t);
  return out;
}

inline Board Apply(Board b, Pour p) {
  const int n = PourRules::PourSize(b[p.first], b[p.second]);
  for (int k = 0; k < n; ++k) {
    b[p.second].push_back(b[p.first].back());
    b[p.first].pop_back();
  }
  return b;
}

// Boards that differ only in the order of their tubes have the same future.
inline std::string Key(const Board& b) {
  std::vector<std::string> tubes;
  for (const auto& t : b) {
    std::string s;
    for (int32_t c : t) s.push_back(static_cast<char>('a' + (c == PourRules::ChipBallColor ? 11 : c)));
    tubes.push_back(s);
  }
  std::sort(tubes.begin(), tubes.end());
  std::string k;
  for (auto& s : tubes) k += s + "|";
  return k;
}

// One step of a playful walk: a random legal pour, into an empty tube when `fill` says so and
// one is open (a player who spends the free tubes walks into dead ends soonest).
template <class Rng>
std::optional<Pour> RandomPour(const Board& b, Rng& rng, bool fill) {
  const std::vector<Pour> pours = LegalPours(b);
  if (pours.empty()) return std::nullopt;
  if (fill) {
    std::vector<Pour> intoEmpty;
    for (const Pour& p : pours)
      if (b[p.second].empty()) intoEmpty.push_back(p);
    if (!intoEmpty.empty()) return intoEmpty[rng() % intoEmpty.size()];
  }
  return pours[rng() % pours.size()];
}

class Oracle {
 public:
  explicit Oracle(size_t stateLimit = 400'000) : limit_(stateLimit) {}

  // True or false when known for certain; none when the search ran past its limit.
  std::optional<bool> Finishable(const Board& start) {
    std::vector<std::string> visited;
    std::unordered_map<std::string, bool> seen;
    std::vector<std::string> path;
    bool overflow = false;
    const bool found = Search(start, seen, visited, path, overflow);
    if (found) {
      for (auto& k : path) memo_[k] = true;
      return true;
    }
    if (overflow) return std::nullopt;
    // The search went everywhere the board can reach and found no finish.
    for (auto& k : visited) memo_[k] = false;
    return false;
  }

 private:
  bool Search(const Board& b, std::unordered_map<std::string, bool>& seen, std::vector<std::string>& visited,
              std::vector<std::string>& path, bool& overflow) {
    const std::string k = Key(b);
    if (auto m = memo_.find(k); m != memo_.end()) {
      if (m->second) path.push_back(k);
      return m->second;
    }
    if (seen.count(k)) return false;
    if (visited.size() >= limit_ || path.size() >= kMaxDepth) {
      overflow = true;
      return false;
    }
    seen[k] = true;
    visited.push_back(k);
    path.push_back(k);
    if (PourRules::IsBoardWon(b)) return true;
    for (const Pour& p : LegalPours(b))
      if (Search(Apply(b, p), seen, visited, path, overflow)) return true;
    path.pop_back();
    return false;
  }

  static constexpr size_t kMaxDepth = 1500;  // keeps the recursion within the stack
  size_t limit_;
  std::unordered_map<std::string, bool> memo_;
};

}  // namespace boardwalk
