// What the placements get back: the callback's bool and the PlayAdsEvent, for every way a request
// can end.
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace {

using eng::AdFormat;

// Requests ads as a placement would and compares the two reports that come back: the callback's
// bool, kept in answers, and the PlayAdsEvent, kept in events. SetUp starts the SDKs and then
// begins watching for events. A test makes an ad ready with Loaded, calls Ask, and plays the SDK's
// later notices through the fake. The callback answers during the notice or request that settles
// the outcome, while the event needs a further Step, so the order of checks and steps matters.
class AdsPlacementTest : public AdsFixture {
 protected:
  void SetUp() override {
    StubTemplate("AdBreakPanel");
    StubTemplate("TestAdPanel");
    StubTemplate("GuessBallPanel");
    StartSdks();
    Watch(events);
  }
  // The event log is a member of this fixture, so watching ends here, before the member is
  // destroyed.
  void TearDown() override { Unwatch(events); }

  // Asks for an ad of the kind and records the callback's answers.
  void Ask(AdType type, const std::string& desc, bool adBreak = false) {
    // The callback holds the fixture and no local of Ask, because an answer may come long after
    // Ask has returned.
    auto cb = [this](bool ok) { answers.push_back(ok); };
    if (type == AdType::RewardedAd)
      AdsManager::PlayRewardedAds(cb, desc);
    else
      AdsManager::PlayInterstitialAds(cb, desc, adBreak);
  }

  EventLog events;
  std::vector<bool> answers;
};

TEST_F(AdsPlacementTest, AShownAndClosedAdReportsTrueWhenClosedAndPostsTheEvent) {
  for (AdType type : {AdType::RewardedAd, AdType::InterstitialAd}) {
    SCOPED_TRACE(static_cast<int>(type));
    AdFormat f = type == AdType::RewardedAd ? AdFormat::Rewarded : AdFormat::Interstitial;
    answers.clear();
    events.events.clear();
    ads->Loaded(f);
    Ask(type, "结算翻倍奖励");
    // The fake's list of shows is not cleared between the two passes: the rewarded pass leaves one
    // entry and the interstitial pass makes it two.
    ASSERT_EQ(ads->shows.size(), type == AdType::RewardedAd ? 1u : 2u);
    Step(2);
    EXPECT_TRUE(answers.empty()) << "nothing is reported while the ad is on the screen";

    ads->Displayed(f);
    EXPECT_TRUE(BaseComponent::IsGamePaused());
    // Taken after the ad is displayed, so the one extra load counted below can only come from the
    // closing.
    int loadsBefore = ads->LoadsOf(f);
    // No reward notice: a closed rewarded ad counts as watched all the same.
    ads->Hidden(f);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(BaseComponent::IsGamePaused()) << "no panel is open, so the game resumes";
    EXPECT_EQ(ads->LoadsOf(f), loadsBefore + 1) << "a fresh ad is loaded after every shown one";
    EXPECT_TRUE(events.events.empty()) << "the event arrives in the next frame";
    Step(1);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].AdType, type);
    EXPECT_TRUE(events.events[0].IsSuccess);
    EXPECT_EQ(events.events[0].AdDesc, "结算翻倍奖励");
  }
}

