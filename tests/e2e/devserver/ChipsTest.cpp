// Chips reported by the game and their conversion into dollars per three-hour period.
#include "DevServerFixture.h"

namespace devtest {
namespace {

const nlohmann::ordered_json kQuota = {{"packageName", "com.example.sort"}, {"platform", "android"}};

nlohmann::ordered_json Plus(std::int64_t chips) {
  return {{"reward", chips}, {"packageName", "com.example.sort"}, {"platform", "android"}};
}

class ChipsTest : public DevServerTest {
 protected:
  void Configure(devserver::DevSettings& s) override {
    s.dollarsPerChip = 0.0002;
    s.chipTarget = 300000;
    s.minPayout = 5.0;
  }
};

TEST_F(ChipsTest, QuotaDescribesTheCurrentPeriod) {
  ApiClient c = NewClient();
  ASSERT_EQ(c.Setup().code, 200);
  const ApiResult r = c.Post("quota", kQuota);
  ASSERT_EQ(r.code, 200);
  EXPECT_EQ(r.data["target"], 300000);
  EXPECT_EQ(r.data["reward"], 0);
  EXPECT_EQ(r.data["account"], "");
  EXPECT_EQ(r.data["amount"], 0.0);
  EXPECT_EQ(r.data["limitAmount"], 5.0);
  EXPECT_EQ(r.data["nowTime"], kPeriodStartMs + kHourMs);
  EXPECT_EQ(r.data["endTime"], kPeriodStartMs + 3 * kHourMs);
  for (const char* member : {"displayAmount", "eLimitAmount"}) EXPECT_TRUE(r.data[member].is_number()) << member;
}

TEST_F(ChipsTest, ChipsOfAPeriodBecomeDollarsWhenItEnds) {
  ApiClient c = NewClient();
  ASSERT_EQ(c.Setup().code, 200);
  EXPECT_EQ(c.Post("plus", Plus(20000)).data["reward"], 20000);
  EXPECT_EQ(c.Post("plus", Plus(30000)).data["reward"], 30000);  // the game reports its count, not a gain
  ApiResult q = c.Post("quota", kQuota);
  EXPECT_EQ(q.data["reward"], 30000);
  EXPECT_EQ(q.data["amount"], 0.0);

  Advance(2 * kHourMs - 1);  // the last millisecond of the period
  EXPECT_EQ(c.Post("quota", kQuota).data["amount"], 0.0);
  Advance(1);
  q = c.Post("quota", kQuota);
  EXPECT_EQ(q.data["reward"], 0);
  EXPECT_DOUBLE_EQ(q.data["amount"].get<double>(), 6.0);  // 30000 × 0.0002
  EXPECT_EQ(q.data["endTime"], kPeriodStartMs + 6 * kHourMs);

  // The next period adds to the balance.
  EXPECT_EQ(c.Post("plus", Plus(12345)).data["reward"], 12345);
  Advance(3 * kHourMs);
  EXPECT_DOUBLE_EQ(c.Post("quota", kQuota).data["amount"].get<double>(), 8.46);  // 6 + 2.469, whole cents
}

// The game counts on until it reads the new period's quota; a report in between must not pay the
// converted chips a second time.
TEST_F(ChipsTest, LateReportAfterThePeriodEndedIsNotCountedTwice) {
  ApiClient c = NewClient();
  ASSERT_EQ(c.Setup().code, 200);
  ASSERT_EQ(c.Post("plus", Plus(10000)).code, 200);
  Advance(3 * kHourMs);
  EXPECT_EQ(c.Post("plus", Plus(10500)).data["reward"], 500);  // only the 500 new chips
  ApiResult q = c.Post("quota", kQuota);
  EXPECT_EQ(q.data["reward"], 500);
  EXPECT_DOUBLE_EQ(q.data["amount"].get<double>(), 2.0);
  // Having read quota, the game's count is 500 again: reports are taken as they come.
  EXPECT_EQ(c.Post("plus", Plus(800)).data["reward"], 800);
  Advance(3 * kHourMs);
  EXPECT_DOUBLE_EQ(c.Post("quota", kQuota).data["amount"].get<double>(), 2.16);
}

TEST_F(ChipsTest, SeveralIdlePeriodsConvertOnce) {
  ApiClient c = NewClient();
  ASSERT_EQ(c.Setup().code, 200);
  ASSERT_EQ(c.Post("plus", Plus(5000)).code, 200);
  Advance(30 * kHourMs);
  ApiResult q = c.Post("quota", kQuota);
  EXPECT_DOUBLE_EQ(q.data["amount"].get<double>(), 1.0);
  EXPECT_EQ(q.data["endTime"], kPeriodStartMs + 33 * kHourMs);
  EXPECT_DOUBLE_EQ(c.Post("quota", kQuota).data["amount"].get<double>(), 1.0);
}

TEST_F(ChipsTest, RegistrationReportsTheServersChipCount) {
  ApiClient c = NewClient();
  ASSERT_EQ(c.Setup().code, 200);
  ASSERT_EQ(c.Post("plus", Plus(777)).code, 200);
  ApiClient again = NewClient();
  EXPECT_EQ(again.Setup().data["reward"], 777);
}

TEST_F(ChipsTest, MalformedChipReportsAreRefused) {
  ApiClient c = NewClient();
  ASSERT_EQ(c.Setup().code, 200);
  ASSERT_EQ(c.Post("plus", Plus(100)).code, 200);
  const nlohmann::ordered_json bad[] = {
      {{"packageName", "p"}},                // no reward
      {{"reward", -1}},
      {{"reward", 12.5}},
      {{"reward", "100"}},
      {{"reward", 2000000000000000}},
  };
  for (const auto& p : bad) EXPECT_EQ(c.Post("plus", p).code, 400) << p.dump();
  EXPECT_EQ(c.Post("quota", kQuota).data["reward"], 100);
}

TEST_F(ChipsTest, NotifyStoresThePushToken) {
  ApiClient c = NewClient();
  ASSERT_EQ(c.Setup().code, 200);
  EXPECT_EQ(c.Post("notify", {{"packageName", "p"}, {"pushToken", "push-1"}, {"platform", "android"}}).code, 200);
  EXPECT_EQ(c.Post("notify", {{"packageName", "p"}, {"platform", "android"}}).code, 400);
}

}  // namespace
}  // namespace devtest
