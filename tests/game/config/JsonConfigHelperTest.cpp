// Typed access to the configuration documents, the list values and the reward numbers.
#include <gtest/gtest.h>

#include <set>

#include "ConfigTestSupport.h"
#include "BaseComponents/Archive/ArchiveComponent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/JsonConfigHelper.h"
#include "Launcher/LaunchOptions.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"

namespace {

using Ints = std::vector<int32_t>;

// Tests the getters of JsonConfigHelper, which read typed values from the documents filed in
// ConfigComponent. A missing document, a missing key or a value of the wrong kind gives an error
// in the log and a zero, empty text or empty list. Documents and parsed lists are kept after a
// good read, so each test files its document before calling the getter it checks. The later tests
// build on these values: random draws use a two-number list as a range, and the tube reward joins
// the configured base with the colour count and the tubes rewarded in the save.
class JsonConfig : public ConfigFixture {
 protected:
  // Files a ValueConfig that is the shipped one with some keys replaced.
  static void FileValueConfig(const ConfigJson& changes) {
    // Starting from the shipped document keeps the other keys valid, so the errors a test counts
    // come from the keys it changed.
    ConfigJson doc = ConfigJson::parse(ShippedConfig("ValueConfig"));
    for (auto& [key, value] : changes.items()) doc[key] = value;
    // An ASSERT in a helper leaves only the helper; the calling test would still run on after a
    // failure here.
    ASSERT_TRUE(ConfigComponent::AddJsonConfig("ValueConfig", doc.dump()));
  }
};

TEST_F(JsonConfig, ShippedDocumentsAnswerEveryKeyWithoutErrors) {
  FileShippedDocuments();
  // Opened after the documents are filed, so the check at the end covers the getters alone.
  eng::LogCapture log;
  EXPECT_EQ(JsonConfigHelper::feedback_email(), "support@tulvanor.example");
  EXPECT_EQ(JsonConfigHelper::network_api(), "http://127.0.0.1:8787/") << "the local reference server by default";
  EXPECT_FALSE(JsonConfigHelper::m_en_key().empty());
  EXPECT_FALSE(JsonConfigHelper::pub_key().empty());
  EXPECT_GT(JsonConfigHelper::RequestRepeatPeriod(), 0);
  EXPECT_FALSE(JsonConfigHelper::AttributionToken().empty());
  EXPECT_FALSE(JsonConfigHelper::InterstitialAdUnitId().empty());
  EXPECT_FALSE(JsonConfigHelper::RewardedAdUnitId().empty());
  EXPECT_NE(JsonConfigHelper::InterstitialAdUnitId(), JsonConfigHelper::RewardedAdUnitId());
  EXPECT_FALSE(JsonConfigHelper::BannerAdUnitId().empty());
  EXPECT_FALSE(JsonConfigHelper::m_Test_GAID_IDFV().empty());
  EXPECT_GT(JsonConfigHelper::checkAdTimes(), 0);
  EXPECT_GT(JsonConfigHelper::judgeTimes(), 0);
  EXPECT_GT(JsonConfigHelper::BaseChipRewardCount(), 0);
  EXPECT_GT(JsonConfigHelper::SYNC_CHIP_STEP(), 0);
  EXPECT_GT(JsonConfigHelper::PUSH_CHIP_STEP(), 0);
  // Taking the address works only because the list getters return references to kept lists; a
  // getter returning by value would not compile here.
  for (const Ints* range : {&JsonConfigHelper::ExtraCoinRange(), &JsonConfigHelper::ExtraChipRange()}) {
    ASSERT_EQ(range->size(), 2u);
    EXPECT_LE((*range)[0], (*range)[1]);
    EXPECT_GT((*range)[0], 0);
  }
  EXPECT_FALSE(JsonConfigHelper::NormalInterval().empty());
  EXPECT_FALSE(JsonConfigHelper::RobotInterval().empty());
  EXPECT_TRUE(JsonConfigHelper::IosConfig().is_object());
  EXPECT_FALSE(JsonConfigHelper::IosConfig().empty());
  // The message is built only when the check fails, that is when there is at least one line, so
  // front() is never called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(JsonConfig, ServerOptionReplacesTheConfiguredAddress) {
  FileShippedDocuments();
  LaunchOptions::Current().serverUrl = "http://127.0.0.1:9100/";
  EXPECT_EQ(JsonConfigHelper::network_api(), "http://127.0.0.1:9100/");
  // No closing slash this time: the getter adds one, while the address above, which already ends
  // in one, is left alone.
  LaunchOptions::Current().serverUrl = "http://127.0.0.1:9101";
  EXPECT_EQ(JsonConfigHelper::network_api(), "http://127.0.0.1:9101/") << "endpoint names are appended directly";
  // An empty option means none was given. The option is consulted at every read, not kept with the
  // document, which is why each change shows at once.
  LaunchOptions::Current().serverUrl.clear();
  EXPECT_EQ(JsonConfigHelper::network_api(), "http://127.0.0.1:8787/");
}

TEST_F(JsonConfig, MissingDocumentOrKeyIsAnErrorAtTheRead) {
  eng::LogCapture log;
  EXPECT_EQ(JsonConfigHelper::feedback_email(), "");
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "GlobalConfig")) << "no document";

  ASSERT_TRUE(ConfigComponent::AddJsonConfig("ValueConfig", R"({"CheckRobotAdTimes": 3})"));
  // Drops the error about GlobalConfig so that the empty log below speaks for the read of
  // CheckRobotAdTimes only.
  log.Clear();
  EXPECT_EQ(JsonConfigHelper::checkAdTimes(), 3);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(JsonConfigHelper::SYNC_CHIP_STEP(), 0);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "sync_chip_step"));
  log.Clear();
  EXPECT_TRUE(JsonConfigHelper::ExtraChipRange().empty());
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "extra_chip_range"));
}

