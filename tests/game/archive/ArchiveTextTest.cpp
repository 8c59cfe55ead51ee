// The stored text: its exact form, round trips and how odd texts read.
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "ArchiveFixture.h"
#include "Datas/ArchiveData/ArchiveDate.h"
#include "engine/core/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// Reads a text without the service, so nothing is stored, logged as a load or kept aside by these
// tests. They look at the result directly: ok and error tell whether the text is an archive at
// all, problems names the single fields that were replaced, and data holds the record. The plain
// codec takes the token as it stands.
ArchiveJson::ReadResult Read(const std::string& text) { return ArchiveJson::FromText(text, TokenCodec::Plain()); }

// Builds the exact text of a new archive. The parameter is the one value drawn at random. The prop
// counts are the getAmount numbers of the fixture's configuration, filed under propType: the entry
// named Tube with amount 1 appears as AddEmptyTube. A new field, a changed default or another
// field order must be repeated here.
std::string FreshText(int settleLeftLevels) {
  return std::string(R"({"currencyData":{"Coin":0,"Chip":0},)"
                     R"("propData":{"propCountDict":{"Replay":2,"Undo":5,"Hint":3,"AddEmptyTube":1}},)"
                     R"("skinData":{"ThemeIndex":0,"TubeSkinIndex":0,"BallSkinIndex":0,"ThemeUnlockState":[1,0,0,0,0],)"
                     R"("TubeSkinUnlockState":[1,0,0,0,0],"BallSkinUnlockState":[1,0,0,0,0]},)"
                     R"("gameLevelData":{"GameLevelId":0,"presetLevelData":null,"gameLevelRevertData":null,"SettleLeftLevels":)") +
         std::to_string(settleLeftLevels) +
         R"(},"othersData":{"CompletedGuideStepList":[],"NeedShowTerms":true,"NeedShowWithdrawGuide":true,)"
         R"("NeedRateUs":false,"HaveRated":false,"AdAvaliable":true,"AdPlaySuccessTimes":0,"GuessBallTimes":0,)"
         R"("GuessBallSuccessTimes":0,"GuessBallFailTimes":0,"UserStatus":0,"NextGuessBallDate":"0001-01-01T00:00:00",)"
         R"("FirstGetChips":true,"NeedRateUsAfterCashout":false,"HaveRatedAfterCashout":false,"FirstCashoutSuccess":false,)"
         R"("ChipCountAfterCashout":0,"NeedRateUsAfterLevelClear":false,"HaveRatedAfterLevelClear":false},)"
         R"("networkData":{"m_api_token":"","m_uid":"","m_account":"","m_is_proxy_available":false,)"
         R"("m_is_region_valid":false,"m_gaid":"","m_idfv":"","m_idfa":"","m_adjustId":"",)"
         R"("m_player_attribution_status":0,"m_is_attribution_player":false,"m_cashout_records":{"total":0,"list":[]},)"
         R"("m_need_refresh_records":true,"m_last_endTime":0,"m_period_index":0}})";
}

// The fixture matters even to tests that store nothing: it fills the prop configuration from which
// a fresh archive takes its counts.
class ArchiveText : public ArchiveFixture {};

TEST_F(ArchiveText, FreshArchiveIsWrittenCompactInFieldOrder) {
  auto fresh = ArchiveDataHelper::InitArchiveData();
  int settle = fresh->gameLevelData->SettleLeftLevels;
  // Only these two draws are possible; the drawn one is then passed on, so the text comparison
  // does not depend on chance.
  ASSERT_TRUE(settle == 2 || settle == 3);
  EXPECT_EQ(Canonical(fresh), FreshText(settle));
}

