// Winning level 3 always ends with the victory panel: its values, its animation and its claims.
#include "BaseComponents/Setting/SettingComponent.h"
#include "game/rewards/RewardsFixture.h"

namespace {

// Each scene test here starts from WinLevelThree, which plays a real win so that the panel opens
// through the game's own path. The tests then step the clock themselves and compare the panel with
// its own public values, because the rewards and the factor vary within ranges.
class VictoryPanelTest : public RewardsFixture {
 protected:
  // Wins level 3 with one pour and waits for the panel's animation to end.
  VictoryPanel* WinLevelThree() {
    ArchiveDataHelper::SetGameLevelId(3);
    // The lone ball of tube 1 joins the three of the same colour in tube 0, so one pour completes
    // the level.
    StoreLayout({{0, 0, 0}, {0}, {}}, 1);
    LoadGameWithTargets();
    Pour(1, 0);
    // Returns as soon as the panel shows, so callers see it at the start of its animation and must
    // step on themselves. A null return means it did not show within 5 s.
    if (!StepUntil([] { return PanelComponent::IsPanelShowing(PanelName::VictoryPanel); }, 5)) return nullptr;
    return Panel<VictoryPanel>(PanelName::VictoryPanel);
  }
  static float Scale(eng::Node* n) { return n->rect().localScale().x; }
};

TEST_F(VictoryPanelTest, ShowsTheLevelsRewardsProgressAndFactor) {
  VictoryPanel* panel = WinLevelThree();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->curLv, 3);
  EXPECT_TRUE(BaseComponent::IsGamePaused());
  // Both ends of each range are allowed values.
  const auto coinRange = JsonConfigHelper::ExtraCoinRange();
  const auto chipRange = JsonConfigHelper::ExtraChipRange();
  EXPECT_GE(panel->extraCoinsCount, coinRange[0]);
  EXPECT_LE(panel->extraCoinsCount, coinRange[1]);
  EXPECT_GE(panel->extraChipsCount, chipRange[0]);
  EXPECT_LE(panel->extraChipsCount, chipRange[1]);
  EXPECT_GE(panel->factor, 7);
  EXPECT_LE(panel->factor, 10);
  EXPECT_EQ(panel->factorText->text(), "×" + std::to_string(panel->factor)) << "one form of the multiplier throughout";
  EXPECT_EQ(panel->nextUnlockTubeSkinLv, SkinConfigHelper::GetNextUnlockTubeSkinLv(3));
  // The display starts reset: nothing shown yet, the top low.
  EXPECT_FLOAT_EQ(Scale(panel->buttons.get()), 0);
  EXPECT_EQ(panel->coinText->text(), "+0");
  // The bar starts at the share reached one level earlier, so at level 3 it starts at 2 / next
  // when a skin is still ahead.
  EXPECT_FLOAT_EQ(panel->progress1->fillAmount(), VictoryPanel::ProgressStart(3, panel->nextUnlockTubeSkinLv));
  EXPECT_EQ(panel->progress3Txt->text(), VictoryPanel::ProgressText(3, panel->nextUnlockBallSkinLv));
  StepSeconds(1.2f);
  EXPECT_NEAR(panel->top->rect().localPosition().y, VictoryPanel::kTopStartY, 1) << "the top holds before it rises";
  EXPECT_NEAR(Scale(panel->top.get()), 1, 1e-3);
  StepSeconds(7.0f);
  EXPECT_NEAR(panel->top->rect().localPosition().y, VictoryPanel::kTopEndY, 1);
  EXPECT_EQ(panel->coinText->text(), "+" + std::to_string(panel->extraCoinsCount));
  EXPECT_EQ(panel->chipText->text(), "+" + std::to_string(panel->extraChipsCount));
  EXPECT_EQ(panel->factorText->text(), "×" + std::to_string(panel->factor));
  // The stored progress may exceed 1 once the level is past the unlock, while a full bar reads 1.
  EXPECT_NEAR(panel->progress1->fillAmount(), std::min(1.0f, panel->tubeSkinUnlockProgress), 1e-4);
  EXPECT_NEAR(panel->progress2->fillAmount(), std::min(1.0f, panel->wallpaperUnlockProgress), 1e-4);
  EXPECT_NEAR(panel->progress3->fillAmount(), std::min(1.0f, panel->ballSkinUnlockProgress), 1e-4);
  EXPECT_NEAR(Scale(panel->m_CloseBtn->node()), 1, 1e-3);
  Screenshot("rewards_victory_panel");
}

TEST_F(VictoryPanelTest, WithReducedMotionItsAmountsBarsAndMultiplierStandAtTheirValuesAtOnce) {
  // Set before the win, so that the setting already holds when the panel opens.
  SettingComponent::SetReduceMotion(true);
  VictoryPanel* panel = WinLevelThree();
  ASSERT_TRUE(panel);
  // The top's hold is a pause, not a motion; everything after it is there at once.
  StepSeconds(VictoryPanel::kTopHold + 0.5f);
  EXPECT_NEAR(panel->top->rect().localPosition().y, VictoryPanel::kTopEndY, 1);
  EXPECT_EQ(panel->coinText->text(), "+" + std::to_string(panel->extraCoinsCount));
  EXPECT_EQ(panel->chipText->text(), "+" + std::to_string(panel->extraChipsCount));
  EXPECT_EQ(panel->factorText->text(), "×" + std::to_string(panel->factor));
  EXPECT_NEAR(panel->progress3->fillAmount(), std::min(1.0f, panel->ballSkinUnlockProgress), 1e-4);
  EXPECT_NEAR(Scale(panel->buttons.get()), 1, 1e-3);
  SettingComponent::SetReduceMotion(false);
}

