// The ad-break notice and the test ad that stands in for the SDK.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "PopPanels/AdBreakPanel.h"
#include "PopPanels/TestAdPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using eng::AdFormat;

// The log is a member of this class, so it is gone before the fixture's destructor resets the bus.
class AdPanelsTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdBreakPanel::RegisterTemplate();
    TestAdPanel::RegisterTemplate();
    StubTemplate("GuessBallPanel");
    StartSdks();
    Watch(events);
  }
  // The bus was given the address of this log, so it has to be taken off while the log still
  // exists.
  void TearDown() override { Unwatch(events); }
  EventLog events;
};

// Steps are frames of 1/60 s: 20 + 12 + 27 = 59 frames is 0.98 s with the panel still up, and 3
// more make 62, just past one second.
TEST_F(AdPanelsTest, AnAdBreakCountsTwoOneAndClosesAfterAboutASecond) {
  auto* p = PanelComponent::ShowPanel<AdBreakPanel>(PanelName::AdBreakPanel);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(BaseComponent::IsGamePaused());
  EXPECT_EQ(p->countdownTxt->text(), "2");
  Step(20);
  EXPECT_FLOAT_EQ(p->hourglass->rect().localRotation(), -180) << "the first turn takes 0.2 s";
  Step(12);
  EXPECT_EQ(p->countdownTxt->text(), "1");
  Step(27);  // 0.98 s
  EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::AdBreakPanel));
  EXPECT_FLOAT_EQ(p->hourglass->rect().localRotation(), -180) << "turned once by the time it closes";
  Step(3);
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::AdBreakPanel));
  // The pause is checked half a second after the panel stops showing, not in the same frame.
  Step(30);
  EXPECT_FALSE(BaseComponent::IsGamePaused());
}

// The ad is loaded first, so only the break can delay it: nothing is shown after 58 frames, and
// exactly one show has arrived by frame 68. The fake never reports by itself, so Displayed and
// Hidden must be sent before the answer is checked.
TEST_F(AdPanelsTest, AnInterstitialWithABreakShowsAfterTheBreakHasClosed) {
  ads->Loaded(AdFormat::Interstitial);
  std::vector<bool> answers;
  AdsManager::PlayInterstitialAds([&](bool ok) { answers.push_back(ok); }, "结算单倍奖励", true);
  EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::AdBreakPanel));
  Step(58);
  EXPECT_TRUE(ads->shows.empty());
  Step(10);
  ASSERT_EQ(ads->shows.size(), 1u);
  ads->Displayed(AdFormat::Interstitial);
  ads->Hidden(AdFormat::Interstitial);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(AdPanelsTest, ATestAdClosesOnlyAfterItsTimeAlsoWhileTheGameIsPaused) {
  struct Case {
    AdType type;
    const char* kind;
    float seconds;
  };
  for (auto c : {Case{AdType::RewardedAd, "激励", 3}, Case{AdType::InterstitialAd, "插屏", 1}}) {
    SCOPED_TRACE(c.kind);
    // Both kinds run in one world, so the log is emptied to make the single-event check below hold
    // for the second kind too.
    events.events.clear();
    testConfig->m_UseTestAd = true;
    std::vector<bool> answers;
    int watchedBefore = ArchiveDataHelper::AdPlaySuccessTimes();
    if (c.type == AdType::RewardedAd)
      AdsManager::PlayRewardedAds([&](bool ok) { answers.push_back(ok); }, "重玩关卡");
    else
      AdsManager::PlayInterstitialAds([&](bool ok) { answers.push_back(ok); }, "结算单倍奖励", false);
    auto* p = PanelComponent::GetPanelByName<TestAdPanel>(PanelName::TestAdPanel);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(BaseComponent::IsGamePaused());
    EXPECT_EQ(p->adType->text(), c.kind);
    EXPECT_EQ(p->adTips->text(), fmt::format("{}秒后可关闭", c.seconds));
    // Stops 6 frames early: 3 s gives 174 frames and 1 s gives 54. The 8 frames that follow end at
    // 182 and 62, just past the limit.
    Step(static_cast<int>(c.seconds * 60) - 6);
    EXPECT_FALSE(p->m_CloseBtn->interactable());
    // A press on the locked button must not produce an answer.
    p->m_CloseBtn->Press();
    EXPECT_TRUE(answers.empty());
    Step(8);
    ASSERT_TRUE(p->m_CloseBtn->interactable());
    p->m_CloseBtn->Press();
    EXPECT_EQ(answers, std::vector<bool>{true}) << "the placement grants its reward";
    Step(2);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_TRUE(events.events[0].IsSuccess);
    EXPECT_EQ(ArchiveDataHelper::AdPlaySuccessTimes(), watchedBefore + 1) << "it counts as a watched ad";
    Step(30);
    EXPECT_FALSE(BaseComponent::IsGamePaused());
  }
}

TEST_F(AdPanelsTest, ATestAdOfNoKindReportsNothing) {
  std::vector<bool> answers;
  AdsManager::PlayInterstitialAds([&](bool ok) { answers.push_back(ok); }, "测试插屏", false);  // not ready
  // Drops whatever the refused request answered, so the final check sees only calls caused by
  // closing the panel. The two steps do the same for events still on their way.
  answers.clear();
  Step(2);
  events.events.clear();
  TestAdParams params;
  params.adType = AdType::None;
  auto* p = PanelComponent::ShowPanel<TestAdPanel>(PanelName::TestAdPanel, params);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->adType->text(), "无");
  Step(200);
  p->m_CloseBtn->Press();
  Step(2);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(events.events.empty());
}

}  // namespace
