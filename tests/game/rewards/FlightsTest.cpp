// The reward flights: the tube-reward flight, the extra-reward flights and the floating amount.
#include "game/rewards/RewardsFixture.h"

namespace {

// Steps the reward animations on a manual clock and checks what the player sees against the
// currency events sent as icons land. Flights look up their destination in a static table of
// targets, send one event per icon and then run a callback. The tube flight receives an amount
// that is already multiplied, while the extra flight receives the base and multiplies it. SetUp
// lets flights begun by loading the level finish and then empties the event list, so each test
// counts its own events alone.
class FlightsTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    LoadGameWithTargets();
    // Loading may or may not start flights, so either condition ends the wait, within one second.
    StepUntil([] { return GM()->flyRewardComplete || GM()->rewardFlightsStarted == 0; }, 1);
    flyEvents.clear();
  }
  static int ActiveIcons(eng::Node* flight) {
    eng::Node* icons = flight ? flight->Find("Icons") : nullptr;
    int n = 0;
    // Pooled flights keep their spare icons as inactive children, so only active ones are counted.
    // A null flight or one without "Icons" gives 0.
    for (int i = 0; icons && i < icons->childCount(); ++i) n += icons->child(i)->activeSelf() ? 1 : 0;
    return n;
  }
};

struct TubeFlightCase {
  // The count already includes the factor, which here decides the number of icons: 5 for factor 1
  // and 10 for the larger ones tested.
  int32_t count, factor;
  int icons;
  // Integer division of count by icons: 47 / 5 = 9, 160 / 10 = 16 and 3 / 10 = 0. The remainder is
  // not carried by the events.
  int32_t share;
};

class TubeFlightTest : public FlightsTest, public ::testing::WithParamInterface<TubeFlightCase> {};

TEST_P(TubeFlightTest, IconsArriveOneByOneWithTheirShare) {
  const TubeFlightCase& c = GetParam();
  int done = 0;
  RewardFlyer::FlyReward(CurrencyType::Chip, c.count, c.factor, {540, 700, 0}, [&done] { ++done; });
  ASSERT_EQ(RewardFlyer::instance->activeItems.size(), 1u);
  // The raw pointer stays usable after the flight ends because the node is switched off and
  // pooled, not destroyed.
  eng::Node* flight = RewardFlyer::instance->activeItems[0].get();
  auto* label = flight->GetComponentInChildren<eng::Text>();
  EXPECT_EQ(label->text(), "+" + std::to_string(c.count));
  EXPECT_TRUE(ColorNear(label->color(), eng::Color::FromRgb(0x00FF00)));
  EXPECT_EQ(ActiveIcons(flight), c.icons);
  StepSeconds(0.45f);
  EXPECT_GT(flight->rect().position().y, 700 + RewardFlyer::kRiseHeight * 0.7f) << "the label rises";
  EXPECT_TRUE(flyEvents.empty());
  StepSeconds(0.25f);
  if (c.factor != 1) Screenshot("rewards_flight_midway");
  StepSeconds(0.2f);
  // About 0.9 s have passed since the start, with icons still on their way.
  EXPECT_FALSE(GM()->flyRewardComplete) << "the level waits while icons fly";
  StepSeconds(1.2f);
  EXPECT_EQ(done, 1);
  ASSERT_EQ(static_cast<int>(flyEvents.size()), c.icons);
  for (const auto& e : flyEvents) {
    EXPECT_EQ(e.currencyType, CurrencyType::Chip);
    EXPECT_EQ(e.addValue, c.share);
  }
  EXPECT_TRUE(GM()->flyRewardComplete);
  EXPECT_FALSE(flight->activeSelf()) << "back in the pool";
}

INSTANTIATE_TEST_SUITE_P(Shares, TubeFlightTest,
                         ::testing::Values(TubeFlightCase{47, 1, 5, 9}, TubeFlightCase{160, 8, 10, 16},
                                           TubeFlightCase{3, 7, 10, 0}));

TEST_F(FlightsTest, TubeFlightWithoutATargetFliesNothing) {
  RewardFlyer::flyTargetPosDict.clear();
  eng::LogCapture log;
  int done = 0;
  RewardFlyer::FlyReward(CurrencyType::Coin, 10, 1, {540, 900, 0}, [&done] { ++done; });
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "未初始化instance或目标位置"));
  StepSeconds(2);
  // Without a target the callback is dropped as well, so callers cannot count on it after this
  // error.
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(flyEvents.empty());
}