TEST_F(JsonConfig, ValuesOfTheWrongKindAreErrors) {
  // Each value is a near miss: digits as text, a fraction, a number above 2147483647, and a bare
  // number where a comma-separated text is expected. None is rounded, cut or converted.
  FileValueConfig({{"sync_chip_step", "100"}, {"push_chip_step", 2.5}, {"BaseChipRewardCount", 3000000000LL},
                   {"extra_coin_range", 20}});
  eng::LogCapture log;
  EXPECT_EQ(JsonConfigHelper::SYNC_CHIP_STEP(), 0);
  EXPECT_EQ(JsonConfigHelper::PUSH_CHIP_STEP(), 0);
  EXPECT_EQ(JsonConfigHelper::BaseChipRewardCount(), 0) << "beyond int32";
  EXPECT_TRUE(JsonConfigHelper::ExtraCoinRange().empty()) << "a list is a text";
  // Each key was read once, so exactly one message per key shows that a failed read is not
  // reported twice.
  EXPECT_EQ(log.Count("sync_chip_step"), 1);
  EXPECT_EQ(log.Count("push_chip_step"), 1);
  EXPECT_EQ(log.Count("BaseChipRewardCount"), 1);
  EXPECT_EQ(log.Count("extra_coin_range"), 1);
}

TEST_F(JsonConfig, SecretsAreNeverWrittenToTheLog) {
  // The values have the wrong kind on purpose, a list and an object, because the error message is
  // the place where a value could slip into the log. The key name may appear there, the content
  // may not.
  ASSERT_TRUE(ConfigComponent::AddJsonConfig(
      "AndroidSettingsConfig", R"({"network_api_key": ["s3cr3t-key"], "adjust_token": {"t": "s3cr3t-token"}})"));
  eng::LogCapture log;
  EXPECT_EQ(JsonConfigHelper::m_en_key(), "");
  EXPECT_EQ(JsonConfigHelper::AttributionToken(), "");
  EXPECT_EQ(log.Count("network_api_key"), 1);
  EXPECT_FALSE(log.Contains("s3cr3t"));
}

TEST_F(JsonConfig, DocumentIsKeptAfterTheFirstRead) {
  FileShippedDocuments();
  EXPECT_EQ(JsonConfigHelper::judgeTimes(), 3);
  // With the filed documents gone, only the document kept by the first read can still give 3.
  ConfigComponent::jsonConfigsDict.clear();
  eng::LogCapture log;
  EXPECT_EQ(JsonConfigHelper::judgeTimes(), 3);
  EXPECT_TRUE(log.Lines().empty());
}

// Accepted texts hold at least one number, as even the empty text is refused, which leaves the
// empty list free to mean refusal.
struct ListCase {
  const char* text;
  Ints expected;  // empty: refused
};

class IntList : public ::testing::TestWithParam<ListCase> {};

TEST_P(IntList, SplitsAtEveryCommaAndParsesEachPiece) {
  std::string error;
  auto list = JsonConfigHelper::ParseIntList(GetParam().text, error);
  if (GetParam().expected.empty()) {
    EXPECT_FALSE(list) << GetParam().text;
    EXPECT_NE(error.find("not a decimal whole number"), std::string::npos) << error;
  } else {
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(*list, GetParam().expected);
  }
}

