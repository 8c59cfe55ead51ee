// The ad manager over the real local ad network: the configured failures drive the retry delays,
// and a shown ad ends with its close button.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "engine/sdk/LocalAdOverlay.h"
#include "engine/ui/Button.h"

namespace {

class AdsLocalNetworkTest : public AdsFixture {
 protected:
  void Use(const std::string& text) {
    eng::SdkSettings s;
    std::string error;
    ASSERT_TRUE(s.Apply(text, error)) << error;
    net = std::make_shared<eng::LocalAdNetwork>(s);
    eng::AdMediationSdk::Install(net);
    StubTemplate("GuessBallPanel");
    attributionManager->InitAttribution();
    manager->InitAds();
  }
  // Game seconds until the network has taken `count` loads in all.
  double SecondsUntilLoads(int count) {
    double start = eng::Time::time();
    for (int i = 0; i < 60 * 80 && net->LoadCount() < count; ++i) Step(1);
    return eng::Time::time() - start;
  }
  std::shared_ptr<eng::LocalAdNetwork> net;
};

TEST_F(AdsLocalNetworkTest, ConfiguredLoadFailuresAreRetriedAndASuccessEndsTheRetries) {
  // Only the interstitial unit's loads fail: the rewarded unit's first load is the fifth answer.
  Use("start_delay=0,load_latency=0.5,fail_loads=4");
  EXPECT_NEAR(SecondsUntilLoads(2), 0.0, 0.05) << "one load of each kind at the start";
  // Both first loads fail (the first four answers fail); each kind then waits 2 s.
  EXPECT_NEAR(SecondsUntilLoads(4), 0.5 + 2, 0.05);
  // The second answers of both kinds fail too: 4 s each.
  EXPECT_NEAR(SecondsUntilLoads(6), 0.5 + 4, 0.05);
  Step(60);  // both third loads succeed
  EXPECT_TRUE(net->IsReady(eng::AdFormat::Interstitial, JsonConfigHelper::InterstitialAdUnitId()));
  EXPECT_TRUE(net->IsReady(eng::AdFormat::Rewarded, JsonConfigHelper::RewardedAdUnitId()));
  EXPECT_EQ(manager->interstAdRetryAttempt, 0);
  EXPECT_EQ(manager->rewardedAdRetryAttempt, 0);
}

TEST_F(AdsLocalNetworkTest, ANetworkThatRunsDryKeepsRetryingWithGrowingDelays) {
  Use("start_delay=0,load_latency=0,inventory=0");
  std::vector<double> gaps;
  SecondsUntilLoads(2);
  for (int n = 4; n <= 10; n += 2) gaps.push_back(SecondsUntilLoads(n));
  ASSERT_EQ(gaps.size(), 4u);
  EXPECT_NEAR(gaps[0], 2, 0.05);
  EXPECT_NEAR(gaps[1], 4, 0.05);
  EXPECT_NEAR(gaps[2], 8, 0.05);
  EXPECT_NEAR(gaps[3], 16, 0.05);
}

TEST_F(AdsLocalNetworkTest, ARewardedAdShownAndClosedReportsTrueAndPostsTheEvent) {
  Use("start_delay=0,load_latency=0.2,rewarded_seconds=2");
  Step(30);
  EventLog events;
  Watch(events);
  std::vector<bool> answers;
  AdsManager::PlayRewardedAds([&](bool ok) { answers.push_back(ok); }, "翻倍领取筹码");
  ASSERT_NE(net->ShowingAd(), nullptr);
  Step(2);
  EXPECT_TRUE(BaseComponent::IsGamePaused());
  Step(125);  // the countdown runs on real time while the game is paused
  ASSERT_TRUE(net->ShowingAd()->canClose());
  net->ShowingAd()->closeButton()->Press();
  Step(3);
  EXPECT_EQ(answers, std::vector<bool>{true});
  ASSERT_EQ(events.events.size(), 1u);
  EXPECT_TRUE(events.events[0].IsSuccess);
  EXPECT_EQ(events.events[0].AdDesc, "翻倍领取筹码");
  EXPECT_FALSE(BaseComponent::IsGamePaused());
  EXPECT_EQ(ArchiveDataHelper::AdPlaySuccessTimes(), 1);
  Unwatch(events);
}

}  // namespace
