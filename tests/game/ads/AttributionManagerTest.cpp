// Turning the attribution SDK's answers into the saved status: the first answer is final.
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace {

// Hands answers to the attribution manager and reads back the status it saves. An answer can
// arrive as a change notice, through OnAttributionChanged or the callback given to the SDK at its
// start, or as the reply to a fetch. Whichever comes first settles the status, so a test that
// tries several answers needs new saved data for each.
class AttributionManagerTest : public AdsFixture {};

eng::Attribution Named(std::optional<std::string> name) {
  eng::Attribution a;
  a.networkName = std::move(name);
  return a;
}

TEST_F(AttributionManagerTest, TheNetworkNameDecides) {
  struct Case {
    std::optional<std::string> network;
    bool attributed;
  };
  // The match is exact and respects case: "Organic" alone means not attributed, while "organic",
  // an empty name and a missing name count as attributed.
  for (auto c : {Case{"Organic", false}, Case{"Facebook Installs", true}, Case{"", true}, Case{std::nullopt, true},
                 Case{"organic", true}, Case{"ORGANIC", true}}) {
    SCOPED_TRACE(c.network.value_or("<none>"));
    // Without new data the first case, "Organic", would stand for all the later ones.
    ArchiveComponent::Data = ArchiveDataHelper::InitArchiveData();
    AttributionManager::OnAttributionChanged(Named(c.network));
    EXPECT_EQ(ArchiveDataHelper::IsAttributionPlayer(), c.attributed);
    EXPECT_EQ(ArchiveDataHelper::AttributionStatus(), c.attributed ? PlayerGetAttributionStatus::attribution_user
                                                                    : PlayerGetAttributionStatus::non_attribution_user);
  }
}

TEST_F(AttributionManagerTest, TheFirstAnswerIsFinal) {
  AttributionManager::OnAttributionChanged(Named("Organic"));
  AttributionManager::OnAttributionChanged(Named("Google Ads"));
  // The fetch reply is tried as well as the change notice, as neither may overwrite the saved
  // status.
  AttributionManager::OnGetAttribution(Named("Google Ads"));
  EXPECT_EQ(ArchiveDataHelper::AttributionStatus(), PlayerGetAttributionStatus::non_attribution_user);
  EXPECT_FALSE(ArchiveDataHelper::IsAttributionPlayer());
}

TEST_F(AttributionManagerTest, AFetchAnsweredWithNothingIsOrganic) {
  eng::LogCapture log;
  attributionManager->InitAttribution();
  attributionManager->GetAttribution();
  ASSERT_EQ(attribution->pendingFetches.size(), 1u);
  // No attribution at all counts as organic, unlike an attribution whose network name is missing,
  // which the table above counts as attributed.
  attribution->pendingFetches[0](std::nullopt);
  EXPECT_TRUE(log.Contains("OnGetAttribution"));
  EXPECT_EQ(ArchiveDataHelper::AttributionStatus(), PlayerGetAttributionStatus::non_attribution_user);
  EXPECT_FALSE(ArchiveDataHelper::IsAttributionPlayer());
}

TEST_F(AttributionManagerTest, TheChangeNoticeOfTheStartedSdkRecords) {
  attributionManager->InitAttribution();
  ASSERT_TRUE(attribution->config && attribution->config->onAttributionChanged);
  attribution->config->onAttributionChanged(Named("Unity Ads"));
  EXPECT_EQ(ArchiveDataHelper::AttributionStatus(), PlayerGetAttributionStatus::attribution_user);
}

}  // namespace
