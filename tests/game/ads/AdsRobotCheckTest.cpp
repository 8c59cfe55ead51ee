// The robot-user check: which watched ads count, when the guess-ball game is offered, and the
// verdicts with their quit.
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace {

using eng::AdFormat;

// Feeds watched ads to the robot check and reads the result from the saved data, the guess-ball
// panel and the app's quit request. WatchAd takes one rewarded ad from ready to closed and steps a
// frame, because the count moves with the event and not with the callback. Enough counted ads open
// the game, and its wins and losses, entered through the SetGuessBall setters, lead to a verdict.
// Tests that need earlier wins or losses write those fields directly, since the setters themselves
// act on the number they are given.
constexpr int64_t kHour = 3600LL * ArchiveDate::kTicksPerSecond;

class AdsRobotCheckTest : public AdsFixture {
 protected:
  void SetUp() override {
    StubTemplate("GuessBallPanel");
    StartSdks();
  }
  // One watched rewarded ad, as the SDK reports it, and the frame that delivers its event.
  void WatchAd() {
    ads->Loaded(AdFormat::Rewarded);
    AdsManager::PlayRewardedAds(nullptr, "重玩关卡");
    ads->Displayed(AdFormat::Rewarded);
    ads->Hidden(AdFormat::Rewarded);
    Step(1);
  }
  bool GuessBallShowing() { return PanelComponent::IsPanelShowing(PanelName::GuessBallPanel); }
  void CloseGuessBall() { PanelComponent::HidePanelIfShow(PanelName::GuessBallPanel); }
};

TEST_F(AdsRobotCheckTest, TheConfiguredNumberOfAdsOffersTheGameAndTheCountStartsAgain) {
  const int check = JsonConfigHelper::checkAdTimes();
  // With a threshold of one the loop below would watch nothing, and the check that the panel stays
  // closed would prove nothing.
  ASSERT_GT(check, 1);
  for (int i = 1; i < check; ++i) WatchAd();
  EXPECT_FALSE(GuessBallShowing());
  EXPECT_EQ(ArchiveDataHelper::AdPlaySuccessTimes(), check - 1);
  WatchAd();
  EXPECT_TRUE(GuessBallShowing());
  // Offering the game uses up the count, so the next offer needs a full run of ads again.
  EXPECT_EQ(ArchiveDataHelper::AdPlaySuccessTimes(), 0);
  EXPECT_EQ(ArchiveDataHelper::GuessBallTimes(), 1);
}

TEST_F(AdsRobotCheckTest, FailedAdsDoNotCount) {
  AdsManager::PlayRewardedAds(nullptr, "重玩关卡");  // not ready
  ads->Loaded(AdFormat::Interstitial);
  AdsManager::PlayInterstitialAds(nullptr, "通关后插屏", false);
  ads->DisplayFailed(AdFormat::Interstitial);
  Step(2);
  EXPECT_EQ(ArchiveDataHelper::AdPlaySuccessTimes(), 0);
}

TEST_F(AdsRobotCheckTest, WhoIsNeverOffered) {
  struct Case {
    const char* name;
    std::function<void(AdsRobotCheckTest&)> arrange;
  };
  std::vector<Case> cases = {
      {"an attributed install", [](AdsRobotCheckTest&) { AttributionManager::SetAttribution(true); }},
      {"debug with the guess-ball switch off", [](AdsRobotCheckTest& t) { t.testConfig->m_GuessBall = false; }},
      {"a closed check period",
       [](AdsRobotCheckTest&) { ArchiveDataHelper::SetNextGuessBallDate(Utils::UtcNowTicks() + kHour); }},
      {"judgeTimes wins already", [](AdsRobotCheckTest&) {
         // Written straight into the data, as the setter could give the verdict itself and clear
         // the count this case depends on.
         ArchiveComponent::Data->othersData->GuessBallSuccessTimes = JsonConfigHelper::judgeTimes();
       }}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ArchiveComponent::Data = ArchiveDataHelper::InitArchiveData();
    // The switch lives in the test configuration and not in the saved data, so the new data above
    // does not restore it.
    testConfig->m_GuessBall = true;
    c.arrange(*this);
    // Three times the threshold, so an offer that was merely late would still be caught.
    for (int i = 0; i < 3 * JsonConfigHelper::checkAdTimes(); ++i) WatchAd();
    EXPECT_FALSE(GuessBallShowing());
    EXPECT_EQ(ArchiveDataHelper::GuessBallTimes(), 0);
    EXPECT_FALSE(app_.QuitRequested());
  }
}

TEST_F(AdsRobotCheckTest, AdsWatchedWhileTheCheckIsClosedCountAndTheFirstAfterItOffersAtOnce) {
  ArchiveDataHelper::SetNextGuessBallDate(Utils::UtcNowTicks() + kHour);
  // The count passes the threshold by two while the check is closed and is kept, so a single ad is
  // enough once the date has passed.
  for (int i = 0; i < JsonConfigHelper::checkAdTimes() + 2; ++i) WatchAd();
  EXPECT_FALSE(GuessBallShowing());
  ArchiveDataHelper::SetNextGuessBallDate(Utils::UtcNowTicks() - 1);
  WatchAd();
  EXPECT_TRUE(GuessBallShowing());
}

TEST_F(AdsRobotCheckTest, AnUnknownAttributionIsAskedForAgainAfterEveryWatchedAd) {
  WatchAd();
  WatchAd();
  EXPECT_EQ(attribution->fetches, 2);
  // The fake holds each fetch until the test answers it. Answering the latest one with nothing
  // settles the status as non-attribution, which ends the asking.
  attribution->pendingFetches.back()(std::nullopt);
  EXPECT_EQ(ArchiveDataHelper::AttributionStatus(), PlayerGetAttributionStatus::non_attribution_user);
  WatchAd();
  EXPECT_EQ(attribution->fetches, 2) << "a known status is not asked for";
}

TEST_F(AdsRobotCheckTest, EveryLostGameQuitsAndTheLossesCarryOver) {
  // One loss requests the quit but gives no verdict, so the count stays at 1 and ads stay on.
  ArchiveDataHelper::SetGuessBallFailTimes(1);
  EXPECT_TRUE(app_.QuitRequested());
  EXPECT_EQ(ArchiveDataHelper::GuessBallFailTimes(), 1);
  EXPECT_EQ(ArchiveDataHelper::UserStatus(), OrganicUserStatus::unknown);
  EXPECT_TRUE(ArchiveDataHelper::AdAvaliable());
}

TEST_F(AdsRobotCheckTest, TheThirdLossIsARobotVerdictThatSwitchesAdsOffForSixHoursAndQuits) {
  eng::LogCapture log;
  // Two earlier losses are put in place without the setter, which would request a quit for them
  // and hide whether the third loss does so.
  ArchiveComponent::Data->othersData->GuessBallFailTimes = 2;
  ArchiveComponent::Data->othersData->GuessBallTimes = 3;
  // The verdict reads the clock somewhere between these two readings, so the saved date must lie
  // between them, each moved on by six hours.
  int64_t before = Utils::UtcNowTicks();
  ArchiveDataHelper::SetGuessBallFailTimes(3);
  int64_t after = Utils::UtcNowTicks();
  EXPECT_TRUE(log.Contains("猜球结果判定：人机用户"));
  EXPECT_TRUE(app_.QuitRequested());
  EXPECT_FALSE(ArchiveDataHelper::AdAvaliable());
  EXPECT_EQ(ArchiveDataHelper::UserStatus(), OrganicUserStatus::unknown);
  EXPECT_EQ(ArchiveDataHelper::GuessBallTimes(), 0);
  EXPECT_EQ(ArchiveDataHelper::GuessBallSuccessTimes(), 0);
  EXPECT_EQ(ArchiveDataHelper::GuessBallFailTimes(), 0);
  EXPECT_GE(ArchiveDataHelper::NextGuessBallDate(), before + 6 * kHour);
  EXPECT_LE(ArchiveDataHelper::NextGuessBallDate(), after + 6 * kHour);

  // For those six hours every request fails at once, without an event or the SDK.
  EventLog events;
  Watch(events);
  std::vector<bool> answers;
  // An ad is ready, so the false answer below is due to the verdict and not to a lack of ads.
  ads->Loaded(AdFormat::Rewarded);
  AdsManager::PlayRewardedAds([&](bool ok) { answers.push_back(ok); }, "重玩关卡");
  Step(2);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(events.events.empty());
  EXPECT_TRUE(ads->shows.empty());
  Unwatch(events);
}

TEST_F(AdsRobotCheckTest, TheThirdWinIsANormalVerdictThatClosesTheCheckWithoutQuitting) {
  eng::LogCapture log;
  ArchiveComponent::Data->othersData->GuessBallSuccessTimes = 2;
  // One earlier loss is present to show that a winning verdict clears the losses as well as the
  // wins.
  ArchiveComponent::Data->othersData->GuessBallFailTimes = 1;
  ArchiveDataHelper::SetGuessBallSuccessTimes(3);
  EXPECT_TRUE(log.Contains("猜球结果判定：非人机用户"));
  EXPECT_FALSE(app_.QuitRequested());
  EXPECT_TRUE(ArchiveDataHelper::AdAvaliable());
  EXPECT_EQ(ArchiveDataHelper::UserStatus(), OrganicUserStatus::unknown);
  EXPECT_EQ(ArchiveDataHelper::GuessBallSuccessTimes(), 0);
  EXPECT_EQ(ArchiveDataHelper::GuessBallFailTimes(), 0);
  // The clock has moved on since the verdict, so the date is now slightly less than six hours
  // away; five hours leaves room for that.
  EXPECT_GT(ArchiveDataHelper::NextGuessBallDate(), Utils::UtcNowTicks() + 5 * kHour);
  for (int i = 0; i < 2 * JsonConfigHelper::checkAdTimes(); ++i) WatchAd();
  EXPECT_FALSE(GuessBallShowing()) << "no game for six hours";
}

TEST_F(AdsRobotCheckTest, AWinBelowThreeGivesNoVerdict) {
  ArchiveDataHelper::SetGuessBallSuccessTimes(2);
  EXPECT_FALSE(app_.QuitRequested());
  EXPECT_EQ(ArchiveDataHelper::GuessBallSuccessTimes(), 2);
  // The date keeps its starting value of 0, so the check stays open for the next game.
  EXPECT_EQ(ArchiveDataHelper::NextGuessBallDate(), 0);
}

}  // namespace
