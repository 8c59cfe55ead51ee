#include "Utils/Utils.h"

#include <algorithm>
#include <numeric>

std::mt19937& Utils::Random() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

void Utils::SeedRandom(uint32_t seed) { Random().seed(seed); }

namespace {
// A draw in [0, span), span at most 2^32, that is the same with every standard library: the
// engine's numbers are fixed by the standard, but <random>'s distributions are not, and they do
// differ (a seeded game would deal other levels in the browser than on the desktop). Rejection
// keeps it unbiased.
int64_t DrawBelow(std::mt19937& engine, uint64_t span) {
  constexpr uint64_t kRange = uint64_t{1} << 32;  // mt19937 gives 32 bits
  if (span <= 1) return 0;
  const uint64_t limit = kRange - kRange % span;
  for (;;) {
    const uint64_t x = engine();
    if (x < limit) return static_cast<int64_t>(x % span);
  }
}
}  // namespace

int Utils::RandomRange(int min, int maxExclusive) {
  if (maxExclusive <= min + 1) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + DrawBelow(Random(), span));
}

int Utils::GetRandomValue(int min, int max) {
  if (max < min) return min;
  // [min, max] has up to 2^32 values: counted in 64 bits so that max = INT_MAX does not overflow.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min + 1);
  return static_cast<int>(min + DrawBelow(Random(), span));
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
