// The shared random draws.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>

#include "Utils/Utils.h"

namespace {

TEST(UtilsRandom, GetRandomValueIncludesBothEndsEvenly) {
  Utils::SeedRandom(7);
  int counts[4] = {};
  const int draws = 40000;
  for (int i = 0; i < draws; ++i) {
    int v = Utils::GetRandomValue(7, 10);
    ASSERT_GE(v, 7);
    ASSERT_LE(v, 10);
    ++counts[v - 7];
  }
  // Each about a quarter; with a fixed seed the bound is far from the spread of the draw.
  for (int c : counts) EXPECT_NEAR(c, draws / 4, draws / 40);
  EXPECT_EQ(Utils::GetRandomValue(3, 3), 3);
}

TEST(UtilsRandom, SeedReplaysTheDraws) {
  Utils::SeedRandom(42);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Utils::GetRandomValue(0, 1000));
  Utils::SeedRandom(42);
  std::vector<int> b;
  for (int i = 0; i < 20; ++i) b.push_back(Utils::GetRandomValue(0, 1000));
  EXPECT_EQ(a, b);
}

// The standard fixes mt19937's numbers but not how <random>'s distributions use them, and the
// desktop's and the browser's libraries use them differently. A seeded game must deal the same
// levels on both, so a draw is made from the engine's numbers alone: for a span that divides 2^32
// it is the number modulo the span.
TEST(UtilsRandom, SeededDrawsAreTheEnginesOwnNumbersOnEveryLibrary) {
  for (uint32_t seed : {1u, 7u, 42u}) {
    std::mt19937 reference(seed);
    Utils::SeedRandom(seed);
    for (int i = 0; i < 50; ++i) {
      const uint32_t x = reference();
      ASSERT_EQ(Utils::GetRandomValue(0, 255), static_cast<int>(x % 256)) << "seed " << seed << " draw " << i;
    }
    for (int i = 0; i < 50; ++i) {
      const uint32_t x = reference();
      ASSERT_EQ(Utils::RandomRange(10, 26), 10 + static_cast<int>(x % 16)) << "seed " << seed << " draw " << i;
    }
  }
}

TEST(UtilsRandom, TheWidestRangesStayInside) {
  Utils::SeedRandom(5);
  for (int i = 0; i < 1000; ++i) {
    const int any = Utils::GetRandomValue(INT32_MIN, INT32_MAX);
    (void)any;  // every int is inside
    const int top = Utils::GetRandomValue(INT32_MAX - 2, INT32_MAX);
    EXPECT_GE(top, INT32_MAX - 2);
    const int low = Utils::RandomRange(INT32_MIN, INT32_MIN + 3);
    EXPECT_LE(low, INT32_MIN + 2);
  }
}

TEST(UtilsRandom, RandomIndexesAreDistinctAndInRange) {
  Utils::SeedRandom(1);
  for (int total : {0, 1, 5, 13}) {
    for (int count = 0; count <= total; ++count) {
      std::vector<int> picked = Utils::GetRandomIndexs(total, count);
      ASSERT_EQ(static_cast<int>(picked.size()), count);
      std::set<int> unique(picked.begin(), picked.end());
      EXPECT_EQ(unique.size(), picked.size());
      for (int v : picked) EXPECT_TRUE(v >= 0 && v < total);
    }
  }
  // Over many draws every index of a small range is picked first some time.
  std::set<int> firsts;
  for (int i = 0; i < 200; ++i) firsts.insert(Utils::GetRandomIndexs(5, 2)[0]);
  EXPECT_EQ(firsts.size(), 5u);
}

TEST(UtilsRandom, InProbabilityIsTrueBelowTheThreshold) {
  Utils::SeedRandom(3);
  int hits = 0;
  for (int i = 0; i < 10000; ++i) hits += Utils::InProbability(50, 100) ? 1 : 0;
  EXPECT_NEAR(hits, 5000, 300);
  for (int i = 0; i < 100; ++i) {
    EXPECT_FALSE(Utils::InProbability(0, 100));
    EXPECT_TRUE(Utils::InProbability(100, 100));
  }
}

}  // namespace