// Spaces around a piece are dropped but not inside it, and one leading sign is allowed. An empty
// piece refuses the whole text, wherever it stands. The int32 limits themselves pass, and
// 2147483648, one above the upper limit, does not.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntList,
    ::testing::Values(ListCase{"5,10", {5, 10}}, ListCase{"7", {7}}, ListCase{" 20 , 50 ", {20, 50}},
                      ListCase{"-3,+4", {-3, 4}}, ListCase{"2147483647,-2147483648", {2147483647, INT32_MIN}},
                      ListCase{"0,0,0", {0, 0, 0}}, ListCase{"", {}}, ListCase{"1,", {}}, ListCase{",1", {}},
                      ListCase{"1,,2", {}}, ListCase{"1;2", {}}, ListCase{"a", {}}, ListCase{"1.5", {}},
                      ListCase{"2147483648", {}}, ListCase{"--1", {}}, ListCase{"+-1", {}}, ListCase{"++1", {}},
                      ListCase{"0x10", {}}, ListCase{"1 2", {}}, ListCase{"+", {}}));

TEST_F(JsonConfig, ListWithABadPieceIsAnErrorAtEveryReadAndDrawsNothing) {
  // The first piece is good, yet the list comes back empty: a list is never cut down to its
  // readable pieces.
  FileValueConfig({{"extra_chip_range", "30,eighty"}});
  eng::LogCapture log;
  EXPECT_TRUE(JsonConfigHelper::ExtraChipRange().empty());
  EXPECT_EQ(JsonConfigHelper::GetChipTubeRewardCount(), 0);
  EXPECT_TRUE(JsonConfigHelper::ExtraChipRange().empty());
  // Two direct reads and the one inside GetChipTubeRewardCount make three; the draw may add a
  // message of its own, hence "at least".
  EXPECT_GE(log.Count("extra_chip_range"), 3) << "a bad value is not kept, so every read reports it";
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "eighty"));
}

TEST_F(JsonConfig, ListIsKeptAfterTheFirstRead) {
  FileValueConfig({{"RobotAdsInterval", "1,2,3"}});
  EXPECT_EQ(JsonConfigHelper::RobotInterval(), (Ints{1, 2, 3}));
  ConfigComponent::jsonConfigsDict.clear();
  // Clearing the documents is not enough, because the parsed list is kept apart from them; without
  // this reset the next read would still give 1, 2, 3.
  JsonConfigHelper::ResetCache();
  FileValueConfig({{"RobotAdsInterval", "9"}});
  EXPECT_EQ(JsonConfigHelper::RobotInterval(), (Ints{9})) << "a reset cache reads the new document";
  ConfigComponent::jsonConfigsDict.clear();
  FileValueConfig({{"RobotAdsInterval", "4"}});
  EXPECT_EQ(JsonConfigHelper::RobotInterval(), (Ints{9})) << "kept after the first read";
}

TEST_F(JsonConfig, RangeOfOneValueAlwaysYieldsIt) {
  FileValueConfig({{"extra_chip_range", "3,3"}});
  for (int i = 0; i < 50; ++i) ASSERT_EQ(JsonConfigHelper::GetChipTubeRewardCount(), 3);
}

TEST_F(JsonConfig, RangeDrawsReachBothEndsAndNothingOutside) {
  FileValueConfig({{"extra_coin_range", "20,23"}, {"extra_chip_range", "5,6"}});
  // A fixed seed makes the draws repeatable. With 400 draws from at most four values, missing one
  // of them is practically impossible.
  Utils::SeedRandom(1234);
  // Sets drop repeats, so comparing them with the full range proves both that each value was drawn
  // and that nothing else was. Both factor methods feed one set, which therefore shows their joint
  // range.
  std::set<int32_t> coins, chips, factors;
  for (int i = 0; i < 400; ++i) {
    coins.insert(JsonConfigHelper::GetExtraCoinsRewardCount());
    chips.insert(JsonConfigHelper::GetChipTubeRewardCount());
    factors.insert(JsonConfigHelper::GetChipsRandomFactor());
    factors.insert(JsonConfigHelper::SettleRandomFactor());
  }
  EXPECT_EQ(coins, (std::set<int32_t>{20, 21, 22, 23}));
  EXPECT_EQ(chips, (std::set<int32_t>{5, 6}));
  EXPECT_EQ(factors, (std::set<int32_t>{7, 8, 9, 10}));
}