TEST_F(ArchiveText, EveryFieldSurvivesARoundTrip) {
  auto rich = RichArchive();
  // RichArchive sets nearly every field away from its default, so a field dropped by the writer or
  // the reader would change the second text.
  std::string text = Canonical(rich);
  auto read = Read(text);
  ASSERT_TRUE(read.ok) << read.error;
  ASSERT_TRUE(read.data);
  EXPECT_EQ(Canonical(read.data), text);
  // Spot checks that the fields land where they belong, not only that the text is stable.
  const auto& level = *read.data->gameLevelData;
  ASSERT_TRUE(level.gameLevelRevertData && level.gameLevelRevertData->moveHistory);
  EXPECT_EQ(level.gameLevelRevertData->moveHistory->at(0), MoveRecord(0, 3, {3, 2}));
  EXPECT_EQ(level.gameLevelRevertData->tubeDatas.at(2).colors, (std::vector<int32_t>{100, 100, 2, 3}));
  EXPECT_EQ(level.presetLevelData->ColorCount, 4);
  // One second is 10,000,000 ticks, so the last seven digits, 1234500, are a fraction of .12345
  // seconds. The text form must carry it without loss.
  EXPECT_EQ(read.data->othersData->NextGuessBallDate, 638700000001234500LL);
  EXPECT_EQ(read.data->networkData->m_api_token, "tok-\"secret\"-42");
  // A millisecond count too large for 32 bits, which would show a narrowing on the way.
  EXPECT_EQ(read.data->networkData->m_last_endTime, 1735689600123LL);
  EXPECT_EQ(read.data->propData->propCountDict.at(PropType::AddEmptyTube), -2);
  EXPECT_DOUBLE_EQ(read.data->networkData->m_cashout_records->list->at(1).amount, 0.1);
}

TEST_F(ArchiveText, KeysFollowTheFieldOrderAndThePropNames) {
  Json j = Json::parse(Canonical(RichArchive()));
  std::vector<std::string> keys;
  // Json is the ordered kind, which keeps the keys as they stand in the text; the default kind of
  // the library sorts them and would hide a wrong order.
  for (auto& [k, v] : j["gameLevelData"]["gameLevelRevertData"].items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"tubeDatas", "AddedEmptyTubeCount", "moveHistory", "ChipRewardTimes",
                                      "RewardedTubeColors"}));
  EXPECT_EQ(j["gameLevelData"]["gameLevelRevertData"]["moveHistory"][0].dump(),
            R"({"fromTubeIndex":0,"toTubeIndex":3,"movedBallColors":[3,2]})");
  EXPECT_EQ(j["propData"].dump(), R"({"propCountDict":{"Replay":1,"Undo":0,"Hint":9,"AddEmptyTube":-2}})");
  // Enumerations are stored as numbers, so renumbering their members would change the meaning of
  // archives already stored.
  EXPECT_EQ(j["othersData"]["UserStatus"], 2);
  EXPECT_EQ(j["networkData"]["m_player_attribution_status"], 2);
  EXPECT_EQ(j["networkData"]["m_cashout_records"]["list"][0].dump(),
            R"({"amount":1.25,"status":1,"createDate":"2025-03-04T10:20:30+08:00"})");
}

TEST_F(ArchiveText, MissingKeysKeepTheConstructorValues) {
  // Covers both kinds of gap: fields missing inside a record that is there, and whole records that
  // are missing. Neither makes the read fail.
  auto read = Read(R"({"currencyData":{"Coin":5},"gameLevelData":{"GameLevelId":3}})");
  ASSERT_TRUE(read.ok) << read.error;
  const GameArchiveData& d = *read.data;
  EXPECT_EQ(d.currencyData->Coin, 5);
  EXPECT_EQ(d.currencyData->Chip, 0);
  EXPECT_EQ(d.gameLevelData->GameLevelId, 3);
  EXPECT_EQ(d.gameLevelData->SettleLeftLevels, 2);  // constructor value, not a fresh draw
  // A missing othersData: the constructor values.
  EXPECT_TRUE(d.othersData->NeedShowTerms);
  EXPECT_TRUE(d.othersData->AdAvaliable);
  EXPECT_EQ(d.othersData->NextGuessBallDate, 0);
  // A missing networkData holds no strings and no cash-out record, unlike a fresh archive.
  EXPECT_FALSE(d.networkData->m_api_token.has_value());
  EXPECT_FALSE(d.networkData->m_uid.has_value());
  EXPECT_EQ(d.networkData->m_cashout_records, nullptr);
  // A fresh archive has true here. Defaults come from two places, the constructors and
  // InitArchiveData, and reading fills gaps from the constructors only.
  EXPECT_FALSE(d.networkData->m_need_refresh_records);
  // A missing propData holds no counts.
  EXPECT_TRUE(d.propData->propCountDict.empty());
  EXPECT_EQ(d.skinData->ThemeUnlockState, (std::vector<int32_t>{1, 0, 0, 0, 0}));
  // ...and the constructor values are what the next save writes.
  Json j = Json::parse(Canonical(read.data));
  EXPECT_EQ(j["networkData"]["m_uid"], nullptr);
  EXPECT_EQ(j["networkData"]["m_cashout_records"], nullptr);
  EXPECT_EQ(j["propData"]["propCountDict"].dump(), "{}");
}

