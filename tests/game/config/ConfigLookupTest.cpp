// Entry look-ups in the prop and skin tables, the next-unlock search, and the debug switches.
#include <gtest/gtest.h>

#include "BaseComponents/BaseComponent.h"
#include "ConfigTestSupport.h"
#include "Configs/PropConfig.h"
#include "Configs/TestConfig.h"
#include "Helpers/SkinConfigHelper.h"
#include "engine/core/Log.h"

namespace {

// Checks the static look-ups of PropConfig and SkinConfigHelper, the unlock-level search and the
// switches of TestConfig. Lookups tests fill the tables from JSON text first, as ConfigFixture
// empties the configuration around each test, and then ask for entries by type or index. A look-up
// answers with a pointer, null for a miss, and a miss also goes to the log, which a LogCapture
// opened just before the calls records. NextUnlock needs no table because it passes its own list,
// while DebugSwitches builds a node with BaseComponent and TestConfig and compares all switches at
// once.
class Lookups : public ConfigFixture {};

TEST_F(Lookups, PropEntryIsTheFirstOfItsTypeAndAMissingOneIsLogged) {
  ASSERT_TRUE(ConfigComponent::FillPropConfig(
      R"([{"propName":"Undo","propType":"Undo","coinPrice":100,"getAmount":5,"propDesc":"first"},
          {"propName":"Undo2","propType":"Undo","coinPrice":1,"getAmount":1,"propDesc":"second"}])"));
  // Both records have the type Undo, so the description tells which one was found; the later
  // duplicate must not replace the first.
  const PropItemConfig* undo = PropConfig::GetPropConfig(PropType::Undo);
  ASSERT_TRUE(undo);
  EXPECT_EQ(undo->propDesc, "first");
  EXPECT_EQ(PropConfig::GetPropConfig().size(), 2u);

  eng::LogCapture log;
  EXPECT_EQ(PropConfig::GetPropConfig(PropType::Hint), nullptr);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "该页面没有在PropConfig进行配置！！！"));
}

TEST_F(Lookups, PropTableIsKeptFromTheFirstUse) {
  ASSERT_TRUE(ConfigComponent::FillPropConfig(ShippedConfig("PropConfig")));
  // This look-up has to come before the reset below, since it is the use that makes PropConfig
  // keep the table.
  const PropItemConfig* hint = PropConfig::GetPropConfig(PropType::Hint);
  ASSERT_TRUE(hint);
  ConfigComponent::propConfig.reset();  // the kept table stays alive and in use
  // Comparing addresses rather than fields proves that the same table still answers, not an equal
  // copy.
  EXPECT_EQ(PropConfig::GetPropConfig(PropType::Hint), hint);
  EXPECT_EQ(hint->getAmount, 3);
}

TEST_F(Lookups, NoTableBeforeLoadingMeansNoEntries) {
  eng::LogCapture log;
  EXPECT_TRUE(PropConfig::GetPropConfig().empty());
  EXPECT_EQ(PropConfig::GetPropConfig(PropType::Undo), nullptr);
  EXPECT_EQ(SkinConfigHelper::GetBallSkinItemConfig(0), nullptr);
  // Only the ball skin look-up writes this text; the prop miss above has its own message, hence
  // one and not two.
  EXPECT_EQ(log.Count("该页面没有在SkinConfig进行配置！！！"), 1);
  // Loading later is seen, because emptiness is not kept.
  ASSERT_TRUE(ConfigComponent::FillSkinConfig(ShippedConfig("SkinConfig")));
  EXPECT_NE(SkinConfigHelper::GetBallSkinItemConfig(0), nullptr);
}

TEST_F(Lookups, SkinEntryIsTheFirstWithItsIndexInItsOwnList) {
  ASSERT_TRUE(ConfigComponent::FillSkinConfig(R"({
    "WallpaperConfigs": [{"index": 1, "unlockLv": 10, "coinPrice": 500}, {"index": 1, "unlockLv": 99, "coinPrice": 9}],
    "TubeSkinConfigs": [{"index": 2, "unlockLv": 20, "coinPrice": 600}],
    "BallSkinConfigs": [{"index": 3, "unlockLv": 30, "coinPrice": 700}]})"));
  ASSERT_TRUE(SkinConfigHelper::GetWallpaperItemConfig(1));
  EXPECT_EQ(SkinConfigHelper::GetWallpaperItemConfig(1)->unlockLv, 10);
  ASSERT_TRUE(SkinConfigHelper::GetTubeSkinItemConfig(2));
  EXPECT_EQ(SkinConfigHelper::GetTubeSkinItemConfig(2)->coinPrice, 600);
  ASSERT_TRUE(SkinConfigHelper::GetBallSkinItemConfig(3));
  // Opened after the successful look-ups, so the count of 2 below stands for exactly the two
  // misses that follow.
  eng::LogCapture log;
  EXPECT_EQ(SkinConfigHelper::GetTubeSkinItemConfig(1), nullptr) << "index 1 is only a wallpaper";
  EXPECT_EQ(SkinConfigHelper::GetBallSkinItemConfig(-1), nullptr);
  EXPECT_EQ(log.Count("该页面没有在SkinConfig进行配置！！！"), 2);
}