TEST_F(JsonConfig, RangeWithOneNumberIsAnError) {
  // "20" is a valid list, so the parser accepts it; it is the draw that needs two numbers and
  // reports the error.
  FileValueConfig({{"extra_coin_range", "20"}});
  eng::LogCapture log;
  EXPECT_EQ(JsonConfigHelper::GetExtraCoinsRewardCount(), 0);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "extra_coin_range"));
}

struct RewardCase {
  int32_t colors, times, base, expected;
};

class TubeReward : public ::testing::TestWithParam<RewardCase> {};

TEST_P(TubeReward, RisesAlongAQuarterSine) {
  const RewardCase& c = GetParam();
  // The expected values follow base + (colours - 1) * base * sin(pi/2 * t), where t is (times - 1)
  // / (colours - 1) held between 0 and 1. For 5 colours, tube 3 and base 10, t is 0.5, so 10 + 40
  // * 0.707 = 38.3 gives 38.
  EXPECT_EQ(JsonConfigHelper::TubeRewardCount(c.colors, c.times, c.base), c.expected)
      << c.colors << " colours, tube " << c.times << ", base " << c.base;
}

// Tube 0 pays the same as tube 1, and tubes beyond the colour count stay at the top, colours times
// base. With one colour there is no rise to divide by, so the answer is the base.
INSTANTIATE_TEST_SUITE_P(
    Cases, TubeReward,
    ::testing::Values(RewardCase{5, 0, 10, 10}, RewardCase{5, 1, 10, 10}, RewardCase{5, 2, 10, 25},
                      RewardCase{5, 3, 10, 38}, RewardCase{5, 4, 10, 47}, RewardCase{5, 5, 10, 50},
                      RewardCase{5, 9, 10, 50}, RewardCase{1, 1, 10, 10}, RewardCase{1, 4, 10, 10},
                      RewardCase{2, 2, 7, 14}, RewardCase{3, 2, 10, 24}, RewardCase{10, 10, 15, 150},
                      RewardCase{4, 2, 1, 2} /* 3 * sin(pi/6) + 1 = 2.5 in floats rounds to even: 2 */,
                      RewardCase{4, 2, 3, 8} /* 7.5 rounds to even: 8 */,
                      RewardCase{10, 20, INT32_MAX, INT32_MAX} /* clamped, not overflowed */));

// Extends JsonConfig to reuse FileValueConfig and adds a bare save in the static
// ArchiveComponent::Data. The destructor drops that save again so that it does not reach the next
// test.
class TubeRewardFromTheSave : public JsonConfig {
 protected:
  TubeRewardFromTheSave() {
    ArchiveComponent::Data = std::make_shared<GameArchiveData>();
    ArchiveComponent::Data->gameLevelData = std::make_shared<GameLevelData>();
  }
  ~TubeRewardFromTheSave() override { ArchiveComponent::Data.reset(); }
  static void SetLayout(int32_t colors) {
    auto layout = std::make_shared<PresetLevelData>();
    layout->ColorCount = colors;
    ArchiveDataHelper::SetPresetLevelData(layout);
  }
};

TEST_F(TubeRewardFromTheSave, UsesTheLayoutsColoursTheTubesRewardedAndTheBase) {
  FileValueConfig({{"BaseChipRewardCount", 10}});
  SetLayout(5);
  EXPECT_EQ(JsonConfigHelper::GetTubeRewardCount(), 10) << "no saved board yet: t = 0";
  // Repeats values from the TubeReward cases, now taken from the configuration and the save; 8 is
  // beyond the 5 colours and stays at 50.
  for (auto [times, reward] : {std::pair{1, 10}, {3, 38}, {5, 50}, {8, 50}}) {
    ArchiveDataHelper::SetChipRewardTimes(times);
    EXPECT_EQ(JsonConfigHelper::GetTubeRewardCount(), reward) << times;
  }
}

TEST_F(TubeRewardFromTheSave, WithoutALayoutItIsZeroAndLogged) {
  FileValueConfig({{"BaseChipRewardCount", 10}});
  eng::LogCapture log;
  EXPECT_EQ(JsonConfigHelper::GetTubeRewardCount(), 0);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "请检查关卡数据生成"));
  // Colours less one times the base would be -30 here, so the formula could fall below zero; the
  // method answers 0 instead.
  SetLayout(-2);
  EXPECT_EQ(JsonConfigHelper::GetTubeRewardCount(), 0) << "a broken layout pays nothing rather than taking chips";
}

}  // namespace