TEST_F(ArchiveText, UnknownKeysAreIgnoredAndGoneAfterTheNextSave) {
  // Unknown names at three depths: at the root, inside a record and among the props.
  auto read = Read(R"({"extra":[1,2,{"x":null}],"currencyData":{"Coin":9,"Gems":4},)"
                   R"("propData":{"propCountDict":{"Hint":4,"Teleport":7}}})");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.data->currencyData->Coin, 9);
  // Only the stored prop is in the map. The reader does not add the other props from the
  // configuration.
  EXPECT_EQ(read.data->propData->propCountDict, (std::map<PropType, int32_t>{{PropType::Hint, 4}}));
  std::string text = Canonical(read.data);
  EXPECT_EQ(text.find("extra"), std::string::npos);
  EXPECT_EQ(text.find("Gems"), std::string::npos);
  EXPECT_EQ(text.find("Teleport"), std::string::npos);
}

TEST_F(ArchiveText, NullLeavesARecordFieldWithoutARecord) {
  // What null becomes depends on the field: a record held by pointer becomes a null pointer, a
  // plain list becomes empty, and an optional string or list has no value.
  auto read = Read(R"({"gameLevelData":{"presetLevelData":null,)"
                   R"("gameLevelRevertData":{"moveHistory":null,"tubeDatas":null}},)"
                   R"("networkData":{"m_cashout_records":{"total":3,"list":null},"m_uid":null}})");
  ASSERT_TRUE(read.ok) << read.error;
  const GameArchiveData& d = *read.data;
  EXPECT_EQ(d.gameLevelData->presetLevelData, nullptr);
  ASSERT_NE(d.gameLevelData->gameLevelRevertData, nullptr);
  EXPECT_EQ(d.gameLevelData->gameLevelRevertData->moveHistory, nullptr);
  EXPECT_TRUE(d.gameLevelData->gameLevelRevertData->tubeDatas.empty());
  EXPECT_EQ(d.networkData->m_cashout_records->total, 3);
  EXPECT_FALSE(d.networkData->m_cashout_records->list.has_value());
  EXPECT_FALSE(d.networkData->m_uid.has_value());
  // Written back as null again.
  Json j = Json::parse(Canonical(read.data));
  EXPECT_EQ(j["gameLevelData"]["presetLevelData"], nullptr);
  EXPECT_EQ(j["gameLevelData"]["gameLevelRevertData"]["moveHistory"], nullptr);
  EXPECT_EQ(j["networkData"]["m_cashout_records"]["list"], nullptr);
  EXPECT_EQ(j["networkData"]["m_uid"], nullptr);
  // The literal null is an archive that holds nothing (the archive service refuses to play on it).
  auto none = Read("null");
  // ok alone is therefore no proof of a record; a caller must test data as well before using it.
  EXPECT_TRUE(none.ok);
  EXPECT_EQ(none.data, nullptr);
}

TEST_F(ArchiveText, ARootRecordThatIsNullOrMissingStartsFromItsConstructorAndIsNamed) {
  // An empty record is accepted silently, while null or a missing key at the root is named. Two
  // nulls and the absent networkData make the three problems counted at the end.
  auto read = Read(R"({"currencyData":null,"othersData":null,"propData":{},"skinData":{},"gameLevelData":{}})");
  ASSERT_TRUE(read.ok) << read.error;
  const GameArchiveData& d = *read.data;
  ASSERT_NE(d.currencyData, nullptr);
  ASSERT_NE(d.othersData, nullptr);
  EXPECT_EQ(d.currencyData->Coin, 0);
  EXPECT_TRUE(d.othersData->NeedShowTerms);
  ASSERT_NE(d.networkData, nullptr);
  std::string problems;
  for (const auto& p : read.problems) problems += p + "\n";
  EXPECT_NE(problems.find("currencyData: expected a record, not null"), std::string::npos) << problems;
  EXPECT_NE(problems.find("othersData: expected a record, not null"), std::string::npos) << problems;
  EXPECT_NE(problems.find("networkData: missing"), std::string::npos) << problems;
  EXPECT_EQ(read.problems.size(), 3u) << problems;
}