// The current level, the next unlock level, and the label and bar fills expected at the start and
// end of the animation.
struct ProgressCase {
  int32_t cur, next;
  const char* text;
  float start, end;
};

// These helpers are static and work on plain numbers, so no scene is needed. For level 5 of 10 the
// bar runs from (5 - 1) / 10 = 0.4 to 5 / 10 = 0.5. A next level of 0 must give a full bar rather
// than a division by zero.
TEST(VictoryProgress, TextAndBarOfEachSkinKind) {
  const ProgressCase cases[] = {
      {5, 10, "5/10", 0.4f, 0.5f},          // on the way to the next ball skin
      {10, 10, "10/10", 0.9f, 1.0f},        // the skin unlocks with this level
      {12, 10, "All Unlocked", 1.0f, 1.0f},  // every skin of the kind is below the level
      {3, 0, "All Unlocked", 1.0f, 1.0f},   // an empty table
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VictoryPanel::ProgressText(c.cur, c.next), c.text) << c.cur << "/" << c.next;
    EXPECT_NEAR(VictoryPanel::ProgressStart(c.cur, c.next), c.start, 1e-6) << c.cur << "/" << c.next;
    EXPECT_NEAR(std::min(1.0f, VictoryPanel::ProgressEnd(c.cur, c.next)), c.end, 1e-6) << c.cur << "/" << c.next;
  }
}

// One way to leave the panel. The toast and the payment are separate expectations: a failed
// interstitial shows the toast and still pays the plain amount.
struct ClaimCase {
  const char* name;
  bool adButton;
  bool adOk;
  bool multiplied;
  bool toast;
};

class VictoryClaimTest : public VictoryPanelTest, public ::testing::WithParamInterface<ClaimCase> {};

// Follows a claim from the tap through the ad, the balance and the flights to the next level. The
// balance is checked right after the tap, the flights once the new scene is up.
TEST_P(VictoryClaimTest, ClaimPaysFliesAndLoadsTheNextLevel) {
  const ClaimCase& c = GetParam();
  VictoryPanel* panel = WinLevelThree();
  ASSERT_TRUE(panel);
  StepSeconds(8.0f);
  StepUntil([] { return GM()->flyRewardComplete; }, 3);  // the tube's own chips have landed
  // Drops the events of the level's own chips, so that the totals at the end count the claim
  // alone.
  flyEvents.clear();
  // Balances, rewards and factor are copied before the tap, since the claim changes the balances
  // and the next level replaces the scene.
  const int32_t coins = ArchiveDataHelper::Coin(), chips = ArchiveDataHelper::Chip();
  const int32_t extraCoins = panel->extraCoinsCount, extraChips = panel->extraChipsCount, factor = panel->factor;
  // Kept for comparing addresses: a different GameManager means the next level has loaded.
  GameManager* before = GM();
  // Must be set before the tap, because the fixture's ad hooks read it and answer within the same
  // call.
  adSucceeds = c.adOk;
  Tap(c.adButton ? panel->adClaimBtn.get() : panel->m_CloseBtn.get());
  if (c.adButton) {
    ASSERT_EQ(rewardedAds.size(), 1u);
    EXPECT_EQ(rewardedAds[0], "结算翻倍奖励");
  } else {
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_EQ(interstitials[0], "结算单倍奖励");
  }
  EXPECT_EQ(ToastShown("Ad is not ready or available now"), c.toast);
  // A rewarded ad that fails pays nothing and leaves the panel open, so there is no flight or next
  // level to check.
  if (c.adButton && !c.adOk) {
    EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::VictoryPanel));
    EXPECT_EQ(ArchiveDataHelper::Coin(), coins);
    return;
  }
  const int32_t f = c.multiplied ? factor : 1;
  EXPECT_EQ(ArchiveDataHelper::Coin(), coins + f * extraCoins);
  EXPECT_EQ(ArchiveDataHelper::Chip(), chips + f * extraChips);
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::VictoryPanel));
  EXPECT_TRUE(GM()->gamePanel->ExtraRewards->activeSelf());
  StepSeconds(0.25f);
  EXPECT_TRUE(BaseComponent::IsGamePaused()) << "the flights hold the game";
  ASSERT_TRUE(StepUntil([before] { return GM() && GM() != before; }, 6)) << "the next level loads";
  EXPECT_EQ(ArchiveDataHelper::GameLevelId(), 4);
  // A multiplied claim flies in 10 equal shares, a plain one in 5, and integer division drops the
  // remainder. For example, 7 × 15 = 105 flies as 100, though the balance grows by the full 105.
  const int n = c.multiplied ? 10 : 5;
  EXPECT_EQ(FlyTotal(CurrencyType::Coin), (f * extraCoins / n) * n);
  EXPECT_EQ(FlyTotal(CurrencyType::Chip), (f * extraChips / n) * n);
}

// The case name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Claims, VictoryClaimTest,
                         ::testing::Values(ClaimCase{"AdClaim", true, true, true, false},
                                           ClaimCase{"AdNotReady", true, false, false, true},
                                           ClaimCase{"Close", false, true, false, false},
                                           ClaimCase{"CloseWithoutInterstitial", false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
