// The shared random draws.
#include <gtest/gtest.h>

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