TEST_F(ArchiveText, StoredArraysKeepTheirLength) {
  // Shorter, longer and empty, against the five entries the constructor sets. The stored length
  // wins: nothing is padded or cut, so code that indexes these lists cannot count on five entries.
  for (std::string states : {"[1,0,1]", "[1,0,0,0,0,1,1]", "[]"}) {
    auto read = Read(R"({"skinData":{"ThemeUnlockState":)" + states + R"(,"BallSkinUnlockState":)" + states + "}}");
    ASSERT_TRUE(read.ok) << states << ": " << read.error;
    EXPECT_EQ(Json(read.data->skinData->ThemeUnlockState).dump(), states);
    EXPECT_EQ(Json::parse(Canonical(read.data))["skinData"]["BallSkinUnlockState"].dump(), states);
    // This list is not in the text and keeps the constructor's five entries.
    EXPECT_EQ(read.data->skinData->TubeSkinUnlockState.size(), 5u);
  }
}

TEST_F(ArchiveText, TextsThatAreNoArchiveEndTheReadWithWhere) {
  struct Case {
    const char* text;
    const char* where;
  };
  // The first three fail in the parser: no text, a missing closing brace, and a byte that is not
  // UTF-8. The others are valid JSON whose root is no object, so the error names the archive
  // instead.
  const Case cases[] = {
      {"", "not JSON"},
      {"{\"currencyData\":{\"Coin\":1}", "not JSON"},
      {"{\"a\":\"\xff\"}", "not JSON"},
      {"[]", "archive"},
      {"7", "archive"},
      {"\"text\"", "archive"},
  };
  for (const Case& c : cases) {
    auto read = Read(c.text);
    EXPECT_FALSE(read.ok) << c.text;
    EXPECT_NE(read.error.find(c.where), std::string::npos) << c.text << " -> " << read.error;
  }
}

