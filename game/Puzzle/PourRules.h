#pragma once
// The rules of one tube and of a pour, on plain colour lists (bottom ball first, top ball last).
// The board model, the generator and the solver all agree through these.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class PourRules {
 public:
  static constexpr int TubeCapacity = 4;
  static constexpr int ColorsCount = 10;     // ball colours 0 to 9
  static constexpr int ChipBallColor = 100;  // a chip ball; behaves like any other colour here

  using Balls = std::span<const int32_t>;

  static bool IsBallColor(int64_t color) { return (color >= 0 && color < ColorsCount) || color == ChipBallColor; }

  static std::optional<int32_t> TopColor(Balls balls);
  // Balls from the top down that share the top ball's colour; 0 for an empty tube.
  static int TopSameColorCount(Balls balls);
  static int LeftBallCapacity(Balls balls) { return TubeCapacity - static_cast<int>(balls.size()); }
  static bool IsFull(Balls balls) { return balls.size() > TubeCapacity - 1; }
  // Exactly four balls, all of the top ball's colour.
  static bool IsDone(Balls balls);

  // The pour test: a source with balls that is not sorted, onto a tube with room whose top ball (if
  // any) has the source's top colour. An empty destination always takes the pour.
  static bool CanPour(Balls from, bool fromSorted, Balls to);
  // Balls a pour moves: the whole top run, as far as the destination has room.
  static int PourSize(Balls from, Balls to);

  // Every tube sorted or empty; a board with no tubes is won.
  static bool IsBoardWon(const std::vector<std::vector<int32_t>>& tubes);
};
