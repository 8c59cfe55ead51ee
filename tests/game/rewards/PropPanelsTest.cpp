// The buy-prop and replay panels, opened from the prop buttons as a player opens them.
#include "UIElements/PropButton.h"
#include "game/rewards/RewardsFixture.h"

namespace {

// Drives the prop panels on a loaded game scene and checks what each choice does to coins, prop
// counts, toasts and ad requests. Opening a panel means finding its button by prop type, tapping
// it and stepping 0.4 s before asking for the panel. The fixture answers an ad inside the request
// itself, from adSucceeds, so that flag has to be set before the tap. Refused requests are
// recorded in rewardedAds as well, so the indices count attempts and not grants.
class PropPanelsTest : public RewardsFixture {
 protected:
  void SetUp() override {
    // The base registers the panel templates and installs the ad hooks, so it runs before the
    // scene is loaded.
    RewardsFixture::SetUp();
    LoadGameWithTargets();
  }
  // Returns the first live button of the type, skipping empty refs, or null when there is none.
  PropButton* Button(PropType type) {
    for (auto& ref : GM()->gamePanel->propButtons)
      if (PropButton* b = ref.get(); b && b->propType == type) return b;
    return nullptr;
  }
  // A missing button is reported with EXPECT and a null return, because the ASSERT macros need a
  // void function. Panel also gives null when the panel is not showing, so callers assert the
  // result before using it.
  BuyPropPanel* OpenBuy(PropType type) {
    PropButton* b = Button(type);
    EXPECT_TRUE(b);
    if (!b) return nullptr;
    TapNode(b->node());
    StepSeconds(0.4f);
    return Panel<BuyPropPanel>(PanelName::BuyPropPanel);
  }
};

TEST_F(PropPanelsTest, BuyPanelShowsTheConfiguredProp) {
  const PropItemConfig* config = PropConfig::GetPropConfig(PropType::Hint);
  ASSERT_TRUE(config);
  BuyPropPanel* panel = OpenBuy(PropType::Hint);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->mPropType, PropType::Hint);
  EXPECT_EQ(panel->title->text(), "Add " + config->propName);
  EXPECT_EQ(panel->coinCost->text(), std::to_string(config->coinPrice));
  EXPECT_EQ(panel->getAmountTxt->text(), "+" + std::to_string(config->getAmount));
  EXPECT_EQ(panel->desc->text(), config->propDesc);
  EXPECT_TRUE(panel->icon->sprite()) << "the prop's icon";
  Screenshot("rewards_buy_prop_panel");
}

TEST_F(PropPanelsTest, CoinPurchaseNeedsThePrice) {
  const PropItemConfig* config = PropConfig::GetPropConfig(PropType::Undo);
  ASSERT_TRUE(config);
  // With a price of 0 the balance set below would be -1 and the refusal would prove nothing.
  ASSERT_GT(config->coinPrice, 0);
  const int32_t owned = ArchiveDataHelper::GetPropCount(PropType::Undo);
  // One coin short is the closest balance that must still be refused.
  ArchiveDataHelper::SetCoin(config->coinPrice - 1);
  BuyPropPanel* panel = OpenBuy(PropType::Hint);
  ASSERT_TRUE(panel);
  // The same panel sells any prop; reopen it for Undo through the manager.
  PanelComponent::HidePanel(PanelName::BuyPropPanel);
  StepSeconds(0.3f);
  panel = PanelComponent::ShowPanel<BuyPropPanel>(PanelName::BuyPropPanel, PropType::Undo);
  StepSeconds(0.4f);
  Tap(panel->coinBuyBtn.get());
  EXPECT_TRUE(ToastShown("Not enough coins!"));
  EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::BuyPropPanel));
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::Undo), owned);
  EXPECT_EQ(ArchiveDataHelper::Coin(), config->coinPrice - 1);

  // The refused attempt left the panel open, so the same button is tapped again. The 5 coins over
  // the price must be exactly what remains, which shows that the price was taken once.
  ArchiveDataHelper::SetCoin(config->coinPrice + 5);
  Tap(panel->coinBuyBtn.get());
  EXPECT_EQ(ArchiveDataHelper::Coin(), 5);
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::Undo), owned + config->getAmount);
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::BuyPropPanel));
  EXPECT_TRUE(rewardedAds.empty());
}