// A field that does not fit takes its constructor value and is named; the rest of the archive is
// read as stored (here the coins, the level and the selected wallpaper beside the bad field).
TEST_F(ArchiveText, AFieldThatDoesNotFitTakesItsDefaultAndTheRestIsKept) {
  struct Case {
    const char* field;  // a JSON member of the root record it damages, or of the record named by its path
    const char* where;
    // May be empty: those cases check only that the field is named and that the other records are
    // untouched.
    std::function<void(const GameArchiveData&)> check;  // the damaged field's value afterwards
  };
  // Builds a check for a given balance. The value is captured by copy because the returned
  // function outlives this call.
  auto coins = [](int v) { return [v](const GameArchiveData& d) { EXPECT_EQ(d.currencyData->Coin, v); }; };
  // Values are not converted to fit: a quoted 5 does not become 5, 1.5 is not rounded, and
  // 2147483648, one above the 32-bit limit, does not wrap round. Each case damages one place, and
  // its path must appear in the problem.
  const Case cases[] = {
      {R"("currencyData":[])", "currencyData", coins(0)},
      {R"("currencyData":{"Coin":"5","Chip":8})", "currencyData.Coin",
       [](const GameArchiveData& d) {
         EXPECT_EQ(d.currencyData->Coin, 0);
         EXPECT_EQ(d.currencyData->Chip, 8);
       }},
      {R"("currencyData":{"Coin":1.5})", "currencyData.Coin", coins(0)},
      {R"("currencyData":{"Coin":2147483648})", "currencyData.Coin", coins(0)},
      {R"("currencyData":{"Chip":null,"Coin":4})", "currencyData.Chip", coins(4)},
      {R"("othersData":{"NeedShowTerms":1,"GuessBallTimes":3})", "othersData.NeedShowTerms",
       [](const GameArchiveData& d) {
         // True is the default here and not the stored 1 taken as a boolean; the reported problem
         // is what tells the two apart.
         EXPECT_TRUE(d.othersData->NeedShowTerms);
         EXPECT_EQ(d.othersData->GuessBallTimes, 3);
       }},
      {R"("othersData":{"NextGuessBallDate":"yesterday"})", "othersData.NextGuessBallDate",
       [](const GameArchiveData& d) { EXPECT_EQ(d.othersData->NextGuessBallDate, ArchiveDate::kMinTicks); }},
      {R"("othersData":{"NextGuessBallDate":"2024-02-30T00:00:00Z"})", "othersData.NextGuessBallDate", nullptr},
      {R"("skinData":{"ThemeUnlockState":[1,"0"],"ThemeIndex":2})", "skinData.ThemeUnlockState[1]",
       [](const GameArchiveData& d) {
         // One bad element gives up the whole list: the stored [1,"0"] turns into the five default
         // entries, not into a list with a hole. The problem still names the element.
         EXPECT_EQ(d.skinData->ThemeUnlockState, (std::vector<int32_t>{1, 0, 0, 0, 0}));
         EXPECT_EQ(d.skinData->ThemeIndex, 2);
       }},
      // A level's layout or saved board is read whole or not at all: the level starts afresh.
      {R"("gameLevelData":{"GameLevelId":9,"presetLevelData":{"tubes":[null],"ColorCount":3}})",
       "gameLevelData.presetLevelData.tubes[0]",
       [](const GameArchiveData& d) {
         // The sound ColorCount of the layout goes with its bad tube, since half a layout could
         // not be played. The level number beside it is kept.
         EXPECT_EQ(d.gameLevelData->presetLevelData, nullptr);
         EXPECT_EQ(d.gameLevelData->GameLevelId, 9);
       }},
      {R"("gameLevelData":{"gameLevelRevertData":{"tubeDatas":[{"colors":[1]}],"moveHistory":[{"fromTubeIndex":true}]}})",
       "gameLevelData.gameLevelRevertData.moveHistory[0].fromTubeIndex",
       [](const GameArchiveData& d) { EXPECT_EQ(d.gameLevelData->gameLevelRevertData, nullptr); }},
      {R"("propData":{"propCountDict":{"Hint":"many","Undo":4}})", "propData.propCountDict.Hint",
       [](const GameArchiveData& d) {
         // The bad count is left out and not set to 0, which would mean that the player had used
         // up the prop.
         EXPECT_EQ(d.propData->propCountDict.count(PropType::Hint), 0u) << "made afresh from the configuration";
         EXPECT_EQ(d.propData->propCountDict.at(PropType::Undo), 4);
       }},
      {R"("networkData":{"m_uid":5,"m_account":"a@b.c"})", "networkData.m_uid",
       [](const GameArchiveData& d) {
         EXPECT_FALSE(d.networkData->m_uid.has_value());
         EXPECT_EQ(d.networkData->m_account, "a@b.c");
       }},
      {R"("networkData":[1,2])", "networkData",
       [](const GameArchiveData& d) { EXPECT_FALSE(d.networkData->m_uid.has_value()); }},
      {R"("networkData":{"m_last_endTime":9223372036854775808})", "networkData.m_last_endTime", nullptr},
      {R"("networkData":{"m_cashout_records":{"total":2,"list":[{"amount":"1"}]}})",
       "networkData.m_cashout_records.list[0].amount",
       [](const GameArchiveData& d) {
         EXPECT_EQ(d.networkData->m_cashout_records->total, 2);
         // The record is read field by field too: its amount takes the default, the rest is kept.
         ASSERT_TRUE(d.networkData->m_cashout_records->list.has_value());
         // The entry with the bad amount stays in the list, unlike a bad tube, which discards its
         // whole layout.
         ASSERT_EQ(d.networkData->m_cashout_records->list->size(), 1u);
         EXPECT_EQ(d.networkData->m_cashout_records->list->at(0).amount, 0.0);
       }},
      {R"("gameLevelData":{"GameLevelId":-5})", "gameLevelData.GameLevelId: a level below 1, read as 1",
       [](const GameArchiveData& d) { EXPECT_EQ(d.gameLevelData->GameLevelId, 1); }},
  };
  for (const Case& c : cases) {
    // The other records of a real archive, each holding something of its own.
    Json base = Json::parse(Canonical(RichArchive()));
    // The case holds only a member, so braces are put round it to make it an object that can be
    // parsed.
    Json damage = Json::parse(std::string("{") + c.field + "}");
    const std::string key = damage.begin().key();
    // Replaces the whole root record, so fields that the case does not mention take constructor
    // values, not those of RichArchive.
    base[key] = damage.begin().value();
    // These values differ from both the defaults and RichArchive, so finding them later proves
    // that they were read from this text. The damaged record is skipped: writing into it could
    // undo the damage, and a named key on an array such as [] would throw.
    if (key != "currencyData") base["currencyData"]["Coin"] = 77;
    if (key != "gameLevelData") base["gameLevelData"]["GameLevelId"] = 12;
    if (key != "skinData") base["skinData"]["ThemeIndex"] = 3;
    auto read = Read(base.dump());
    ASSERT_TRUE(read.ok) << c.field << " -> " << read.error;
    std::string problems;
    for (const auto& p : read.problems) problems += p + "\n";
    EXPECT_NE(problems.find(c.where), std::string::npos) << c.field << " -> " << problems;
    // Exactly one problem: a replaced field must not set off further reports, neither in its own
    // record nor in the others.
    EXPECT_EQ(read.problems.size(), 1u) << c.field << " -> " << problems;
    const GameArchiveData& d = *read.data;
    if (key != "currencyData") {
      EXPECT_EQ(d.currencyData->Coin, 77) << c.field;
    }
    if (key != "gameLevelData") {
      EXPECT_EQ(d.gameLevelData->GameLevelId, 12) << c.field;
    }
    if (key != "skinData") {
      EXPECT_EQ(d.skinData->ThemeIndex, 3) << c.field;
    }
    if (c.check) c.check(d);
    // What was read writes back to an archive that reads without problems.
    EXPECT_TRUE(Read(Canonical(read.data)).problems.empty()) << c.field;
  }
}

