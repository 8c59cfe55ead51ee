// What a level pays and how it ends: the rising tube rewards, the chip tube's panel, the
// settlement of levels 1, 2, 3 and later ones, and the load of the next level.
#include <set>

#include "Datas/PanelParams/GetChipsParams.h"
#include "PanelDoubles.h"
#include "support/GameSceneFixture.h"

namespace {

// Plays short prepared levels by pouring balls and checks the chips, coins, panels, ads and level
// id that follow. Panel doubles stand in for the real panels and record how often each was entered
// and with what parameter, while the ad hook records each request and answers at once. A test
// stores its layout and level id before LoadGame, since the level is built from them. The move to
// a next level shows as a change of the GM() pointer, so tests keep the old pointer to compare
// with.
class RewardAndSettlementTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    BringUpServices();
    RegisterPanelDoubles();
    // The lambda reads adSucceeds at the time of the call, so a test can still change the answer
    // after SetUp.
    GameSceneHooks::PlayInterstitialAds = [this](std::function<void(bool)> cb, const std::string& desc, bool adBreak) {
      interstitials.push_back(desc);
      EXPECT_FALSE(adBreak);
      if (cb) cb(adSucceeds);
    };
  }
  void TearDown() override { UnregisterPanelDoubles(); }

  std::vector<std::string> interstitials;
  bool adSucceeds = true;
};

TEST_F(RewardAndSettlementTest, OrdinaryTubesOfAFiveColourLevelPayTheRisingReward) {
  // The amounts expected below hold only for a base reward of 10.
  ASSERT_EQ(JsonConfigHelper::BaseChipRewardCount(), 10);
  // The last number of a tube is its top ball: tube 6 gives up 0, then 1, then 2, which fixes the
  // order of the pours.
  StoreLayout({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {4, 3}, {2, 1, 0}}, 5);
  ArchiveDataHelper::SetGameLevelId(9);
  LoadGame();
  const std::pair<int, int> pours[] = {{6, 0}, {6, 1}, {6, 2}, {5, 3}, {5, 4}};
  // Each tube pays more than the one before, but by shrinking steps: 15, 13, 9 and 3.
  const int32_t expected[] = {10, 25, 38, 47, 50};
  for (int k = 0; k < 5; ++k) {
    const int32_t before = ArchiveDataHelper::Chip();
    Pour(pours[k].first, pours[k].second);
    EXPECT_EQ(ArchiveDataHelper::Chip() - before, expected[k]) << "tube " << k;
    EXPECT_EQ(GM()->rewardCount, expected[k]);
    // The fifth pour completes the board, so the counter is compared only while the level is still
    // being played.
    if (k < 4) {
      EXPECT_EQ(ArchiveDataHelper::ChipRewardTimes(), k + 1);
    }
  }
}

TEST_F(RewardAndSettlementTest, ChipTubeSortedLastSettlesOnlyAfterItsPanelIsClaimed) {
  StoreLayout({{0, 0, 0}, {0}, {100, 100, 100}, {100}}, 1);
  ArchiveDataHelper::SetGameLevelId(9);
  LoadGame();
  Pour(1, 0);
  StepSeconds(1.5f);
  // Read after the ordinary tube has paid, so any later difference comes from the chip tube.
  const int32_t chips = ArchiveDataHelper::Chip();
  Pour(3, 2);
  // The panel waits until the pour is over: the source back upright in its slot, the chip tube
  // corked. Until it opens the board takes no tap.
  EXPECT_EQ(RecordingPanel::enters["GetChipsPanel"], 0) << "opened under the tilted source";
  EXPECT_FALSE(GM()->Interactable());
  ASSERT_TRUE(StepUntil([] { return RecordingPanel::enters["GetChipsPanel"] == 1; }, 2));
  EXPECT_FLOAT_EQ(TubeAt(3)->node()->rect().localRotation(), 0);
  EXPECT_FLOAT_EQ(TubeAt(3)->node()->rect().localPosition().x, 0);
  EXPECT_FLOAT_EQ(TubeAt(3)->node()->rect().localPosition().y, 0);
  EXPECT_TRUE(TubeAt(2)->Cork()->activeSelf());
  ASSERT_EQ(RecordingPanel::enters["GetChipsPanel"], 1);
  // The pointer form of any_cast gives null for another type, which the assertion then catches.
  // The result points into the recorded entry, not to a copy.
  auto* params = std::any_cast<GetChipsParams>(&RecordingPanel::lastParam["GetChipsPanel"]);
  ASSERT_TRUE(params);
  EXPECT_EQ(params->baseChipCount, GM()->rewardCount);
  EXPECT_GE(params->baseChipCount, 30);
  EXPECT_LE(params->baseChipCount, 80);
  StepSeconds(5);
  EXPECT_FALSE(GM()->IsWin);
  EXPECT_EQ(ArchiveDataHelper::Chip(), chips);
  // The player claims eight times the chips.
  const int32_t base = params->baseChipCount;
  auto claim = params->claimCallback;
  PanelComponent::HidePanel(PanelName::GetChipsPanel);
  // The first argument is the total already multiplied: with a base of 30 it is 240, and 240 is
  // credited, not 240 times 8.
  claim(base * 8, 8);
  EXPECT_EQ(ArchiveDataHelper::Chip(), chips + base * 8);
  EXPECT_TRUE(StepUntil([] { return GM()->IsWin; }, 2));
  EXPECT_TRUE(TubeAt(2)->Cork()->activeSelf());
}