TEST_F(AdsPlacementTest, FailuresReportFalseWithTheEventExactlyWhenAnAdWasAttempted) {
  struct Case {
    const char* name;
    AdType type;
    std::function<void(AdsPlacementTest&)> arrange;
    std::function<void(AdsPlacementTest&)> afterAsk;  // the SDK's later notices
    bool event;
  };
  // Imitates the saved result of a verdict: ads off, and a date 3600 s times 10,000,000 ticks, one
  // hour, ahead, so the period has not run out when the request is made.
  auto robotVerdict = [](AdsPlacementTest&) {
    ArchiveDataHelper::SetAdAvaliable(false);
    ArchiveDataHelper::SetNextGuessBallDate(Utils::UtcNowTicks() + 3600LL * 10000000);
  };
  std::vector<Case> cases = {
      {"rewarded not ready", AdType::RewardedAd, [](AdsPlacementTest&) {}, nullptr, true},
      {"interstitial not ready", AdType::InterstitialAd, [](AdsPlacementTest&) {}, nullptr, true},
      {"rewarded display failed", AdType::RewardedAd, [](AdsPlacementTest& t) { t.ads->Loaded(AdFormat::Rewarded); },
       [](AdsPlacementTest& t) { t.ads->DisplayFailed(AdFormat::Rewarded); }, true},
      {"interstitial display failed", AdType::InterstitialAd,
       [](AdsPlacementTest& t) { t.ads->Loaded(AdFormat::Interstitial); },
       [](AdsPlacementTest& t) { t.ads->DisplayFailed(AdFormat::Interstitial); }, true},
      {"rewarded after a robot verdict", AdType::RewardedAd, robotVerdict, nullptr, false},
      {"interstitial after a robot verdict", AdType::InterstitialAd, robotVerdict, nullptr, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A verdict is written into the saved data, so each case gets new data and cannot inherit the
    // ads-off state of the one before.
    ArchiveComponent::Data = ArchiveDataHelper::InitArchiveData();
    answers.clear();
    events.events.clear();
    // The display-failure cases mark an ad as ready; without this reset a later case could find it
    // and show an ad it does not expect.
    ads->ready[0] = ads->ready[1] = false;
    size_t showsBefore = ads->shows.size();
    c.arrange(*this);
    Ask(c.type, "重玩关卡");
    // An empty function tests as false, so the cases that end inside the request itself have no
    // later notice to play.
    if (c.afterAsk) c.afterAsk(*this);
    // Checked before any step, since the false answer must not wait for a frame; the event is
    // looked for after the steps below.
    EXPECT_EQ(answers, std::vector<bool>{false});
    Step(2);
    if (c.event) {
      ASSERT_EQ(events.events.size(), 1u);
      EXPECT_FALSE(events.events[0].IsSuccess);
      EXPECT_EQ(events.events[0].AdDesc, "重玩关卡");
    } else {
      EXPECT_TRUE(events.events.empty());
      EXPECT_EQ(ads->shows.size(), showsBefore) << "ads switched off never reach the SDK";
    }
  }
}

TEST_F(AdsPlacementTest, ADisplayFailureStartsANewLoad) {
  ads->Loaded(AdFormat::Rewarded);
  Ask(AdType::RewardedAd, "购买道具Hint");
  // Counted after the request, so the extra load belongs to the display failure and not to asking
  // for the ad.
  int before = ads->LoadsOf(AdFormat::Rewarded);
  ads->DisplayFailed(AdFormat::Rewarded);
  EXPECT_EQ(ads->LoadsOf(AdFormat::Rewarded), before + 1);
}

TEST_F(AdsPlacementTest, AdsComeBackWithTheFirstRequestAfterTheVerdictPeriod) {
  ArchiveDataHelper::SetAdAvaliable(false);
  // One tick in the past is enough to end the period. The request itself switches ads back on and
  // goes on to show the ready ad, so no second request is needed.
  ArchiveDataHelper::SetNextGuessBallDate(Utils::UtcNowTicks() - 1);
  ads->Loaded(AdFormat::Rewarded);
  Ask(AdType::RewardedAd, "重玩关卡");
  EXPECT_TRUE(ArchiveDataHelper::AdAvaliable());
  EXPECT_EQ(ads->shows.size(), 1u);
}

TEST_F(AdsPlacementTest, DebugWithAdsOffSucceedsAtOnceWithoutAnEventOrTheSdk) {
  testConfig->m_AdEnable = false;
  Ask(AdType::RewardedAd, "重玩关卡");
  Ask(AdType::InterstitialAd, "通关后插屏");
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  Step(3);
  EXPECT_TRUE(events.events.empty());
  EXPECT_TRUE(ads->shows.empty());
  EXPECT_EQ(ArchiveDataHelper::AdPlaySuccessTimes(), 0) << "no event, so nothing counts";
}

TEST_F(AdsPlacementTest, TheSwitchesOnlyActInTheDebugRunMode) {
  testConfig->m_AdEnable = false;
  // The ads-off switch stays set. In debug it would answer true at once; the false below comes
  // from a request that found no ad ready, which shows that the switch was ignored.
  base->m_RunMode = RunMode::Release;
  Ask(AdType::RewardedAd, "重玩关卡");
  EXPECT_EQ(answers, std::vector<bool>{false}) << "release asks the SDK, which has no ad";
}

TEST_F(AdsPlacementTest, TheLaterRequestOfAKindReceivesTheOutcome) {
  std::vector<int> calls;
  ads->Loaded(AdFormat::Rewarded);
  AdsManager::PlayRewardedAds([&](bool) { calls.push_back(1); }, "翻倍领取筹码");
  // The first request's ad is already being shown, so this one fails at once with -2, yet its
  // callback and description replace the first ones. When the first ad closes, the second callback
  // gets the true and records 2; the first is not called.
  AdsManager::PlayRewardedAds([&](bool ok) { calls.push_back(ok ? 2 : -2); }, "重玩关卡");
  EXPECT_EQ(calls, std::vector<int>{-2}) << "the second found no ad ready";
  ads->Displayed(AdFormat::Rewarded);
  ads->Hidden(AdFormat::Rewarded);
  EXPECT_EQ(calls, (std::vector<int>{-2, 2}));
  Step(1);
  ASSERT_EQ(events.events.size(), 2u);
  EXPECT_EQ(events.events[1].AdDesc, "重玩关卡");
}

TEST_F(AdsPlacementTest, AnAdBreakComesFirstAndReadinessIsTestedAfterIt) {
  Ask(AdType::InterstitialAd, "结算单倍奖励", true);
  EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::AdBreakPanel));
  EXPECT_TRUE(answers.empty());
  // No ad was ready when the request was made. The show expected at the end therefore proves that
  // readiness is read after the break.
  ads->Loaded(AdFormat::Interstitial);  // arrives during the break
  // The break lasts at least a second of real time, also with the game paused by the panel.
  Step(30);
  PanelComponent::HidePanel(PanelName::AdBreakPanel);
  // The panel went away after 30 steps, and these 20 make 50, still short of the second. The 15
  // that follow make 65 and pass it.
  Step(20);
  EXPECT_TRUE(ads->shows.empty()) << "still inside the first second";
  Step(15);
  ASSERT_EQ(ads->shows.size(), 1u);
  EXPECT_EQ(ads->shows[0].second, JsonConfigHelper::InterstitialAdUnitId());
}

