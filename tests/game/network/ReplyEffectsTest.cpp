// What each reply changes: the period check, the chip rules of "quota" and "plus", the token and
// verdicts of "setup" (and that the token stays out of the log), the flags of "claim" and "link",
// and replies that must end their operation without changing anything.
#include <gtest/gtest.h>

#include "Datas/ApiData/UrlEndpoint.h"
#include "NetworkFixture.h"

namespace {

using Json = AppNetwork::Json;

// Replies go straight into ApplyReply, without a server or frame steps, so each test sees just the
// changes that one reply makes to the archive, the temporary data and the record.
class ReplyEffectsTest : public nettest::NetworkFixture {
 protected:
  // A 200 reply whose "data" is the sealed object.
  static std::string Ok(const Json& data) {
    Json reply;
    reply["code"] = 200;
    reply["message"] = "success";
    // Sealed with the same key that UseServerPort writes into the game's configuration, so the
    // client can open it.
    reply["data"] = AppNetwork::EncryptMd5_(data.dump(), nettest::kKey);
    return reply.dump();
  }
  // Builds a complete quota object. Only the reward, the period end and the account vary between
  // tests; the other values are fixed so that a test can check or erase single fields.
  static Json Quota(int reward, std::int64_t endTime, const char* account = "a@b.co") {
    Json q;
    q["target"] = 500000;
    q["reward"] = reward;
    q["account"] = account;
    q["amount"] = 12.5;
    q["displayAmount"] = 12.5;
    q["limitAmount"] = 10;
    q["eLimitAmount"] = 10;
    q["nowTime"] = nettest::kStartMs;
    q["endTime"] = endTime;
    return q;
  }
  // Passes on the exception of ApplyReply, which is how an unusable reply ends its operation. The
  // payload stands for the request's own data, and "link" takes the account from it.
  void Apply(std::string_view endpoint, const std::string& body, const Json& payload = Json::object()) {
    AppNetwork::ApplyReply(endpoint, body, payload, record_);
  }
  // Shared by the calls within one test, so a later reply is applied over the results of the
  // earlier one.
  AppRequestData record_;
};

TEST_F(ReplyEffectsTest, PeriodIndexStartsAtZeroAndCountsEachNewPeriodOnce) {
  struct Case {
    std::int64_t endTime;
    int index;
    bool resetLogged;
  };
  // The end time identifies the period. 1000 is the first one seen and gives index 0, and seeing
  // it again changes nothing; 2000 is new and gives 1, repeated it stays 1, and 3000 gives 2. The
  // reset line is logged only when an earlier period is replaced, so not for the first.
  const Case steps[] = {{1000, 0, false}, {1000, 0, false}, {2000, 1, true}, {2000, 1, false}, {3000, 2, true}};
  ArchiveDataHelper::SetTimePeriodIndex(5);  // a first period ever seen starts the count again
  for (const Case& c : steps) {
    // A new capture for each step, so a reset logged by an earlier step cannot satisfy this one.
    eng::LogCapture log;
    AppNetwork::CheckPeriod(c.endTime);
    EXPECT_EQ(ArchiveDataHelper::TimePeriodIndex(), c.index) << c.endTime;
    EXPECT_EQ(ArchiveDataHelper::LastEndTime(), c.endTime);
    EXPECT_EQ(log.Contains("3小时筹码兑换清零，更新筹码倍率"), c.resetLogged) << c.endTime;
  }
}

TEST_F(ReplyEffectsTest, QuotaSetsTheChipCountEvenLowerAndResetsTheNoticeMark) {
  ArchiveDataHelper::SetChip(900);
  // The mark of 800 lies above the new count of 300, so it has to drop to 0; otherwise the next
  // notice would be measured from chips the player no longer has.
  NetworkTempData::chip_push_value = 800;
  Apply(UrlEndpoint::Amount, Ok(Quota(300, 5000)));
  EXPECT_EQ(record_.m_code, 200);
  EXPECT_EQ(ArchiveDataHelper::Chip(), 300);
  EXPECT_EQ(NetworkTempData::chip_push_value, 0);
  ASSERT_TRUE(NetworkTempData::amountData);
  EXPECT_EQ(NetworkTempData::amountData->endTime, 5000);
  EXPECT_DOUBLE_EQ(NetworkTempData::amountData->limitAmount, 10);
  EXPECT_EQ(Net().m_account, "a@b.co");
  ASSERT_TRUE(record_.m_data);
  EXPECT_EQ(record_.m_data->at("reward"), 300);

  // Here the count of 400 is above the mark of 200, so the mark stays.
  NetworkTempData::chip_push_value = 200;
  Apply(UrlEndpoint::Amount, Ok(Quota(400, 5000)));
  EXPECT_EQ(NetworkTempData::chip_push_value, 200) << "more chips than at the last notice keep the mark";
}

TEST_F(ReplyEffectsTest, QuotaWithoutAccountEndsTheOperationUnchanged) {
  ArchiveDataHelper::SetChip(900);
  Json q = Quota(300, 5000);
  q.erase("account");
  // The missing field has to be noticed before anything is written: the chips stay at 900 instead
  // of 300, no quota data appears and the period end is not recorded.
  EXPECT_THROW(Apply(UrlEndpoint::Amount, Ok(q)), std::runtime_error);
  EXPECT_EQ(ArchiveDataHelper::Chip(), 900);
  EXPECT_FALSE(NetworkTempData::amountData);
  EXPECT_EQ(ArchiveDataHelper::LastEndTime(), 0);
}

TEST_F(ReplyEffectsTest, PlusRaisesButNeverLowersTheChipCount) {
  // Starting from 300, a reward of 500 raises the count to 500, a reward of 100 leaves it there,
  // and 800 raises it again. The rows build on each other, so their order matters.
  const std::pair<int, int> cases[] = {{500, 500}, {100, 500}, {800, 800}};  // reply reward, chips after
  ArchiveDataHelper::SetChip(300);
  for (const auto& [reward, after] : cases) {
    // Both flags are put back on each pass, which shows that a reply changes them even when the
    // chip count stays the same.
    AppNetwork::m_quota_use_cache = true;
    NetworkTempData::need_refresh_amount = false;
    Apply(UrlEndpoint::SyncScore, Ok(Json{{"reward", reward}}));
    EXPECT_EQ(ArchiveDataHelper::Chip(), after) << reward;
    // The sync mark takes the resulting count and not the reply's reward: after the reply of 100
    // it is 500.
    EXPECT_EQ(NetworkTempData::chip_sync_value, after);
    EXPECT_TRUE(NetworkTempData::need_refresh_amount);
    EXPECT_FALSE(AppNetwork::m_quota_use_cache);
  }
}

TEST_F(ReplyEffectsTest, FailedCodesChangeOnlyTheCode) {
  ArchiveDataHelper::SetChip(300);
  Apply(UrlEndpoint::SyncScore, R"({"code":500,"message":"fault"})");
  Apply(UrlEndpoint::Amount, R"({"code":401,"message":"token"})");
  // The second reply replaces the 500 of the first. The message stays empty because these two
  // endpoints do not copy it into the record, unlike "claim".
  EXPECT_EQ(record_.m_code, 401);
  EXPECT_EQ(record_.m_msg, "");
  EXPECT_EQ(ArchiveDataHelper::Chip(), 300);
  EXPECT_FALSE(NetworkTempData::amountData);
  EXPECT_FALSE(NetworkTempData::need_refresh_amount);
}

TEST_F(ReplyEffectsTest, SetupStoresTokenAndVerdictsAndLogsNoToken) {
  // Sets up the HTTP layer with an empty token header, so the check below shows that the setup
  // reply filled it.
  WebRequestHelper::Init("http://127.0.0.1:1/", 15, WebRequestHelper::Headers{{"x-auth-token", ""}}, true);
  const std::string token = "00112233445566778899aabbccddeeff0011223344556677";
  eng::LogCapture log;
  Apply(UrlEndpoint::Init,
        Ok(Json{{"token", token}, {"uid", "12345678"}, {"region", false}, {"proxy", true}, {"reward", 42}}));
  EXPECT_EQ(Net().m_api_token, token);
  EXPECT_EQ(http_->DefaultHeader("x-auth-token"), token);
  EXPECT_EQ(Net().m_uid, "12345678");
  EXPECT_FALSE(Net().m_is_region_valid);
  EXPECT_TRUE(Net().m_is_proxy_available);
  // The setup reply carries a chip count too, and it is applied along with the token.
  EXPECT_EQ(ArchiveDataHelper::Chip(), 42);
  // Finding the uid in the log shows that the capture did see the decoded data, which gives the
  // missing token below its meaning.
  EXPECT_TRUE(log.Contains("12345678")) << "the decoded data is logged";
  EXPECT_FALSE(log.Contains(token));
  EXPECT_FALSE(log.Contains(Json::parse(Ok(Json{{"token", token}})).at("data").get<std::string>().substr(0, 24)));
}

TEST_F(ReplyEffectsTest, SetupWithUndecodableDataStoresNothing) {
  EXPECT_THROW(Apply(UrlEndpoint::Init, R"({"code":200,"message":"success","data":"bm90IHNlYWxlZA=="})"),
               std::runtime_error);
  // Two more unusable forms follow: a reply without any data, and a token that is a number instead
  // of a string.
  EXPECT_THROW(Apply(UrlEndpoint::Init, R"({"code":200,"message":"success"})"), std::runtime_error);
  EXPECT_THROW(Apply(UrlEndpoint::Init, Ok(Json{{"token", 5}})), std::runtime_error);
  EXPECT_FALSE(Net().m_api_token.has_value() && !Net().m_api_token->empty());
}

TEST_F(ReplyEffectsTest, ClaimMarksRecordsAndTheRatePromptWhateverTheCodeClearsTheQuotaCache) {
  AppNetwork::m_quota_use_cache = true;
  Net().m_need_refresh_records = false;
  // A refused claim still drops the quota cache, but it marks neither the history for a refresh
  // nor the player for the rating prompt.
  Apply(UrlEndpoint::Payout, R"({"code":400,"message":"Minimum withdrawal amount is $10"})");
  EXPECT_EQ(record_.m_msg, "Minimum withdrawal amount is $10");
  EXPECT_FALSE(AppNetwork::m_quota_use_cache);
  EXPECT_FALSE(Net().m_need_refresh_records);
  EXPECT_FALSE(ArchiveDataHelper::NeedRateUs());

  Apply(UrlEndpoint::Payout, R"({"code":200,"message":"success"})");
  EXPECT_TRUE(Net().m_need_refresh_records);
  EXPECT_TRUE(ArchiveDataHelper::NeedRateUs());

  // The accepted claim above switched the prompt on, so it is cleared first. Otherwise the last
  // check could not tell an old mark from a new one.
  ArchiveDataHelper::SetNeedRateUs(false);
  ArchiveDataHelper::SetHaveRated(true);
  Apply(UrlEndpoint::Payout, R"({"code":200,"message":"success"})");
  EXPECT_FALSE(ArchiveDataHelper::NeedRateUs()) << "a player who rated is not asked again";
}

TEST_F(ReplyEffectsTest, LinkStoresTheRequestedAccountAndNeedsAMessage) {
  // The reply does not contain the account, so the value to store has to come from the request.
  const Json payload = Json{{"account", "me@example.com"}};
  Apply(UrlEndpoint::BindAccount, R"({"code":400,"message":"Please enter a valid e-mail account."})", payload);
  EXPECT_FALSE(Net().m_account.has_value() && *Net().m_account == "me@example.com");
  Apply(UrlEndpoint::BindAccount, R"({"code":200,"message":"success"})", payload);
  EXPECT_EQ(Net().m_account, "me@example.com");
  // A code of 200 is not enough: without a message the reply is rejected before the account is
  // stored, and the earlier address stays.
  EXPECT_THROW(Apply(UrlEndpoint::BindAccount, R"({"code":200})", Json{{"account", "x@y.zz"}}), std::runtime_error);
  EXPECT_EQ(Net().m_account, "me@example.com");
}

TEST_F(ReplyEffectsTest, RecordReplacesTheStoredHistory) {
  // Set beforehand so that the check below can see the reply clear it.
  Net().m_need_refresh_records = true;
  Apply(UrlEndpoint::Record, Ok(Json::parse(R"({"total":2,"list":[
      {"amount":10.5,"status":8,"createDate":"2027-01-01T00:00:00+00:00"},
      {"amount":1,"status":3,"createDate":"2027-01-02T00:00:00+00:00"}]})")));
  ASSERT_TRUE(Net().m_cashout_records);
  EXPECT_EQ(Net().m_cashout_records->total, 2);
  ASSERT_TRUE(Net().m_cashout_records->list);
  ASSERT_EQ(Net().m_cashout_records->list->size(), 2u);
  EXPECT_DOUBLE_EQ((*Net().m_cashout_records->list)[0].amount, 10.5);
  EXPECT_EQ((*Net().m_cashout_records->list)[1].status, 3);
  EXPECT_FALSE(Net().m_need_refresh_records);
  // The amount is text where a number is needed. The list has to be read completely before it
  // replaces the stored one, so the total stays 2 and does not become 1.
  EXPECT_THROW(Apply(UrlEndpoint::Record, Ok(Json::parse(R"({"total":1,"list":[{"amount":"ten"}]})"))),
               std::runtime_error);
  EXPECT_EQ(Net().m_cashout_records->total, 2);
}

TEST_F(ReplyEffectsTest, OutOfRangeNumbersSaturate) {
  // 1e300 does not fit the chip count, so it is held at the largest 32-bit value instead of being
  // converted out of range.
  Apply(UrlEndpoint::SyncScore, Ok(Json::parse(R"({"reward":1e300})")));
  EXPECT_EQ(ArchiveDataHelper::Chip(), INT32_MAX);
  // Unlike a missing account, an empty one is accepted, so this reply is applied. The negative
  // reward ends as 0 chips, and the end time of 1.5e30 is held at the largest 64-bit value.
  Apply(UrlEndpoint::Amount, Ok(Json::parse(R"({"reward":-99999999999,"account":"","endTime":1.5e30})")));
  EXPECT_EQ(ArchiveDataHelper::Chip(), 0) << "the chip count never goes below 0";
  EXPECT_EQ(ArchiveDataHelper::LastEndTime(), INT64_MAX);
}

}  // namespace