TEST_F(ArchiveText, DatesWithMoreFractionDigitsThanKeptAreReadAndCut) {
  // Seven digits are kept, one tick being 100 nanoseconds. The rest is cut, not rounded:
  // .123456789 gives .1234567. The second text has more digits than a 64-bit integer could
  // collect. The third is less than one tick, so no fraction is left and the point goes too.
  const std::pair<const char*, const char*> cases[] = {
      {"2026-01-02T03:04:05.123456789Z", "2026-01-02T03:04:05.1234567Z"},
      {"2026-01-02T03:04:05.12345670000000000001Z", "2026-01-02T03:04:05.1234567Z"},
      {"2026-01-02T03:04:05.00000009Z", "2026-01-02T03:04:05Z"},
  };
  for (auto [stored, kept] : cases) {
    auto ticks = ArchiveDate::FromIsoText(stored);
    ASSERT_TRUE(ticks) << stored;
    EXPECT_EQ(ArchiveDate::ToIsoText(*ticks), kept);
    auto read = Read(std::string(R"({"othersData":{"NextGuessBallDate":")") + stored + "\"}}");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.data->othersData->NextGuessBallDate, *ticks);
  }
  // A point must be followed by at least one digit, and each character up to the zone must be a
  // digit, even though surplus digits are ignored.
  EXPECT_FALSE(ArchiveDate::FromIsoText("2026-01-02T03:04:05.Z"));
  EXPECT_FALSE(ArchiveDate::FromIsoText("2026-01-02T03:04:05.12a4Z"));
}

TEST_F(ArchiveText, WholeNumbersFitTheirFieldsToTheLimits) {
  // The outermost values that fit, in 32 and in 64 bits; one step beyond is refused, as the
  // damaged-field cases show. Chips may be negative, while a balance of coins below zero is not
  // kept.
  auto read = Read(R"({"currencyData":{"Coin":2147483647,"Chip":-2147483648},)"
                   R"("networkData":{"m_last_endTime":-9223372036854775808},)"
                   R"("othersData":{"UserStatus":9,"CompletedGuideStepList":[0,1,5]}})");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.data->currencyData->Coin, INT32_MAX);
  EXPECT_EQ(read.data->currencyData->Chip, INT32_MIN);
  EXPECT_EQ(read.data->networkData->m_last_endTime, INT64_MIN);
  // Enumeration values are kept as stored, known member or not.
  EXPECT_EQ(static_cast<int>(read.data->othersData->UserStatus), 9);
  EXPECT_EQ(Json::parse(Canonical(read.data))["othersData"]["CompletedGuideStepList"].dump(), "[0,1,5]");
}

