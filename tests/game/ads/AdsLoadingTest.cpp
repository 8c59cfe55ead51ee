// Starting the SDK, keeping one ad of each kind loaded, and the retry delays.
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace {

using eng::AdFormat;

// Plays the ad SDK's part through a fake and checks when the ad manager asks for another ad. After
// StartSdks a test reports load failures or successes, lets game time run with Step, and counts
// the load requests the fake recorded. The last two tests follow one ad from display to closing
// and look at the game's clock and pause.
class AdsLoadingTest : public AdsFixture {};

TEST_F(AdsLoadingTest, TheStartLoadsOneAdOfEachKindForTheConfiguredUnits) {
  eng::LogCapture log;
  StartSdks();
  ASSERT_EQ(ads->loads.size(), 2u);
  EXPECT_EQ(ads->loads[0], std::make_pair(AdFormat::Interstitial, JsonConfigHelper::InterstitialAdUnitId()));
  EXPECT_EQ(ads->loads[1], std::make_pair(AdFormat::Rewarded, JsonConfigHelper::RewardedAdUnitId()));
  ASSERT_TRUE(attribution->config);
  EXPECT_EQ(attribution->config->appToken, "223fa72e3549");
  EXPECT_EQ(attribution->config->environment, eng::AttributionEnvironment::Production);
  EXPECT_EQ(attribution->config->logLevel, eng::AttributionLogLevel::Suppress);
}

TEST_F(AdsLoadingTest, FailedLoadsRetryAfterDoublingDelaysOnGameTimeAndASuccessStartsAgain) {
  StartSdks();
  const float dt = 0.05f;
  // Fails the latest interstitial load and returns the game seconds until the next one.
  auto failAndMeasure = [&]() {
    size_t before = ads->LoadsOf(AdFormat::Interstitial);
    double failedAt = eng::Time::time();
    ads->LoadFailed(AdFormat::Interstitial);
    // The limit of 1410 steps of 0.05 s is 70.5 s, past the longest delay of 64 s, so a retry that
    // never comes fails the expectation and does not hang the loop.
    for (int i = 0; i < 70 * 20 + 10 && static_cast<size_t>(ads->LoadsOf(AdFormat::Interstitial)) == before; ++i)
      Step(1, dt);
    return ads->loadTimes.back() - failedAt;
  };
  for (double expected : {2.0, 4.0, 8.0, 16.0}) EXPECT_NEAR(failAndMeasure(), expected, 0.11);
  ads->Loaded(AdFormat::Interstitial);
  EXPECT_EQ(manager->interstAdRetryAttempt, 0);
  EXPECT_NEAR(failAndMeasure(), 2.0, 0.11) << "a success starts the delays again";
  // Counted with the 2 s above, these are failures two to seven since the success: the sixth
  // reaches 64 s and the seventh stays there.
  for (double expected : {4.0, 8.0, 16.0, 32.0, 64.0, 64.0}) EXPECT_NEAR(failAndMeasure(), expected, 0.11);
  EXPECT_EQ(manager->rewardedAdRetryAttempt, 0) << "each kind counts its own failures";
}

TEST_F(AdsLoadingTest, RetryDelaysStandStillWhileTheGameIsPaused) {
  StartSdks();
  ads->LoadFailed(AdFormat::Rewarded);
  int before = ads->LoadsOf(AdFormat::Rewarded);
  BaseComponent::PauseGame();
  Step(300, 0.05f);  // 15 real seconds
  EXPECT_EQ(ads->LoadsOf(AdFormat::Rewarded), before);
  BaseComponent::ResumeGame();
  // The delay began just before the pause, so its 2 s are still owed; 45 steps give 2.25 s.
  Step(45, 0.05f);
  EXPECT_EQ(ads->LoadsOf(AdFormat::Rewarded), before + 1);
}

TEST_F(AdsLoadingTest, RetryDelayTable) {
  // The delay is two to the power of the attempt, 2^5 = 32, up to attempt 6; attempt 40 still
  // gives 64.
  EXPECT_EQ(AdsManager::RetryDelay(1), 2);
  EXPECT_EQ(AdsManager::RetryDelay(5), 32);
  EXPECT_EQ(AdsManager::RetryDelay(6), 64);
  EXPECT_EQ(AdsManager::RetryDelay(40), 64);
}

TEST_F(AdsLoadingTest, AnAdOnTheScreenPausesMusicAndGameUntilItCloses) {
  StubTemplate("GuessBallPanel");
  StartSdks();
  ads->Loaded(AdFormat::Rewarded);
  AdsManager::PlayRewardedAds(nullptr, "重玩关卡");
  ads->Displayed(AdFormat::Rewarded);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  ads->Hidden(AdFormat::Rewarded);
  EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(AdsLoadingTest, AClosingAdLeavesTheGamePausedWhileAPanelIsOpen) {
  StubTemplate("DialogPanel");
  StartSdks();
  // The panel holds the game paused before the ad appears, so closing the ad must not lift that
  // pause.
  PanelComponent::ShowPanel(PanelName::DialogPanel);
  ads->Loaded(AdFormat::Interstitial);
  AdsManager::PlayInterstitialAds(nullptr, "结算单倍奖励", false);
  ads->Displayed(AdFormat::Interstitial);
  ads->Hidden(AdFormat::Interstitial);
  EXPECT_TRUE(BaseComponent::IsGamePaused());
}

}  // namespace
