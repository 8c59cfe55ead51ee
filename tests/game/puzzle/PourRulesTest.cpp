// The pour rule on plain colour lists: when a pour is allowed and how many balls it moves.
#include <gtest/gtest.h>

#include "Puzzle/PourRules.h"

namespace {

using Balls = std::vector<int32_t>;

// Tests the pour rule on plain lists whose last element is the top ball, with room for four balls
// in a tube. Each PourCase row runs through PourRulesCases, which asks CanPour first and PourSize
// only where the pour is allowed. The later tests cover the top run, full and done tubes, the
// valid colours and the won board.
struct PourCase {
  const char* name;
  Balls from;
  bool fromSorted;
  Balls to;
  bool allowed;
  int size;  // only when allowed
};

class PourRulesCases : public testing::TestWithParam<PourCase> {};

TEST_P(PourRulesCases, DecidesAndSizesThePour) {
  const PourCase& c = GetParam();
  // The sorted state is passed in by the caller. Four equal balls marked sorted are refused even
  // with an empty tube to go to, while two equal balls not marked may move.
  EXPECT_EQ(PourRules::CanPour(c.from, c.fromSorted, c.to), c.allowed);
  if (c.allowed) {
    EXPECT_EQ(PourRules::PourSize(c.from, c.to), c.size);
  }
}

// The size is the smaller of the top run and the free space: a run of 3 onto 2 balls moves 4 - 2 =
// 2. The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PourRulesCases,
    testing::Values(PourCase{"run3_onto_two_of_colour_moves2", {0, 1, 1, 1}, false, {1, 1}, true, 2},
                    PourCase{"run3_onto_empty_moves3", {0, 1, 1, 1}, false, {}, true, 3},
                    PourCase{"run3_onto_2_1_moves2", {0, 1, 1, 1}, false, {2, 1}, true, 2},
                    PourCase{"single_ball_onto_three", {5}, false, {5, 5, 5}, true, 1},
                    PourCase{"whole_tube_of_one_colour_into_empty", {3, 3}, false, {}, true, 2},
                    PourCase{"run_stops_at_other_colour", {1, 2, 1}, false, {1}, true, 1},
                    PourCase{"chip_colour_like_any_other", {100, 100}, false, {4, 100}, true, 2},
                    PourCase{"empty_source", {}, false, {}, false, 0},
                    PourCase{"sorted_source", {2, 2, 2, 2}, true, {}, false, 0},
                    PourCase{"full_destination", {1}, false, {1, 1, 1, 1}, false, 0},
                    PourCase{"full_mixed_destination", {1}, false, {0, 2, 0, 1}, false, 0},
                    PourCase{"top_colours_differ", {1, 2}, false, {2, 1}, false, 0}),
    [](const testing::TestParamInfo<PourCase>& info) { return std::string(info.param.name); });

TEST(PourRulesTube, TopRunAndDoneState) {
  EXPECT_EQ(PourRules::TopSameColorCount(Balls{}), 0);
  EXPECT_EQ(PourRules::TopSameColorCount(Balls{1, 0, 0}), 2);
  EXPECT_EQ(PourRules::TopSameColorCount(Balls{7, 7, 7, 7}), 4);
  EXPECT_TRUE(PourRules::IsDone(Balls{7, 7, 7, 7}));
  EXPECT_FALSE(PourRules::IsDone(Balls{7, 7, 7}));
  EXPECT_FALSE(PourRules::IsDone(Balls{6, 7, 7, 7}));
  EXPECT_TRUE(PourRules::IsFull(Balls{6, 7, 7, 7}));
  EXPECT_FALSE(PourRules::IsFull(Balls{6, 7, 7}));
}

TEST(PourRulesTube, BallColoursAreZeroToNineAndChip) {
  for (int c = 0; c <= 9; ++c) EXPECT_TRUE(PourRules::IsBallColor(c));
  EXPECT_TRUE(PourRules::IsBallColor(100));
  for (int c : {-1, 10, 11, 99, 101}) EXPECT_FALSE(PourRules::IsBallColor(c)) << c;
}

TEST(PourRulesBoard, WonWhenEveryTubeIsSortedOrEmpty) {
  // A board with no tubes counts as won, since no tube breaks the rule.
  EXPECT_TRUE(PourRules::IsBoardWon({}));
  EXPECT_TRUE(PourRules::IsBoardWon({{1, 1, 1, 1}, {}, {100, 100, 100, 100}, {}, {}}));
  EXPECT_FALSE(PourRules::IsBoardWon({{1, 1, 1}}));
  EXPECT_FALSE(PourRules::IsBoardWon({{1, 1, 1, 1}, {2}}));
}

}  // namespace