struct SettleCase {
  int level;
  int settleLeftBefore;
  bool bravo;
  bool interstitial;
  bool victory;
  // A set, because the count after a victory panel may be either of two values.
  std::set<int> settleLeftAfter;
};

TEST_F(RewardAndSettlementTest, EachWonLevelEndsWithItsBannerAdOrVictoryPanel) {
  // Level 4 starts with 2 left, drops to 1 and ends with banner and ad. Level 5 starts with that
  // 1, so it brings the victory panel and a new count of 2 or 3.
  const SettleCase cases[] = {
      {1, 0, true, false, false, {0}},
      {2, 0, true, true, false, {0}},
      {3, 0, false, false, true, {0}},
      {4, 2, true, true, false, {1}},
      {5, 1, false, false, true, {2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    interstitials.clear();
    // The counts are static and would otherwise carry over from the previous case.
    RecordingPanel::enters.clear();
    ArchiveDataHelper::ClearLevelRevertData();
    ArchiveDataHelper::SetGameLevelId(c.level);
    ArchiveDataHelper::SetSettleLeftLevels(c.settleLeftBefore);
    StoreOnePourLevel();
    LoadGame();
    GameManager* gm = GM();
    Pour(1, 0);
    bool sawBravo = false;
    // GM() is compared before gm is used, because gm must not be followed once the next level has
    // replaced it. The banner is sampled before each step for the same reason.
    for (int i = 0; i < 60 * 4 && GM() == gm; ++i) {
      if (gm->gamePanel->bravo->activeSelf()) sawBravo = true;
      if (RecordingPanel::enters["VictoryPanel"] > 0) break;
      Step();
    }
    EXPECT_EQ(ArchiveDataHelper::GameLevelId(), c.level + 1);
    EXPECT_EQ(sawBravo, c.bravo);
    // Comparing the whole list also fails on a second ad in the same level.
    EXPECT_EQ(interstitials, c.interstitial ? std::vector<std::string>{"通关后插屏"} : std::vector<std::string>{});
    EXPECT_EQ(RecordingPanel::enters["VictoryPanel"], c.victory ? 1 : 0);
    EXPECT_TRUE(c.settleLeftAfter.count(ArchiveDataHelper::SettleLeftLevels())) << ArchiveDataHelper::SettleLeftLevels();
    if (c.victory) {
      // The victory panel pays its own rewards and moves on; the level waits for it.
      StepSeconds(2);
      EXPECT_EQ(GM(), gm);
      PanelComponent::HidePanel(PanelName::VictoryPanel);
    } else {
      // The extra rewards fly and the next level loads with a new layout.
      EXPECT_NE(GM(), gm);
      ASSERT_TRUE(GM());
      EXPECT_FALSE(GM()->IsWin);
      EXPECT_FALSE(ArchiveDataHelper::GameLevelRevertData());
    }
  }
}

TEST_F(RewardAndSettlementTest, ExtraRewardsAreCreditedAndAFailedInterstitialStillMovesOn) {
  adSucceeds = false;
  ArchiveDataHelper::SetGameLevelId(2);
  StoreOnePourLevel();
  LoadGame();
  GameManager* gm = GM();
  const int32_t coins = ArchiveDataHelper::Coin();
  Pour(1, 0);
  bool toast = false;
  // The toast is latched on each step, since it may be gone by the time the next level has loaded.
  ASSERT_TRUE(StepUntil(
      [&] {
        toast = toast || ToastShowing("Ad is not ready or available now");
        return GM() != gm;
      },
      5));
  EXPECT_TRUE(toast);
  EXPECT_GE(ArchiveDataHelper::Coin() - coins, 20);
  EXPECT_LE(ArchiveDataHelper::Coin() - coins, 50);
  EXPECT_EQ(ArchiveDataHelper::GameLevelId(), 3);
}

TEST_F(RewardAndSettlementTest, LevelWhoseTubesPaidNothingStillMovesOn) {
  // A configuration that pays nothing: the level ends without any reward flight.
  ArchiveDataHelper::SetGameLevelId(1);
  StoreLayout({{0, 0, 0}, {0}}, 1);
  LoadGame();
  GameManager* gm = GM();
  auto layout = ArchiveDataHelper::PresetLevelData();
  // Changed after LoadGame, so the board itself is still built from a layout with one colour.
  layout->ColorCount = 0;  // no tube reward can be computed: 0 chips
  Pour(1, 0);
  EXPECT_EQ(gm->rewardFlightsStarted, 0);
  // A null GM() does not count as the next level.
  EXPECT_TRUE(StepUntil([&] { return GM() != gm && GM() != nullptr; }, 6));
}

TEST_F(RewardAndSettlementTest, QuitAfterTheWinStartsTheNextLevel) {
  ArchiveDataHelper::SetGameLevelId(6);
  ArchiveDataHelper::SetSettleLeftLevels(3);
  StoreOnePourLevel();
  LoadGame();
  Pour(1, 0);
  // Stops as soon as the win is set, so the restart comes before the settlement has run its
  // course. The level id must therefore already have advanced.
  ASSERT_TRUE(StepUntil([] { return GM()->IsWin; }, 2));
  RestartApp();
  EXPECT_EQ(ArchiveDataHelper::GameLevelId(), 7);
  EXPECT_NE(BoardBalls(), (std::vector<std::vector<int32_t>>{{0, 0, 0}, {0}}));
  EXPECT_FALSE(GM()->IsWin);
}

}  // namespace
