#pragma once
// The balls of one tube as saved: colour numbers from the bottom ball to the top ball.
#include <cstdint>
#include <vector>

struct TubeData {
  std::vector<int32_t> colors;

  bool operator==(const TubeData&) const = default;
};
