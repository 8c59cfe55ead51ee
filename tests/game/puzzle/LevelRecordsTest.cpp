// The level records: layout equality and the move history shared with the saved board.
#include <gtest/gtest.h>

#include "Datas/GameLevel/GameLevelRevertData.h"
#include "Datas/GameLevel/PresetLevelData.h"

namespace {

// Checks two plain records. Layout builds a level from nested lists, and IsContentEqual must
// compare only the tubes, by position and ball order. A new GameLevelRevertData must start with
// zero counters and a move history of its own.
PresetLevelData Layout(std::vector<std::vector<int32_t>> tubes, int colorCount = 2) {
  PresetLevelData level;
  level.ColorCount = colorCount;
  for (auto& t : tubes) level.tubes.push_back(TubeData{t});
  return level;
}

TEST(PresetLevelDataEquality, ComparesTubesPositionByPosition) {
  PresetLevelData a = Layout({{0, 1}, {1, 0, 0}, {}});
  struct Case {
    const char* name;
    PresetLevelData other;
    bool equal;
  };
  const Case cases[] = {
      {"same", Layout({{0, 1}, {1, 0, 0}, {}}), true},
      {"colour count is not content", Layout({{0, 1}, {1, 0, 0}, {}}, 9), true},
      {"two tubes swapped", Layout({{1, 0, 0}, {0, 1}, {}}), false},
      {"ball order inside a tube", Layout({{1, 0}, {1, 0, 0}, {}}), false},
      {"one ball more", Layout({{0, 1}, {1, 0, 0}, {0}}), false},
      {"one tube fewer", Layout({{0, 1}, {1, 0, 0}}), false},
      {"one colour differs", Layout({{0, 1}, {1, 0, 2}, {}}), false},
  };
  // Each pair is asked from both sides, so an extra or missing tube must be noticed whichever
  // level is the longer one.
  for (const Case& c : cases) {
    EXPECT_EQ(a.IsContentEqual(&c.other), c.equal) << c.name;
    EXPECT_EQ(c.other.IsContentEqual(&a), c.equal) << c.name << " (reversed)";
  }
}

TEST(PresetLevelDataEquality, NoneIsNeverEqual) {
  PresetLevelData a = Layout({});
  EXPECT_FALSE(a.IsContentEqual(static_cast<const PresetLevelData*>(nullptr)));
  EXPECT_FALSE(a.IsContentEqual(std::shared_ptr<PresetLevelData>()));
  PresetLevelData empty;
  // Two levels without tubes are equal, so an empty level is not the same as no level.
  EXPECT_TRUE(a.IsContentEqual(&empty));
}

TEST(GameLevelRevertDataRecord, NewRecordHasItsOwnEmptyHistory) {
  GameLevelRevertData a;
  GameLevelRevertData b;
  ASSERT_TRUE(a.moveHistory);
  EXPECT_TRUE(a.moveHistory->empty());
  // This compares the pointers, not the contents: both histories are empty, and a shared one would
  // mix the moves of two records.
  EXPECT_NE(a.moveHistory, b.moveHistory);
  EXPECT_EQ(a.AddedEmptyTubeCount, 0);
  EXPECT_EQ(a.ChipRewardTimes, 0);
}

}  // namespace
