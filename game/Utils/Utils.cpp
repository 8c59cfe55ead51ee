/*
 * Draws random numbers from one Mersenne Twister engine, created on first use. The helpers advance
 * the same sequence, so replaying a seed needs the same draws in the same order.
 */
#include "Utils/Utils.h"

#include <algorithm>
#include <numeric>

std::mt19937& Utils::Random() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

void Utils::SeedRandom(uint32_t seed) { Random().seed(seed); }

int Utils::RandomRange(int min, int maxExclusive) {
  // A range of one value returns here too, without advancing the engine.
  if (maxExclusive <= min + 1) return min;
  std::uniform_int_distribution<int> pick(min, maxExclusive - 1);
  return pick(Random());
}

int Utils::GetRandomValue(int min, int max) {
  if (max < min) return min;
  // Drawn from [min, max + 1) in 64 bits so that max = INT_MAX does not overflow.
  std::uniform_int_distribution<int64_t> pick(min, static_cast<int64_t>(max));
  return static_cast<int>(std::clamp<int64_t>(pick(Random()), min, max));
}

bool Utils::InProbability(int probability, int maxProbability) {
  // InProbability(30, 100) is true for draws 0 to 29; a probability of 0 or less is never met.
  return RandomRange(0, maxProbability) < probability;
}

std::vector<int> Utils::GetRandomIndexs(int totalCount, int randomCount) {
  totalCount = std::max(totalCount, 0);
  randomCount = std::clamp(randomCount, 0, totalCount);
  std::vector<int> pool(static_cast<size_t>(totalCount));
  std::iota(pool.begin(), pool.end(), 0);
  // Partial Fisher-Yates: the first randomCount slots are the draws, in order.
  for (int i = 0; i < randomCount; ++i) {
    // Starting at i leaves the slots already drawn untouched, so no index comes up twice.
    int k = RandomRange(i, totalCount);
    std::swap(pool[static_cast<size_t>(i)], pool[static_cast<size_t>(k)]);
  }
  pool.resize(static_cast<size_t>(randomCount));
  return pool;
}
