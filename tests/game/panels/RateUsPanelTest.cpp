// The rate-us prompt: stars, the store page, the late close button and the flags of its reason.
#include "MenuFixture.h"
#include "engine/ui/Button.h"

namespace {

class RateUsPanelTest : public MenuFixture {
 protected:
  RateUsPanel* OpenRate(const std::any& reason) { return Open<RateUsPanel>(PanelName::RateUsPanel, reason); }
  void TapStar(RateUsPanel* panel, int index) { TapCentre(panel->stars[index]->node()); }
  // The fill is the star's first child image: opaque white when lit, fully transparent when empty.
  static eng::Color Fill(RateUsPanel* panel, int index) {
    return panel->stars[index]->node()->child(0)->GetComponent<eng::Image>()->color();
  }
  // Counts recorded calls that begin with "OpenUrl("; rfind with position 0 tests only the start.
  // The bridge keeps its calls for the whole test, so the number is cumulative.
  int UrlsOpened() const {
    return static_cast<int>(std::count_if(bridge->calls.begin(), bridge->calls.end(),
                                          [](const std::string& c) { return c.rfind("OpenUrl(", 0) == 0; }));
  }
};

TEST_F(RateUsPanelTest, ThreeStarsThankAndCloseAfterASecond) {
  ArchiveDataHelper::SetNeedRateUsAfterLevelClear(true);
  RateUsPanel* panel = OpenRate(RateReason::AfterLevelClear);
  ASSERT_TRUE(panel);
  EXPECT_FALSE(ArchiveDataHelper::NeedRateUsAfterLevelClear()) << "the pending prompt is cleared on opening";
  ASSERT_EQ(panel->stars.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Fill(panel, i), eng::Color(0, 0, 0, 0)) << i;

  // Indices start at 0, so index 2 is the third star and lights 0 to 2. One tap also disables all
  // five.
  TapStar(panel, 2);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Fill(panel, i), i <= 2 ? eng::Color(1, 1, 1, 1) : eng::Color(0, 0, 0, 0)) << i;
    EXPECT_FALSE(panel->stars[i]->interactable()) << i;
  }
  EXPECT_TRUE(ArchiveDataHelper::HaveRatedAfterLevelClear());
  EXPECT_FALSE(ArchiveDataHelper::HaveRatedAfterCashout());
  // The two waits bracket the one-second delay: still open at 0.8 s, closed by 1.1 s.
  StepSeconds(0.8f);
  EXPECT_TRUE(Showing(PanelName::RateUsPanel));
  StepSeconds(0.3f);
  EXPECT_FALSE(Showing(PanelName::RateUsPanel));
  EXPECT_EQ(UrlsOpened(), 0);
  EXPECT_FALSE(BaseComponent::IsGamePaused());
}

TEST_F(RateUsPanelTest, FourStarsOpenTheStorePageOfThisApp) {
  // The id is set before the panel opens, since the store address is built from what the bridge
  // reports.
  bridge->applicationId = "com.tulvanor.ballsort";
  RateUsPanel* panel = OpenRate(RateReason::AfterCashout);
  TapStar(panel, 3);
  EXPECT_TRUE(ArchiveDataHelper::HaveRatedAfterCashout());
  EXPECT_FALSE(ArchiveDataHelper::HaveRatedAfterLevelClear());
  StepSeconds(1.1f);
  ASSERT_EQ(UrlsOpened(), 1);
  EXPECT_EQ(bridge->calls.back(), "OpenUrl(https://play.google.com/store/apps/details?id=com.tulvanor.ballsort)");
  EXPECT_FALSE(Showing(PanelName::RateUsPanel));
  // Stars are disabled after the first: a second tap changes nothing.
  panel = OpenRate(RateReason::AfterCashout);
  TapStar(panel, 4);
  TapStar(panel, 0);
  StepSeconds(1.1f);
  // One address from the first opening and one from the tap on star 4; the tap on star 0 adds
  // none.
  EXPECT_EQ(UrlsOpened(), 2);
}

TEST_F(RateUsPanelTest, CloseButtonGrowsInAfterOnePointSevenSeconds) {
  RateUsPanel* panel = OpenRate(RateReason::AfterLevelClear);
  eng::Node* close = panel->m_CloseBtn->node();
  EXPECT_EQ(close->rect().localScale().x, 0);
  TapCentre(close);
  // Open has already used 0.4 s, so the checks fall at about 0.4, 1.4 and 2.1 s after opening, on
  // both sides of the button's delay.
  StepSeconds(1.0f);
  EXPECT_TRUE(Showing(PanelName::RateUsPanel)) << "a button of scale 0 cannot be hit";
  EXPECT_FALSE(ArchiveDataHelper::HaveRatedAfterLevelClear());
  StepSeconds(0.7f);
  EXPECT_NEAR(close->rect().localScale().x, 1, 1e-4);
  TapCentre(close);
  StepSeconds(0.3f);
  EXPECT_FALSE(Showing(PanelName::RateUsPanel));
  // Dismissing with the close button also marks this reason as rated, just as choosing a star
  // does.
  EXPECT_TRUE(ArchiveDataHelper::HaveRatedAfterLevelClear());
}

TEST_F(RateUsPanelTest, WithoutAReasonNoFlagMoves) {
  ArchiveDataHelper::SetNeedRateUsAfterCashout(true);
  ArchiveDataHelper::SetNeedRateUsAfterLevelClear(true);
  // An empty std::any leaves the reason at None, so neither the pending flags nor the rated flags
  // may change, even after a star is tapped.
  RateUsPanel* panel = OpenRate({});
  EXPECT_EQ(panel->rateReason, RateReason::None);
  TapStar(panel, 0);
  StepSeconds(1.2f);
  EXPECT_TRUE(ArchiveDataHelper::NeedRateUsAfterCashout());
  EXPECT_TRUE(ArchiveDataHelper::NeedRateUsAfterLevelClear());
  EXPECT_FALSE(ArchiveDataHelper::HaveRatedAfterCashout());
  EXPECT_FALSE(ArchiveDataHelper::HaveRatedAfterLevelClear());
  // Opened again with a reason, the stars start empty and pressable.
  panel = OpenRate(RateReason::AfterCashout);
  EXPECT_FALSE(ArchiveDataHelper::NeedRateUsAfterCashout());
  EXPECT_TRUE(panel->stars[0]->interactable());
  EXPECT_EQ(Fill(panel, 0), eng::Color(0, 0, 0, 0));
}

TEST_F(RateUsPanelTest, Screenshot) {
  RateUsPanel* panel = OpenRate(RateReason::AfterLevelClear);
  // The wait lets the close button grow in first. The star is tapped last because the panel closes
  // about a second later, and the picture must be taken before that.
  StepSeconds(2.2f);
  TapStar(panel, 3);
  const std::string path = Screenshot("panels", "rate_us");
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

}  // namespace
