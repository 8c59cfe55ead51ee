// The local attribution service: kept ids, the configured answer, the revenue ledger.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/sdk/LocalAttribution.h"
#include "engine/task/Tasks.h"
#include "support/CoreFixture.h"

namespace {

// Gives each test a folder of its own, where the service keeps its ids and its ledger. Every
// service from Make works on that same folder, so making a second one stands for running the
// program again.
class LocalAttributionTest : public CoreFixture {
 protected:
  LocalAttributionTest() {
    folder = ::testing::TempDir() + "local_attribution_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an interrupted run may have left; old ids or ledger lines would change the
    // results.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~LocalAttributionTest() override {
    eng::Tasks::Clear();
    std::filesystem::remove_all(folder);
  }
  std::unique_ptr<eng::LocalAttribution> Make(const std::string& text = "") {
    eng::SdkSettings s;
    std::string error;
    // An ASSERT cannot be used here, as it returns without a value and this function has one to
    // return.
    EXPECT_TRUE(s.Apply(text, error)) << error;
    return std::make_unique<eng::LocalAttribution>(s, folder);
  }
  std::string folder;
};

// A second service over the same folder must give the same two ids, which shows they are read from
// the file. Once that file is removed, a third service has nothing to read and makes new ones.
TEST_F(LocalAttributionTest, IdsAreMadeOnceAndKept) {
  auto a = Make();
  std::string device = a->deviceId(), advertising = a->advertisingId();
  EXPECT_EQ(device.size(), 32u);
  EXPECT_EQ(advertising.size(), 36u);
  EXPECT_NE(device, advertising);
  auto b = Make();
  EXPECT_EQ(b->deviceId(), device);
  EXPECT_EQ(b->advertisingId(), advertising);
  std::filesystem::remove(folder + "/" + std::string(eng::LocalAttribution::kIdsFileName));
  EXPECT_NE(Make()->deviceId(), device);
}

// The delay of 2 s is 120 frames, so the checks fall at 60 and 125. The second pass works in the
// folder of the first and must still wait and then give its own network: an earlier answer is not
// carried over.
TEST_F(LocalAttributionTest, TheAnswerComesAfterItsDelayWithTheConfiguredNetwork) {
  for (const char* network : {"Organic", "Google Ads"}) {
    SCOPED_TRACE(network);
    auto a = Make(std::string("attribution_delay=2,attribution_network=") + network);
    std::vector<std::string> changes;
    eng::AttributionConfig config;
    config.appToken = "token";
    // An answer without a network name is recorded as "?", which fails the comparison instead of
    // reading an empty optional.
    config.onAttributionChanged = [&](const eng::Attribution& x) { changes.push_back(x.networkName.value_or("?")); };
    a->Start(config);
    std::vector<std::optional<eng::Attribution>> fetched;
    // Asked too early, the service calls back with an empty optional and does not hold the
    // question until the answer is there.
    a->GetAttribution([&](std::optional<eng::Attribution> x) { fetched.push_back(x); });
    Step(60);
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_FALSE(fetched[0]) << "no answer before the delay";
    EXPECT_TRUE(changes.empty());
    Step(65);
    EXPECT_EQ(changes, std::vector<std::string>{network});
    a->GetAttribution([&](std::optional<eng::Attribution> x) { fetched.push_back(x); });
    Step(1);
    ASSERT_EQ(fetched.size(), 2u);
    // Both the answer and its name are optional, so both are checked before the line below reads
    // through them.
    ASSERT_TRUE(fetched[1] && fetched[1]->networkName);
    EXPECT_EQ(*fetched[1]->networkName, network);
  }
}

// With a delay of 0 an answer would come almost at once, so 300 frames without one mean that it is
// not coming. fetchedNone starts as false and turns true only if the callback does run, with
// nothing in it.
TEST_F(LocalAttributionTest, AMissingAnswerNeverComes) {
  auto a = Make("attribution_missing=true,attribution_delay=0");
  int changes = 0;
  eng::AttributionConfig config;
  config.onAttributionChanged = [&](const eng::Attribution&) { ++changes; };
  a->Start(config);
  bool fetchedNone = false;
  Step(300);
  a->GetAttribution([&](std::optional<eng::Attribution> x) { fetchedNone = !x; });
  Step(1);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(fetchedNone);
}

// The entry tracked before the start is dropped, not held back: the ledger ends with two entries,
// not three.
TEST_F(LocalAttributionTest, RevenueEntriesGoToTheLedger) {
  auto a = Make();
  a->TrackAdRevenue({"local_mediation", 0.5, "USD", "n", "u", "p"});
  EXPECT_TRUE(a->ReadLedger().empty()) << "nothing is recorded before the start";
  a->Start({});
  a->TrackAdRevenue({"local_mediation", 0.01, "USD", "LocalAds", "unit-1", "local_rewarded"});
  a->TrackAdRevenue({"local_mediation", 0.02, "USD", "LocalAds", "unit-2", "local_interstitial"});
  // The first service is still alive here, so entries must reach the file as they are tracked and
  // not when the service is destroyed.
  auto ledger = Make()->ReadLedger();  // read back by a new instance: it is on disk
  ASSERT_EQ(ledger.size(), 2u);
  EXPECT_DOUBLE_EQ(ledger[0].revenue, 0.01);
  EXPECT_EQ(ledger[0].adRevenueUnit, "unit-1");
  EXPECT_EQ(ledger[1].adRevenuePlacement, "local_interstitial");
  EXPECT_EQ(ledger[1].currency, "USD");
}

// One bad field spoils the whole file. In the first case "a" is a readable advertising id, yet an
// id of 36 characters is expected, so both are made anew.
TEST_F(LocalAttributionTest, UnreadableIdsAreMadeAfreshAndNeverThrow) {
  const std::string path = folder + "/" + std::string(eng::LocalAttribution::kIdsFileName);
  const std::function<void()> plants[] = {
      [&] { std::ofstream(path) << R"({"device_id": 12345, "advertising_id": "a"})"; },
      [&] { std::ofstream(path) << R"({"device_id": "d", "advertising_id": ["a"]})"; },
      [&] { std::ofstream(path) << R"([1, 2])"; },
      [&] { std::ofstream(path) << "{\"device_id\": \"d"; },
      [&] { std::filesystem::create_directory(path); },  // a folder in its place: new ids last for the run
  };
  for (const auto& plant : plants) {
    // Removes either a file or the folder that the last case puts in its place.
    std::filesystem::remove_all(path);
    plant();
    // A fresh capture in each pass, so that a message from the case before cannot satisfy the
    // check.
    eng::LogCapture log;
    auto a = Make();
    EXPECT_NO_THROW(a->Start({}));
    EXPECT_EQ(a->deviceId().size(), 32u);
    EXPECT_EQ(a->advertisingId().size(), 36u);
    EXPECT_TRUE(log.Contains("is unreadable; new ids are made"));
  }
}

// Reads a ledger of three lines. The first gives its revenue as text and its unit as a number, so
// these fall back to 0 and "" while the placement is kept; the second is no JSON and is skipped;
// the third is read. That leaves two entries.
TEST_F(LocalAttributionTest, LedgerLinesOfTheWrongKindAreReadAsFarAsTheyGo) {
  // The stream is a temporary that closes at the end of this statement, so the lines are on disk
  // before they are read.
  std::ofstream(folder + "/" + std::string(eng::LocalAttribution::kLedgerFileName))
      << R"({"source":"s","revenue":"0.5","unit":7,"placement":"p"})" << "\n"
      << "not json\n"
      << R"({"revenue":0.25,"currency":"USD"})" << "\n";
  std::vector<eng::AdRevenue> ledger;
  EXPECT_NO_THROW(ledger = Make()->ReadLedger());
  ASSERT_EQ(ledger.size(), 2u);
  EXPECT_EQ(ledger[0].revenue, 0.0);
  EXPECT_EQ(ledger[0].adRevenueUnit, "");
  EXPECT_EQ(ledger[0].adRevenuePlacement, "p");
  EXPECT_DOUBLE_EQ(ledger[1].revenue, 0.25);
}

// A question asked before the start is kept, unlike the one for the attribution: ten frames bring
// nothing, and the id arrives within two frames of Start. Once the service runs, one frame is
// enough.
TEST_F(LocalAttributionTest, TheDeviceIdIsHandedOutOnceTheSdkRuns) {
  auto a = Make();
  std::string got;
  a->GetDeviceId([&](std::string id) { got = std::move(id); });
  Step(10);
  EXPECT_TRUE(got.empty());
  a->Start({});
  Step(2);
  EXPECT_EQ(got, a->deviceId());
  std::string ad;
  a->GetAdvertisingId([&](std::string id) { ad = std::move(id); });
  Step(1);
  EXPECT_EQ(ad, a->advertisingId());
}

}  // namespace
