#pragma once
// The open parameter of the chip reward panel: the chips a sorted chip tube pays, and what to do
// with the claim (the chips finally paid and the factor they were multiplied by).
#include <cstdint>
#include <functional>

struct GetChipsParams {
  int32_t baseChipCount = 0;
  std::function<void(int32_t count, int32_t factor)> claimCallback;
};
