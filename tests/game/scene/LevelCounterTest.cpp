// The level counter at its far end: winning the last level number there is keeps that number
// rather than wrapping round to a negative level.
#include <climits>

#include "PanelDoubles.h"
#include "support/GameSceneFixture.h"

namespace {

class LevelCounterTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    BringUpServices();
    RegisterPanelDoubles();
    GameSceneHooks::PlayInterstitialAds = [](std::function<void(bool)> cb, const std::string&, bool) {
      if (cb) cb(true);
    };
  }
  void TearDown() override { UnregisterPanelDoubles(); }
};

TEST_F(LevelCounterTest, WinningTheLastLevelNumberKeepsIt) {
  ArchiveDataHelper::SetGameLevelId(INT32_MAX);
  ArchiveDataHelper::SetSettleLeftLevels(3);
  StoreOnePourLevel();
  LoadGame();
  Pour(1, 0);
  ASSERT_TRUE(StepUntil([] { return GM()->IsWin; }, 2));
  EXPECT_EQ(ArchiveDataHelper::GameLevelId(), INT32_MAX);
  RestartApp();
  EXPECT_EQ(ArchiveDataHelper::GameLevelId(), INT32_MAX);
  EXPECT_FALSE(GM()->IsWin) << "the level after it is playable";
}

}  // namespace