TEST_F(ArchiveText, NumbersWithoutAJsonFormAreStoredAsZero) {
  auto data = std::make_shared<GameArchiveData>();
  data->networkData->m_cashout_records = std::make_shared<CashoutRecordData>();
  // JSON has no number for NaN or infinity, and the library prints null for both, so the writer
  // has to replace them before the text is made.
  data->networkData->m_cashout_records->list = std::vector<CashoutRecordItemData>{
      {std::numeric_limits<double>::quiet_NaN(), 0, "a"}, {std::numeric_limits<double>::infinity(), 0, "b"}};
  std::string text = Canonical(data);
  auto read = Read(text);
  ASSERT_TRUE(read.ok) << text;  // a NaN written as null would make the archive unreadable
  EXPECT_EQ(read.data->networkData->m_cashout_records->list->at(0).amount, 0);
  EXPECT_EQ(read.data->networkData->m_cashout_records->list->at(1).amount, 0);
}

TEST_F(ArchiveText, TextThatIsNotUtf8IsStoredReadable) {
  auto data = std::make_shared<GameArchiveData>();
  // By default the library throws when it writes a string that is not UTF-8, which would stop the
  // save. The writer has to avoid that.
  data->networkData->m_account = std::string("bad\xff\xfe");
  std::string text = Canonical(data);
  auto read = Read(text);
  ASSERT_TRUE(read.ok) << read.error;
  // Each of the two bad bytes becomes one replacement character of three bytes, so the text stays
  // readable but the original bytes are lost.
  EXPECT_EQ(read.data->networkData->m_account, "bad\xEF\xBF\xBD\xEF\xBF\xBD");
}

// Needs no fixture, since the conversion works on its arguments alone. Ticks count from the start
// of year 1, and each pair is checked in both directions.
TEST(ArchiveDateText, SmallestDateAndUtcTimes) {
  struct Case {
    int64_t ticks;
    const char* text;
  };
  // With 10,000,000 ticks to the second, 5000000 more gives .5 and 1230000 more gives .123:
  // trailing zeros are dropped, down to a single tick at the seventh digit. Zero is the one value
  // written without a Z.
  const Case cases[] = {
      {0, "0001-01-01T00:00:00"},
      {621355968000000000LL, "1970-01-01T00:00:00Z"},
      {621355968000000000LL + 5000000, "1970-01-01T00:00:00.5Z"},
      {621355968000000000LL + 1, "1970-01-01T00:00:00.0000001Z"},
      {638447616000000000LL + 1230000, "2024-02-29T00:00:00.123Z"},
      {ArchiveDate::kMaxTicks, "9999-12-31T23:59:59.9999999Z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArchiveDate::ToIsoText(c.ticks), c.text) << c.ticks;
    EXPECT_EQ(ArchiveDate::FromIsoText(c.text), c.ticks) << c.text;
  }
  // Other forms that read: a zone offset (converted to UTC), no zone, a year-1 midnight with Z.
  EXPECT_EQ(ArchiveDate::FromIsoText("1970-01-01T08:00:00+08:00"), 621355968000000000LL);
  // A time without a zone is taken as UTC and never as local time, so the result does not depend
  // on the device.
  EXPECT_EQ(ArchiveDate::FromIsoText("1970-01-01T00:00:00"), 621355968000000000LL);
  EXPECT_EQ(ArchiveDate::FromIsoText("0001-01-01T00:00:00Z"), 0);
  // Among these are a year 0, a 29 February outside a leap year, hour 24, and a space in place of
  // the T. The one with the offset is well formed, but in UTC it would fall an hour before the
  // smallest date, so it has no tick value.
  for (const char* bad : {"", "0000-01-01T00:00:00", "2023-02-29T00:00:00Z", "2024-01-01T24:00:00Z",
                          "2024-01-01T00:00:00.Z", "2024-01-01 00:00:00Z",
                          "0001-01-01T00:00:00+01:00", "2024-01-01T00:00:00Zjunk"})
    EXPECT_FALSE(ArchiveDate::FromIsoText(bad).has_value()) << bad;
}

}  // namespace