TEST_F(AdsPlacementTest, TheTestAdPanelStandsInForTheSdk) {
  testConfig->m_UseTestAd = true;
  ads->Loaded(AdFormat::Rewarded);
  Ask(AdType::RewardedAd, "重玩关卡");
  EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::TestAdPanel));
  EXPECT_TRUE(ads->shows.empty());
  EXPECT_TRUE(answers.empty());
}

TEST_F(AdsPlacementTest, RevenueGoesToTheAttributionSdkInDollars) {
  ads->Loaded(AdFormat::Interstitial);
  Ask(AdType::InterstitialAd, "通关后插屏");
  // The revenue is expected right after the display notice, without waiting for the ad to close.
  ads->Displayed(AdFormat::Interstitial, "unit-7");
  ASSERT_EQ(attribution->revenue.size(), 1u);
  const eng::AdRevenue& r = attribution->revenue[0];
  EXPECT_EQ(r.source, eng::kAdRevenueSourceLocalMediation);
  EXPECT_DOUBLE_EQ(r.revenue, 0.25);
  EXPECT_EQ(r.currency, "USD");
  EXPECT_EQ(r.adRevenueNetwork, "FakeNet");
  EXPECT_EQ(r.adRevenueUnit, "unit-7");
  EXPECT_EQ(r.adRevenuePlacement, "fake_placement");
}

TEST_F(AdsPlacementTest, DoAdCallbackWithNoKindDoesNothing) {
  AdsManager::PlayRewardedAds([this](bool ok) { answers.push_back(ok); }, "x");
  // The request fails at once for want of an ad and records a false; dropping it leaves the list
  // empty, so an answer from the next call would show up.
  answers.clear();
  AdsManager::DoAdCallback(AdType::None, true, true);
  Step(2);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(events.events.size(), 1u) << "only the not-ready failure of the request itself";
}

}  // namespace
