// Binding the withdrawal account, payouts and the record list with its statuses.
#include "DevServerFixture.h"

namespace devtest {
namespace {

// Body of every quota request in this file. Claim repeats the same two fields beside the amount
// and account.
const nlohmann::ordered_json kQuota = {{"packageName", "com.example.sort"}, {"platform", "android"}};

// The amount is in dollars, not in the chips that EarnDollars counts: 10,000 chips make $1, so
// 99,900 chips show as 9.99.
nlohmann::ordered_json Claim(double amount, const std::string& account) {
  return {{"amount", amount}, {"account", account}, {"packageName", "com.example.sort"}, {"platform", "android"}};
}

// Asks the server afresh on each call, so a test sees the balance after its latest claim or clock
// change. get<double> throws if the amount is not a number, which fails the test.
double Balance(ApiClient& c) { return c.Post("quota", kQuota).data["amount"].get<double>(); }

using WalletTest = DevServerTest;

TEST_F(WalletTest, LinkAcceptsOnlyValidEmails) {
  ApiClient c = NewClient();
  ASSERT_EQ(c.Setup().code, 200);
  // The account is a JSON value rather than a string so that null and the number 42 can be sent
  // too. The two valid addresses come first, so all the refusals run while an account is already
  // bound. The last address is 256 characters long.
  const struct {
    nlohmann::json account;
    bool ok;
  } cases[] = {
      {"player@example.com", true},     {"first.last+tag@mail.co.uk", true}, {"", false},
      {"player@example.c", false},      {"player example@x.com", false},     {"player@", false},
      {"@example.com", false},          {"player@examplecom", false},        {nullptr, false},
      {42, false},                      {std::string(250, 'a') + "@x.com", false},
  };
  for (const auto& c1 : cases) {
    const ApiResult r = c.Post("link", {{"account", c1.account}});
    EXPECT_EQ(r.code, c1.ok ? 200 : 400) << c1.account.dump();
    EXPECT_FALSE(r.message.empty());
  }
  // The last valid one is the bound account; failed attempts did not change it.
  EXPECT_EQ(c.Post("quota", kQuota).data["account"], "first.last+tag@mail.co.uk");
}

TEST_F(WalletTest, PayoutNeedsTheBoundAccountAndTheMinimum) {
  ApiClient c = NewClient();
  EarnDollars(c, 99900);  // $9.99, just under the $10 minimum
  EXPECT_DOUBLE_EQ(Balance(c), 9.99);
  EXPECT_EQ(c.Post("claim", Claim(9.99, "player@example.com")).code, 400);  // no account bound yet
  ASSERT_EQ(c.Post("link", {{"account", "player@example.com"}}).code, 200);
  ApiResult r = c.Post("claim", Claim(9.99, "player@example.com"));
  EXPECT_EQ(r.code, 400);
  // Code 400 also answers a claim without a bound account, so the message is what shows that the
  // minimum caused this refusal.
  EXPECT_EQ(r.message, "Minimum withdrawal amount is $10");
  EXPECT_DOUBLE_EQ(Balance(c), 9.99);

  // 99,900 + 100 = 100,000 chips, so the balance lands on the minimum itself, which must be
  // accepted below.
  EarnDollars(c, 100);  // now exactly $10
  EXPECT_DOUBLE_EQ(Balance(c), 10.0);
  EXPECT_EQ(c.Post("claim", Claim(10, "someone.else@example.com")).code, 400);
  EXPECT_EQ(c.Post("claim", Claim(10.01, "player@example.com")).code, 400);  // more than the balance
  EXPECT_EQ(c.Post("claim", Claim(0, "player@example.com")).code, 400);
  // Three refusals in a row (wrong account, one cent too much, zero) must take nothing from the
  // balance.
  EXPECT_DOUBLE_EQ(Balance(c), 10.0);

  r = c.Post("claim", Claim(10, "player@example.com"));
  EXPECT_EQ(r.code, 200) << r.message;
  EXPECT_FALSE(r.message.empty());
  EXPECT_DOUBLE_EQ(Balance(c), 0.0);
  // The same balance cannot be paid twice.
  EXPECT_EQ(c.Post("claim", Claim(10, "player@example.com")).code, 400);
  // Only the paid claim becomes a record; the refused ones leave none. The huge page size puts
  // everything on one page.
  EXPECT_EQ(c.Get("/record?page=1&size=999999").data["total"], 1);
}

// Six threads each claim the full $15 at once. If the server checked the balance and deducted it
// in separate steps, two claims could both see $15 and both be paid.
TEST_F(WalletTest, ClaimsRacingForTheSameBalancePayOnce) {
  ApiClient c = NewClient();
  EarnDollars(c, 150000);  // $15
  ASSERT_EQ(c.Post("link", {{"account", "player@example.com"}}).code, 200);
  std::vector<std::thread> threads;
  std::atomic<int> paid{0};
  for (int i = 0; i < 6; ++i) {
    threads.emplace_back([&] {
      // Each thread has its own client but carries the same token, so the requests run in parallel
      // against one player's balance.
      ApiClient mine = NewClient();
      mine.token = c.token;
      // The comparison gives 0 or 1, added atomically, so paid counts the accepted claims.
      paid += mine.Post("claim", Claim(15, "player@example.com")).code == 200;
    });
  }
  // The threads hold references to c and paid, so they must end before the count is read and
  // before these locals go away.
  for (auto& t : threads) t.join();
  EXPECT_EQ(paid, 1);
  EXPECT_DOUBLE_EQ(Balance(c), 0.0);
}

TEST_F(WalletTest, WithdrawalMovesThroughItsStatusesOverTime) {
  ApiClient c = NewClient();
  EarnDollars(c, 125000);  // $12.50
  ASSERT_EQ(c.Post("link", {{"account", "player@example.com"}}).code, 200);
  ASSERT_EQ(c.Post("claim", Claim(12.5, "player@example.com")).code, 200);
  // Reads the first record of the list, which is the only one here, anew at each step.
  auto status = [&] {
    const ApiResult r = c.Get("/record?page=1&size=999999");
    EXPECT_EQ(r.code, 200);
    return r.data["list"][0]["status"].get<int>();
  };
  const ApiResult first = c.Get("/record?page=1&size=999999");
  EXPECT_EQ(first.data["total"], 1);
  EXPECT_DOUBLE_EQ(first.data["list"][0]["amount"].get<double>(), 12.5);
  EXPECT_EQ(first.data["list"][0]["createDate"], "2027-01-01T04:00:00+00:00");  // hour 1 + 3 h earning
  EXPECT_EQ(status(), 1);  // Submitted
  // Each pair is a further advance and the status expected after it. Counted from the claim,
  // status 1 holds through 59,999 ms, 2 starts at 60,000, 3 at 360,000, 6 at 660,000 and 8 at
  // 960,000. The last hour shows that 8 is final.
  const std::pair<std::int64_t, int> steps[] = {{59'999, 1}, {1, 2}, {300'000, 3}, {300'000, 6}, {300'000, 8}, {3'600'000, 8}};
  for (const auto& [ms, expected] : steps) {
    Advance(ms);
    EXPECT_EQ(status(), expected) << "after " << ms << " ms more";
  }
  EXPECT_DOUBLE_EQ(Balance(c), 0.0);  // paid money stays paid
}

// A rejected or failed withdrawal ends in its status and gives the money back, exactly once.
TEST_F(WalletTest, UnsuccessfulWithdrawalRefundsOnce) {
  // The durations are sums of the steps in the test above: 60,000 + 300,000 = 360,000 ms for a
  // rejection, and 960,000 ms for a failure, the moment a successful payout would reach 8.
  for (const auto& [outcome, finalStatus, duration] :
       {std::tuple{"rejected", 4, 360'000}, std::tuple{"failed", 7, 960'000}}) {
    devserver::DevSettings s = settings_;
    s.payoutOutcome = outcome;
    Restart(s);
    ApiClient c = NewClient();
    EarnDollars(c, 100000);
    ASSERT_EQ(c.Post("link", {{"account", "player@example.com"}}).code, 200);
    // The whole balance is claimed, so it drops to zero and a full refund must bring back exactly
    // this figure.
    const double before = Balance(c);
    ASSERT_GE(before, 10.0);
    ASSERT_EQ(c.Post("claim", Claim(before, "player@example.com")).code, 200);
    EXPECT_DOUBLE_EQ(Balance(c), 0.0);
    Advance(duration);
    EXPECT_EQ(c.Get("/record?page=1&size=10").data["list"][0]["status"], finalStatus) << outcome;
    EXPECT_DOUBLE_EQ(Balance(c), before) << outcome;
    // Waits the same time again, since a refund tied to the elapsed time rather than to the change
    // of status would be paid a second time here.
    Advance(duration);
    EXPECT_DOUBLE_EQ(Balance(c), before) << outcome;  // not refunded again
  }
}

TEST_F(WalletTest, RecordsAreNewestFirstAndPaged) {
  ApiClient c = NewClient();
  ASSERT_EQ(c.Setup().code, 200);
  ASSERT_EQ(c.Post("link", {{"account", "player@example.com"}}).code, 200);
  // Each round cashes out everything it earned, giving records of $10, $11 and $12. The distinct
  // amounts reveal the order of the list.
  for (std::int64_t chips : {100000, 110000, 120000}) {
    EarnDollars(c, chips);
    ASSERT_EQ(c.Post("claim", Claim(Balance(c), "player@example.com")).code, 200);
  }
  ApiResult all = c.Get("/record?page=1&size=999999");
  ASSERT_EQ(all.code, 200);
  EXPECT_EQ(all.data["total"], 3);
  ASSERT_EQ(all.data["list"].size(), 3u);
  EXPECT_DOUBLE_EQ(all.data["list"][0]["amount"].get<double>(), 12.0);
  EXPECT_DOUBLE_EQ(all.data["list"][2]["amount"].get<double>(), 10.0);
  // With two records to a page, page 1 holds 12 and 11 and page 2 only 10, while total still
  // counts all three.
  ApiResult page2 = c.Get("/record?page=2&size=2");
  EXPECT_EQ(page2.data["total"], 3);
  ASSERT_EQ(page2.data["list"].size(), 1u);
  EXPECT_DOUBLE_EQ(page2.data["list"][0]["amount"].get<double>(), 10.0);
  // A page past the end is an empty list, whereas page 0 or a page that is not a number is
  // refused.
  EXPECT_EQ(c.Get("/record?page=9&size=2").data["list"].size(), 0u);
  EXPECT_EQ(c.Get("/record?page=0&size=2").code, 400);
  EXPECT_EQ(c.Get("/record?page=x&size=2").code, 400);
}

}  // namespace
}  // namespace devtest