TEST_F(FlightsTest, FirstRegisteredTargetStays) {
  eng::Node* other = MakeRect("Other", {10, 10}, {0, 0}, Root());
  RewardFlyer::SetFlyTargetPos(CurrencyType::Coin, other);
  // The second registration for the same currency is ignored, and the target set while loading the
  // game stays.
  EXPECT_EQ(RewardFlyer::GetFlyTargetPos(CurrencyType::Coin), coinTarget);
}

TEST_F(FlightsTest, ExtraFlightPausesCountsAndEndsWithItsCallback) {
  GamePanel* panel = GM()->gamePanel.get();
  int done = 0;
  panel->PlayGetExtraCoinsAnim(30, 8, {-200, 0, 0}, [&done] { ++done; });
  EXPECT_TRUE(BaseComponent::IsGamePaused());
  EXPECT_TRUE(panel->ExtraRewards->activeSelf());
  EXPECT_EQ(ActiveIcons(panel->FlyCoins.get()), 10);
  auto* amount = panel->FlyCoins->child(1)->GetComponent<eng::Text>();
  StepSeconds(0.6f);
  EXPECT_EQ(amount->text(), "+240") << "counts from 30 to 30 x 8";
  StepSeconds(0.7f);  // the last icon has landed (0.72 s start + 0.5 s)
  ASSERT_EQ(flyEvents.size(), 10u);
  // The total is 30 x 8 = 240, shared by 10 icons at 24 each.
  for (const auto& e : flyEvents) EXPECT_EQ(e.addValue, 24);
  EXPECT_EQ(done, 0) << "half a second after the last icon";
  // The clock is now at about 1.8 s, past the last landing at 1.22 s plus the half-second delay.
  StepSeconds(0.5f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(BaseComponent::IsGamePaused());
  EXPECT_FALSE(panel->ExtraRewards->activeSelf());
}

TEST_F(FlightsTest, PlainExtraFlightUsesFiveIcons) {
  GamePanel* panel = GM()->gamePanel.get();
  int done = 0;
  panel->PlayGetExtraChipsAnim(47, 1, {200, 0, 0}, [&done] { ++done; });
  EXPECT_EQ(ActiveIcons(panel->FlyChips.get()), 5);
  StepSeconds(3);
  EXPECT_EQ(done, 1);
  ASSERT_EQ(flyEvents.size(), 5u);
  for (const auto& e : flyEvents) {
    EXPECT_EQ(e.currencyType, CurrencyType::Chip);
    // 47 / 5 gives 9 per icon, so the events add up to 45.
    EXPECT_EQ(e.addValue, 9);
  }
}

TEST_F(FlightsTest, ExtraFlightWithoutATargetStops) {
  RewardFlyer::flyTargetPosDict.clear();
  eng::LogCapture log;
  int done = 0;
  GM()->gamePanel->PlayGetExtraCoinsAnim(30, 1, {-200, 0, 0}, [&done] { ++done; });
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "飘飞目标未注册"));
  StepSeconds(3);
  EXPECT_EQ(done, 0);
  // A flight that stops early must not leave the game paused, since no callback will come to
  // resume it.
  EXPECT_FALSE(BaseComponent::IsGamePaused());
}

TEST_F(FlightsTest, FloatingAmountRisesFadesAndReturns) {
  AmountFlyer::FlyAmount({540, 300, 0}, 0);
  EXPECT_TRUE(AmountFlyer::instance->activeItems.empty()) << "nothing for 0";
  AmountFlyer::FlyAmount({540, 300, 0}, 3);
  ASSERT_EQ(AmountFlyer::instance->activeItems.size(), 1u);
  eng::Node* item = AmountFlyer::instance->activeItems[0].get();
  EXPECT_EQ(item->GetComponentInChildren<eng::Text>()->text(), "+3");
  // The item starts 100 above the given point, at 300 + 100 = 400.
  EXPECT_NEAR(item->rect().position().y, 400, 1);
  StepSeconds(0.4f);
  // After 0.4 s it has climbed 50 more, to 450.
  EXPECT_NEAR(item->rect().position().y, 450, 1);
  StepSeconds(0.3f);
  // By 0.7 s the item is switched off and off the active list, ready for reuse.
  EXPECT_FALSE(item->activeSelf());
  EXPECT_TRUE(AmountFlyer::instance->activeItems.empty());
}

}  // namespace
