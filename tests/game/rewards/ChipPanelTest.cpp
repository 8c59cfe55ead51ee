// The chip reward panel, opened as a sorted chip tube opens it, and met as a player.
#include "game/rewards/RewardsFixture.h"

namespace {

struct Claim {
  int32_t count = -1, factor = -1;
  int calls = 0;
};

class ChipPanelTest : public RewardsFixture {
 protected:
  GetChipsPanel* Open(int32_t base, Claim* claim) {
    GetChipsParams params;
    params.baseChipCount = base;
    params.claimCallback = [claim](int32_t count, int32_t factor) {
      claim->count = count;
      claim->factor = factor;
      ++claim->calls;
    };
    return PanelComponent::ShowPanel<GetChipsPanel>(PanelName::GetChipsPanel, params);
  }
  // Pop-in, button, multiplier count, the 2 s wait and the close button's pop.
  void WaitForCloseButton() { StepSeconds(3.6f); }
  // Kept by the fixture: a panel left open calls back when the world goes down.
  Claim claim, a, b;
};

TEST_F(ChipPanelTest, ShowsTheBaseAndCountsTheMultiplierUp) {
  GetChipsPanel* panel = Open(20, &claim);
  ASSERT_TRUE(panel);
  EXPECT_TRUE(BaseComponent::IsGamePaused());
  EXPECT_EQ(panel->baseChipCountTxt->text(), "+20");
  ASSERT_GE(panel->randomFactor, 7);
  ASSERT_LE(panel->randomFactor, 10);
  EXPECT_EQ(panel->factorText->text(), "×1") << "the badge counts up from 1, in the same form throughout";
  EXPECT_FLOAT_EQ(panel->doubleClaimBtn->node()->rect().localScale().x, 0);
  StepSeconds(0.9f);  // pop-in and the button's pop: the count is under way
  EXPECT_NEAR(panel->doubleClaimBtn->node()->rect().localScale().x, 1, 1e-3);
  StepSeconds(0.6f);
  EXPECT_EQ(panel->factorText->text(), "×" + std::to_string(panel->randomFactor));
  EXPECT_NEAR(panel->factorText->node()->rect().localScale().x, 1, 1e-3) << "the pulse has settled";
  EXPECT_EQ(claim.calls, 0);
}

TEST_F(ChipPanelTest, FirstPanelHasNoCloseAndDoublesWithoutAnAd) {
  ASSERT_TRUE(ArchiveDataHelper::FirstGetChips());
  GetChipsPanel* panel = Open(20, &claim);
  WaitForCloseButton();
  EXPECT_FALSE(panel->m_CloseBtn->node()->activeSelf());
  EXPECT_FALSE(panel->adIcon->activeSelf());
  Tap(panel->doubleClaimBtn.get());
  StepSeconds(0.5f);
  EXPECT_TRUE(rewardedAds.empty());
  EXPECT_EQ(claim.calls, 1);
  EXPECT_EQ(claim.factor, panel->randomFactor);
  EXPECT_EQ(claim.count, 20 * panel->randomFactor);
  EXPECT_FALSE(ArchiveDataHelper::FirstGetChips());
  EXPECT_FALSE(BaseComponent::IsGamePaused());
}

struct LaterCase {
  const char* name;
  bool doubleClaim;
  bool adOk;
  bool claimed;  // the panel closed and called back
  bool multiplied;
};

class ChipPanelLaterTest : public ChipPanelTest, public ::testing::WithParamInterface<LaterCase> {};

TEST_P(ChipPanelLaterTest, LaterPanelsNeedAnAdToMultiply) {
  const LaterCase& c = GetParam();
  ArchiveDataHelper::SetFirstGetChips(false);
  adSucceeds = c.adOk;
  GetChipsPanel* panel = Open(20, &claim);
  WaitForCloseButton();
  EXPECT_TRUE(panel->m_CloseBtn->node()->activeSelf());
  EXPECT_TRUE(panel->adIcon->activeSelf());
  EXPECT_NEAR(panel->m_CloseBtn->node()->rect().localScale().x, 1, 1e-3);
  Tap(c.doubleClaim ? panel->doubleClaimBtn.get() : panel->m_CloseBtn.get());
  StepSeconds(0.5f);
  if (c.doubleClaim) {
    ASSERT_EQ(rewardedAds.size(), 1u);
    EXPECT_EQ(rewardedAds[0], "翻倍领取筹码");
  } else {
    EXPECT_TRUE(rewardedAds.empty());
    // Half of the closes show an interstitial first; the plain amount is paid either way.
    for (const auto& d : interstitials) EXPECT_EQ(d, "单倍领取筹码");
  }
  EXPECT_EQ(claim.calls, c.claimed ? 1 : 0);
  EXPECT_EQ(PanelComponent::IsPanelShowing(PanelName::GetChipsPanel), !c.claimed);
  if (c.claimed) {
    EXPECT_EQ(claim.factor, c.multiplied ? panel->randomFactor : 1);
    EXPECT_EQ(claim.count, 20 * claim.factor);
    EXPECT_FALSE(panel->rewardEffect->activeSelf());
  } else {
    EXPECT_TRUE(ToastShown("Ad is not ready or available now"));
    // The player may still close it for the plain amount.
    adSucceeds = true;
    Tap(panel->m_CloseBtn.get());
    StepSeconds(0.5f);
    EXPECT_EQ(claim.calls, 1);
    EXPECT_EQ(claim.count, 20);
    EXPECT_EQ(claim.factor, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Claims, ChipPanelLaterTest,
                         ::testing::Values(LaterCase{"DoubleWithAd", true, true, true, true},
                                           LaterCase{"DoubleAdNotReady", true, false, false, false},
                                           LaterCase{"Close", false, true, true, false},
                                           LaterCase{"CloseInterstitialFails", false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first panel of a save hides its close button; the next one shows it again. A first panel
// claimed before its (hidden) close button would have popped in leaves that button at scale 0:
// the next panel's close still squashes and bounces back when tapped and closes the panel for the
// plain amount, instead of shrinking out of reach.
TEST_F(ChipPanelTest, TheCloseButtonAfterAFirstPanelClaimedEarlyStaysAndCloses) {
  ArchiveDataHelper::SetFirstGetChips(true);
  GetChipsPanel* panel = Open(10, &a);
  StepSeconds(1.0f);  // the claim button is in; the close button's turn has not come
  EXPECT_FALSE(panel->m_CloseBtn->node()->activeSelf());
  Tap(panel->doubleClaimBtn.get());
  StepSeconds(0.5f);
  ASSERT_EQ(a.calls, 1);
  adSucceeds = false;  // an interstitial that fails still pays the plain amount
  Open(30, &b);
  WaitForCloseButton();
  eng::Node* close = panel->m_CloseBtn->node();
  ASSERT_TRUE(close->activeSelf());
  eng::Input::InjectPress(close->rect().position());
  StepSeconds(0.1f);
  EXPECT_GT(close->rect().localScale().x, 0.5f) << "a pressed close button squashes, it does not vanish";
  eng::Input::InjectRelease(close->rect().position());
  StepSeconds(0.5f);
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(b.count, 30);
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::GetChipsPanel));
}

TEST_F(ChipPanelTest, EveryOpeningCallsBackExactlyOnce) {
  ArchiveDataHelper::SetFirstGetChips(false);
  GetChipsPanel* panel = Open(10, &a);
  WaitForCloseButton();
  Tap(panel->m_CloseBtn.get());
  Tap(panel->m_CloseBtn.get());  // a second tap during the pop-out changes nothing
  StepSeconds(0.5f);
  EXPECT_EQ(a.calls, 1);
  Open(30, &b);
  WaitForCloseButton();
  Tap(panel->m_CloseBtn.get());
  StepSeconds(0.5f);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(b.count, 30);
}

TEST_F(ChipPanelTest, ChipTubeSortedLastSettlesOnlyAfterTheClaim) {
  StoreLayout({{100, 100, 100}, {100}, {}}, 1);
  LoadGameWithTargets();
  const int32_t chips = ArchiveDataHelper::Chip();
  Pour(1, 0);
  ASSERT_TRUE(StepUntil([] { return PanelComponent::IsPanelShowing(PanelName::GetChipsPanel); }, 3));
  StepSeconds(4);
  EXPECT_FALSE(GM()->IsWin) << "the level waits for the chip panel";
  EXPECT_EQ(ArchiveDataHelper::GameLevelId(), 1);
  Screenshot("rewards_chip_panel");
  auto* panel = Panel<GetChipsPanel>(PanelName::GetChipsPanel);
  ASSERT_TRUE(panel);
  const int32_t base = panel->baseChipCount;
  const int32_t factor = panel->randomFactor;
  Tap(panel->doubleClaimBtn.get());
  ASSERT_TRUE(StepUntil([] { return GM()->IsWin; }, 5));
  EXPECT_EQ(ArchiveDataHelper::GameLevelId(), 2);
  EXPECT_EQ(ArchiveDataHelper::Chip(), chips + base * factor);
  ASSERT_TRUE(StepUntil([this] { return flyEvents.size() >= 10u; }, 5)) << "the chips flew to the counter";
  EXPECT_EQ(FlyTotal(CurrencyType::Chip), (base * factor / 10) * 10);
}

// A sorted chip tube opens the panel; the player taps the multiplied claim at different moments of
// the badge's count. What the badge reads when the claim is made is what the chips grow by.
TEST_F(ChipPanelTest, TheBadgeReadsTheMultiplierThatIsPaid) {
  for (float tapAfter : {0.75f, 0.9f, 1.05f, 1.3f, 3.0f}) {
    SCOPED_TRACE(tapAfter);
    ArchiveDataHelper::ClearLevelRevertData();  // each pour is saved: start every round from the layout
    StoreLayout({{100, 100, 100}, {100}, {0, 1}, {1, 0}, {}}, 2);
    LoadGameWithTargets();
    const int32_t chips = ArchiveDataHelper::Chip();
    Pour(1, 0);
    ASSERT_TRUE(StepUntil([] { return PanelComponent::IsPanelShowing(PanelName::GetChipsPanel); }, 3));
    auto* panel = Panel<GetChipsPanel>(PanelName::GetChipsPanel);
    ASSERT_TRUE(panel);
    for (int frame = 0; frame < static_cast<int>(tapAfter * 60); ++frame) {
      Step();
      EXPECT_EQ(panel->factorText->text().rfind("×", 0), 0u) << "one form throughout: " << panel->factorText->text();
    }
    const int32_t base = panel->baseChipCount;
    Tap(panel->doubleClaimBtn.get());
    const std::string badge = panel->factorText->text();
    if (tapAfter < 0.8f) Screenshot("rewards_chip_badge_at_claim");
    ASSERT_TRUE(StepUntil([] { return !PanelComponent::IsPanelShowing(PanelName::GetChipsPanel); }, 3));
    StepSeconds(0.5f);
    ASSERT_EQ(badge.rfind("×", 0), 0u);
    const int32_t shown = std::stoi(badge.substr(std::string("×").size()));
    EXPECT_EQ(ArchiveDataHelper::Chip() - chips, base * shown) << "badge " << badge;
    ArchiveDataHelper::SetFirstGetChips(true);  // every round claims without an ad
  }
}

}  // namespace