TEST_F(PropPanelsTest, AdPurchaseAddsTheAmountAndFloatsItOverTheButton) {
  const PropItemConfig* config = PropConfig::GetPropConfig(PropType::Hint);
  const int32_t owned = ArchiveDataHelper::GetPropCount(PropType::Hint);
  const int32_t coins = ArchiveDataHelper::Coin();
  BuyPropPanel* panel = OpenBuy(PropType::Hint);
  ASSERT_TRUE(panel);

  // First the refusal: the panel stays open and nothing is granted, so the second tap needs no
  // reopening.
  adSucceeds = false;
  Tap(panel->adBuyBtn.get());
  EXPECT_TRUE(ToastShown("Ad is not ready or available now"));
  EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::BuyPropPanel));
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::Hint), owned);

  adSucceeds = true;
  Tap(panel->adBuyBtn.get());
  // Entry 0 is the refused request and entry 1 the granted one.
  ASSERT_EQ(rewardedAds.size(), 2u);
  EXPECT_EQ(rewardedAds[1], "购买道具" + config->propName);
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::Hint), owned + config->getAmount);
  EXPECT_EQ(ArchiveDataHelper::Coin(), coins);
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::BuyPropPanel));
  Step(2);  // the change event reaches the buttons
  ASSERT_TRUE(AmountFlyer::instance);
  ASSERT_EQ(AmountFlyer::instance->activeItems.size(), 1u) << "one floating amount, at the Hint button only";
  eng::Node* amount = AmountFlyer::instance->activeItems[0].get();
  EXPECT_EQ(amount->GetComponentInChildren<eng::Text>()->text(), "+" + std::to_string(config->getAmount));
  const eng::Vec2 hint = Button(PropType::Hint)->rect().position();
  EXPECT_NEAR(amount->rect().position().x, hint.x, 1);
  // It starts 100 above the button and rises 50 from there.
  EXPECT_GE(amount->rect().position().y, hint.y + AmountFlyer::kStartHeight - 1);
  // With the heights of 100 and 50, the two checks accept 99 to 151 above the button, so the
  // amount may be at any point of its rise.
  EXPECT_LE(amount->rect().position().y, hint.y + AmountFlyer::kStartHeight + AmountFlyer::kRiseHeight + 1);
}

TEST_F(PropPanelsTest, ReplayAsksAndRestartsAfterAnAd) {
  PropButton* replay = Button(PropType::Replay);
  ASSERT_TRUE(replay);
  const int32_t owned = ArchiveDataHelper::GetPropCount(PropType::Replay);
  TapNode(replay->node());
  StepSeconds(0.4f);
  auto* panel = Panel<ReStartPanel>(PanelName::ReStartPanel);
  ASSERT_TRUE(panel);
  Screenshot("rewards_restart_panel");
  // Declining closes the panel without requesting an ad, which is why the later count of two
  // covers only the two taps on yes.
  Tap(panel->noBtn.get());
  StepSeconds(0.3f);
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::ReStartPanel));
  EXPECT_TRUE(rewardedAds.empty());

  TapNode(replay->node());
  StepSeconds(0.4f);
  adSucceeds = false;
  Tap(panel->yesBtn.get());
  EXPECT_TRUE(ToastShown("Ad is not ready or available now"));
  EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::ReStartPanel));

  // Kept only to compare addresses and never dereferenced, since the restart puts another manager
  // in its place.
  GameManager* before = GM();
  adSucceeds = true;
  Tap(panel->yesBtn.get());
  ASSERT_EQ(rewardedAds.size(), 2u);
  EXPECT_EQ(rewardedAds[1], "重玩关卡");
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::ReStartPanel));
  // GM() can be null between the two scenes, so the wait needs both a manager and a different one.
  EXPECT_TRUE(StepUntil([before] { return GM() && GM() != before; }, 3)) << "the level restarts";
  EXPECT_EQ(ArchiveDataHelper::GetPropCount(PropType::Replay), owned) << "a replay costs an ad, not a prop";
}

}  // namespace
