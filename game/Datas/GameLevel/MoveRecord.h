#pragma once
// One pour of the level in progress, as saved with the board; undo replays it backwards.
#include <cstdint>
#include <utility>
#include <vector>

struct MoveRecord {
  // A record is always made whole: both tubes and the balls that moved.
  MoveRecord(int32_t from, int32_t to, std::vector<int32_t> colors)
      : fromTubeIndex(from), toTubeIndex(to), movedBallColors(std::move(colors)) {}

  int32_t fromTubeIndex;
  int32_t toTubeIndex;
  // Colours in the order the balls left the source (top ball first); its size is the number moved.
  std::vector<int32_t> movedBallColors;

  bool operator==(const MoveRecord&) const = default;
};

// The move history is one list shared by the level in progress and the save archive, so that every
// pour recorded by the board is in the archive without a copy.
using MoveHistoryList = std::vector<MoveRecord>;