struct UnlockCase {
  int32_t currentLv, expected;
};

class NextUnlock : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(NextUnlock, FirstUnlockLevelAtLeastTheCurrentOneElseTheLast) {
  // The second number of each entry is its unlock level: 0, 5, 20, 40. Level 5 gives 5 itself, 6
  // moves on to 20, and 41 is above them all and falls back to the last, 40.
  const std::vector<SkinItemConfig> list = {{0, 0, 0}, {1, 5, 1}, {2, 20, 1}, {3, 40, 1}};
  EXPECT_EQ(SkinConfigHelper::NextUnlockLv(list, GetParam().currentLv), GetParam().expected) << GetParam().currentLv;
}

INSTANTIATE_TEST_SUITE_P(Levels, NextUnlock,
                         ::testing::Values(UnlockCase{-1, 0}, UnlockCase{0, 0}, UnlockCase{1, 5}, UnlockCase{5, 5},
                                           UnlockCase{6, 20}, UnlockCase{40, 40}, UnlockCase{41, 40},
                                           UnlockCase{1000, 40}));

TEST_F(Lookups, NextUnlockUsesEachListAndSurvivesAnEmptyOne) {
  ASSERT_TRUE(ConfigComponent::FillSkinConfig(ShippedConfig("SkinConfig")));
  EXPECT_EQ(SkinConfigHelper::GetNextUnlockBallSkinLv(6), 20);
  EXPECT_EQ(SkinConfigHelper::GetNextUnlockBallSkinLv(100000), 60) << "above every level: the last entry's";
  EXPECT_EQ(SkinConfigHelper::GetNextUnlockTubeSkinLv(1), 15);
  EXPECT_EQ(SkinConfigHelper::GetNextUnlockWallpaperLv(11), 25);
  eng::LogCapture log;
  // An empty list has no last entry to fall back on, so the answer is 0 and an error is logged.
  EXPECT_EQ(SkinConfigHelper::NextUnlockLv({}, 3), 0);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "SkinConfig"));
}

class DebugSwitches : public CoreFixture {
 protected:
  DebugSwitches() {
    base = eng::Node::Create("Base", Root())->AddComponent<BaseComponent>();
    test = base->node()->AddComponent<TestConfig>();
  }
  ~DebugSwitches() override {}
  // Every switch, as read.
  std::vector<bool> Read() const {
    // The expected lists depend on this order: the two false defaults are the fifth, IsUseTestAd,
    // and the seventh, IsInfiniteProp.
    return {test->IsTestApi(), test->IsCheckNetwork(), test->IsPushEnable(), test->IsAdEnable(),
            test->IsUseTestAd(), test->IsGuessBall(),   test->IsInfiniteProp()};
  }
  // Writes the raw fields, whereas Read goes through the methods, which also take the run mode
  // into account.
  void SetAll(bool on) {
    test->m_TestApi = test->m_CheckNetwork = test->m_PushEnable = test->m_AdEnable = on;
    test->m_UseTestAd = test->m_GuessBall = test->m_InfiniteProp = on;
  }
  BaseComponent* base;
  TestConfig* test;
};

TEST_F(DebugSwitches, NewObjectDefaultsReadAsSetInDebugMode) {
  EXPECT_EQ(TestConfig::Instance, test);
  EXPECT_EQ(Read(), (std::vector<bool>{true, true, true, true, false, true, false}));
  SetAll(true);
  EXPECT_EQ(Read(), std::vector<bool>(7, true));
  SetAll(false);
  EXPECT_EQ(Read(), std::vector<bool>(7, false));
}

TEST_F(DebugSwitches, ReleaseModeReadsEverySwitchFalse) {
  base->m_RunMode = RunMode::Release;
  // With every field on, a false reading can only come from the run mode.
  SetAll(true);
  EXPECT_EQ(Read(), std::vector<bool>(7, false));
  EXPECT_FALSE(test->IsInfiniteProp());
}

TEST_F(DebugSwitches, InstanceIsClearedWithItsObject) {
  // Both components sit on this node, so base and test must not be used afterwards; only the
  // static Instance is read.
  eng::DestroyImmediate(test->node());
  EXPECT_EQ(TestConfig::Instance, nullptr);
}

}  // namespace
