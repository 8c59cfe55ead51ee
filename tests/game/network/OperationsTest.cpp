// The operations against the reference server on loopback, and the failure paths against a
// scripted server: retries, the refused token, replies that cannot be read.
#include <gtest/gtest.h>

#include "NetworkFixture.h"
#include "engine/sdk/AttributionSdk.h"

namespace {

using Json = AppNetwork::Json;
using nettest::kHourMs;

// The result of one operation, copied out of the shared record during the callback.
struct Outcome {
  // Separates a callback that did not run from one that ran with a null record (none). The code is
  // 0 in both cases and cannot tell them apart.
  bool called = false;
  bool none = false;
  int code = 0;
  std::string msg;
  // The callback holds a pointer to this Outcome, which must stay in place until the operation
  // ends. A null record leaves code and msg as they were, which matters when one Outcome serves
  // several calls.
  AppNetwork::Callback Callback() {
    return [this](AppRequestData* r) {
      called = true;
      none = r == nullptr;
      if (r) {
        code = r->m_code;
        msg = r->m_msg;
      }
    };
  }
};

// No server is started here: each test picks the reference server or a scripted one before it
// starts the client.
class OperationsTest : public nettest::NetworkFixture {
 protected:
  // Reports chips and crosses into the next period on the server so they become dollars.
  void EarnDollars(int chips) {
    Outcome plus;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(Run(AppNetwork::SyncScore(chips, plus.Callback())));
    ASSERT_EQ(plus.code, 200);
    // The server's clock starts one hour into a three-hour period, so three hours more land one
    // hour into the next.
    AdvanceServer(3 * kHourMs);
  }
};

TEST_F(OperationsTest, RegistrationStoresTokenUidAndVerdictsAndSendsItAfterwards) {
  StartDevServer();
  Register();
  ASSERT_TRUE(Net().m_api_token);
  EXPECT_EQ(Net().m_api_token->size(), 48u);
  // The stored token must also be the default header, since that is what later requests carry.
  EXPECT_EQ(http_->DefaultHeader("x-auth-token"), *Net().m_api_token);
  EXPECT_EQ(Net().m_uid->size(), 8u);
  EXPECT_TRUE(Net().m_is_region_valid);
  EXPECT_FALSE(Net().m_is_proxy_available);
  EXPECT_EQ(Net().m_gaid, "gaid-1");
  EXPECT_EQ(Net().m_adjustId, "adjust-1");
  ASSERT_TRUE(AppNetwork::GetCacheData("setup"));
  EXPECT_EQ(AppNetwork::GetCacheData("setup")->m_code, 200);

  Outcome quota;
  ASSERT_TRUE(Run(AppNetwork::GetAmount(quota.Callback())));
  EXPECT_EQ(quota.code, 200) << "the new token is accepted";
  EXPECT_TRUE(AppNetwork::m_quota_use_cache);
  ASSERT_TRUE(NetworkTempData::amountData);
  EXPECT_EQ(NetworkTempData::amountData->target, 500000);
  // The first quota reply sets the period that later indexes are counted from.
  EXPECT_EQ(ArchiveDataHelper::TimePeriodIndex(), 0);
}

TEST_F(OperationsTest, SecondRegistrationUsesTheStoredIdentifiers) {
  StartDevServer();
  int asked = 0;
  // Replaced before Register(), so the count covers both registrations. The second finds the
  // identifier in the archive and does not ask.
  AppNetwork::GoogleAdIdSource = [&asked](AppNetwork::IdCallback cb) {
    ++asked;
    cb("gaid-1");
  };
  Register();
  const std::string uid = *Net().m_uid;
  Outcome again;
  ASSERT_TRUE(Run(AppNetwork::InitApp(again.Callback())));
  EXPECT_EQ(again.code, 200);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(*Net().m_uid, uid) << "the same device keeps its uid";
}

TEST_F(OperationsTest, MissingIdentifiersSendNothing) {
  StartDevServer();
  StartClient();
  // The advertising id is still answered, so a single empty identifier is enough to stop the
  // request. StartClient() is used above because Register() would insist on code 200.
  AppNetwork::AttributionIdSource = [](AppNetwork::IdCallback cb) { cb(""); };
  Outcome setup;
  ASSERT_TRUE(Run(AppNetwork::InitApp(setup.Callback())));
  EXPECT_TRUE(setup.called);
  EXPECT_TRUE(setup.none);
  // An unset token and an empty one both count as having none.
  EXPECT_FALSE(Net().m_api_token.has_value() && !Net().m_api_token->empty());
}

TEST_F(OperationsTest, BindPayoutAndRecordsFollowTheServer) {
  StartDevServer();
  Register();
  // 150000 chips for $15 means 10000 chips to the dollar.
  EarnDollars(150000);  // $15 at the server's rate
  Outcome quota;
  ASSERT_TRUE(Run(AppNetwork::GetAmount(quota.Callback())));
  ASSERT_TRUE(NetworkTempData::amountData);
  EXPECT_DOUBLE_EQ(NetworkTempData::amountData->amount, 15);
  EXPECT_EQ(ArchiveDataHelper::Chip(), 0) << "the converted chips start again at 0";

  Outcome badBind;
  ASSERT_TRUE(Run(AppNetwork::BindAccount("not-an-email", badBind.Callback())));
  EXPECT_EQ(badBind.code, 400);
  EXPECT_EQ(badBind.msg, "Please enter a valid e-mail account.");

  Outcome bind;
  ASSERT_TRUE(Run(AppNetwork::BindAccount("player@example.com", bind.Callback())));
  EXPECT_EQ(bind.code, 200);
  EXPECT_EQ(bind.msg, "success");
  EXPECT_EQ(Net().m_account, "player@example.com");

  Outcome small;
  // The balance of $15 would cover this, so the refusal comes from the $10 minimum alone.
  ASSERT_TRUE(Run(AppNetwork::Payout(5, "player@example.com", small.Callback())));
  EXPECT_EQ(small.code, 400);
  EXPECT_EQ(small.msg, "Minimum withdrawal amount is $10");

  Outcome claim;
  // Claims the whole balance, which is why the quota asked for further down is 0.
  ASSERT_TRUE(Run(AppNetwork::Payout(15, "player@example.com", claim.Callback())));
  EXPECT_EQ(claim.code, 200);
  EXPECT_TRUE(Net().m_need_refresh_records);
  // The successful quota request had set this flag; a payout changes the balance, so it clears it
  // again.
  EXPECT_FALSE(AppNetwork::m_quota_use_cache);

  Outcome records;
  ASSERT_TRUE(Run(AppNetwork::GetRecord(records.Callback())));
  EXPECT_EQ(records.code, 200);
  ASSERT_TRUE(Net().m_cashout_records);
  EXPECT_EQ(Net().m_cashout_records->total, 1);
  ASSERT_EQ(Net().m_cashout_records->list->size(), 1u);
  EXPECT_DOUBLE_EQ(Net().m_cashout_records->list->front().amount, 15);
  EXPECT_EQ(Net().m_cashout_records->list->front().status, 1);
  EXPECT_FALSE(Net().m_need_refresh_records);

  ASSERT_TRUE(Run(AppNetwork::GetAmount(quota.Callback())));
  EXPECT_DOUBLE_EQ(NetworkTempData::amountData->amount, 0);
  // EarnDollars() had already moved the server on by one period, but that was before the first
  // quota and is not counted.
  EXPECT_EQ(ArchiveDataHelper::TimePeriodIndex(), 0) << "still the period of the first quota";
  AdvanceServer(3 * kHourMs);
  ASSERT_TRUE(Run(AppNetwork::GetAmount(quota.Callback())));
  EXPECT_EQ(ArchiveDataHelper::TimePeriodIndex(), 1) << "one new period since the first quota";
}

TEST_F(OperationsTest, SwitchedOffOperationsAnswerNoneAndSendNothing) {
  // With no answers written, the server replies 404 but still counts the hit, so zero hits prove
  // that nothing was sent.
  nettest::ScriptedServer server;
  UseServerPort(server.Port());
  StartClient(false);
  Outcome amount, bind, plus;
  ASSERT_TRUE(Run(AppNetwork::GetAmount(amount.Callback())));
  ASSERT_TRUE(Run(AppNetwork::BindAccount("a@b.co", bind.Callback())));
  ASSERT_TRUE(Run(AppNetwork::SyncScore(5, plus.Callback())));
  EXPECT_TRUE(amount.none && bind.none && plus.none);
  EXPECT_EQ(server.Hits("quota") + server.Hits("link") + server.Hits("plus"), 0);
}

TEST_F(OperationsTest, RefusedTokenLeadsToANewRegistration) {
  StartDevServer();
  Register();
  const std::string first = *Net().m_api_token;
  // Only the header is spoiled. The archive keeps the good token, which lets the wait below
  // recognise the new one by comparison.
  http_->SetDefaultHeader("x-auth-token", "refused");
  Outcome quota;
  ASSERT_TRUE(Run(AppNetwork::GetAmount(quota.Callback())));
  EXPECT_EQ(quota.code, 401);
  ASSERT_TRUE(RunUntil([&] { return Net().m_api_token != first; }));
  EXPECT_EQ(http_->DefaultHeader("x-auth-token"), *Net().m_api_token);
  // The token can change before the registration routine has ended, so its end is waited for
  // separately.
  ASSERT_TRUE(RunUntil([] { return !AppNetwork::IsReRegistering(); }));
  Outcome after;
  ASSERT_TRUE(Run(AppNetwork::GetAmount(after.Callback())));
  EXPECT_EQ(after.code, 200) << "the refused operation is not repeated, but the next one passes";
}

TEST_F(OperationsTest, ServerStoppedMidRunTriesFourTimesThenReportsRequestTimeout) {
  StartDevServer();
  Register();
  StopDevServer();
  eng::LogCapture log;
  Outcome bind;
  ASSERT_TRUE(Run(AppNetwork::BindAccount("player@example.com", bind.Callback())));
  // One first try and three retries.
  EXPECT_EQ(log.Count("[NetworkManager] Sending POST to"), 4);
  EXPECT_EQ(bind.code, 0);
  EXPECT_EQ(bind.msg, "Request timeout");
  EXPECT_EQ(AppNetwork::GetCacheData("link")->m_msg, "Request timeout");

  log.Clear();
  Outcome plus;
  ASSERT_TRUE(Run(AppNetwork::SyncScore(10, plus.Callback())));
  EXPECT_EQ(log.Count("[NetworkManager] Sending POST to"), 1) << "chip reports are tried once";
  EXPECT_EQ(plus.msg, "Request timeout");
  // A record left marked as requesting would block the next operation, as they take turns on it.
  EXPECT_FALSE(AppNetwork::call_back_data->m_is_requesting);
}

TEST_F(OperationsTest, HttpErrorStatusIsATransportFailure) {
  nettest::ScriptedServer server;
  // The body is readable and has its own code and message, but the HTTP status decides: the
  // callback gets "Request timeout", not "fault".
  server.Answer("quota", 500, R"({"code":500,"message":"fault"})");
  UseServerPort(server.Port());
  StartClient();
  eng::LogCapture log;
  Outcome quota;
  ASSERT_TRUE(Run(AppNetwork::GetAmount(quota.Callback())));
  EXPECT_EQ(server.Hits("quota"), 4);
  EXPECT_EQ(quota.msg, "Request timeout");
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "[NetworkManager] Error 500: "));
}

TEST_F(OperationsTest, UnreadableRepliesEndTheOperationWithoutCallbackAndFreeTheRecord) {
  nettest::ScriptedServer server;
  // Each reply fails at a different stage: the first is not JSON, the second has data that cannot
  // be decrypted, and the third lacks its message.
  server.Answer("quota", 200, "<html>gateway</html>");
  server.Answer("plus", 200, R"({"code":200,"message":"success","data":"bm90IHNlYWxlZA=="})");
  server.Answer("link", 200, R"({"code":200})");
  UseServerPort(server.Port());
  StartClient();
  eng::LogCapture log;
  // The unary plus turns each lambda into a plain function pointer. Without it the three would
  // have different types and could not share one list.
  for (auto* op : {+[](AppNetwork::Callback cb) { return AppNetwork::GetAmount(std::move(cb)); },
                   +[](AppNetwork::Callback cb) { return AppNetwork::SyncScore(1, std::move(cb)); },
                   +[](AppNetwork::Callback cb) { return AppNetwork::BindAccount("a@b.co", std::move(cb)); }}) {
    Outcome o;
    ASSERT_TRUE(Run(op(o.Callback())));
    // Checked through called, because a code of 0 would look the same after a transport failure.
    EXPECT_FALSE(o.called);
    EXPECT_FALSE(AppNetwork::call_back_data->m_is_requesting);
  }
  EXPECT_EQ(server.Hits("quota"), 1) << "a reply arrived: no retry";
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "解密失败: "));
  EXPECT_FALSE(AppNetwork::GetCacheData("quota"));
}

TEST_F(OperationsTest, SetupAnswered401IsRetriedOnlyAfterTheRepeatPeriod) {
  nettest::ScriptedServer server;
  // The refusal is in the body of an HTTP 200 reply, so the transport succeeded and the quick
  // retries do not apply: one hit, then the wait.
  server.Answer("setup", 200, R"({"code":401,"message":"no"})");
  repeatPeriod_ = 30;
  UseServerPort(server.Port(), repeatPeriod_);
  // The API stays off, yet setup is still sent: registration does not depend on the switch.
  StartClient(false);
  Outcome setup;
  ASSERT_TRUE(Run(AppNetwork::InitApp(setup.Callback())));
  EXPECT_EQ(setup.code, 401);
  EXPECT_EQ(server.Hits("setup"), 1);
  EXPECT_TRUE(AppNetwork::IsReRegistering());
  RunUntil([] { return false; }, 29 * 10, 0.1f);  // 29 s
  EXPECT_EQ(server.Hits("setup"), 1);
  // Up to 4 s more, which takes the wait from 29 s past the 30 s period.
  ASSERT_TRUE(RunUntil([&] { return server.Hits("setup") == 2; }, 40, 0.1f));
  RunUntil([] { return false; }, 200, 0.1f);  // 20 s more: no tight loop
  EXPECT_EQ(server.Hits("setup"), 2);
  // From here the answer is 403, which ends the background registration instead of prolonging it.
  server.Answer("setup", 200, R"({"code":403,"message":"pubKey"})");
  RunUntil([] { return false; }, 380, 0.1f);  // to 58 s after the second: they come a minute apart
  EXPECT_EQ(server.Hits("setup"), 2);
  // Up to 6 s more, from 58 s to 64 s after the second request, so the one-minute mark falls
  // inside.
  ASSERT_TRUE(RunUntil([] { return !AppNetwork::IsReRegistering(); }, 60, 0.1f));
  EXPECT_EQ(server.Hits("setup"), 3);
}

TEST_F(OperationsTest, ConcurrentOperationsTakeTurnsOnTheSharedRecord) {
  StartDevServer();
  Register();
  Outcome a, b, c;
  // All three are started before a frame is stepped, so they compete for the one shared record.
  eng::TaskHandle ha = eng::Tasks::Start(AppNetwork::GetAmount(a.Callback()));
  eng::TaskHandle hb = eng::Tasks::Start(AppNetwork::SyncScore(5, b.Callback()));
  eng::TaskHandle hc = eng::Tasks::Start(AppNetwork::GetRecord(c.Callback()));
  ASSERT_TRUE(RunUntil([&] { return ha.IsDone() && hb.IsDone() && hc.IsDone(); }));
  EXPECT_EQ(a.code, 200);
  EXPECT_EQ(b.code, 200);
  EXPECT_EQ(c.code, 200);
  // The shared record has been reused by now; the cache keeps a reply for each endpoint.
  EXPECT_EQ(AppNetwork::GetCacheData("quota")->m_code, 200);
  EXPECT_TRUE(AppNetwork::GetCacheData("record")->m_data);
}

}  // namespace

namespace {

// An attribution SDK that answers the two identifiers at once and counts the questions.
class FakeAttribution : public eng::AttributionSdk {
 public:
  // One counter for both identifiers, so asking once for each gives 2.
  int asked = 0;
  void Start(eng::AttributionConfig) override {}
  // True from the outset, because Start does nothing here.
  bool IsStarted() const override { return true; }
  void GetAttribution(std::function<void(std::optional<eng::Attribution>)> cb) override { cb(std::nullopt); }
  void TrackAdRevenue(const eng::AdRevenue&) override {}
  void GetAdvertisingId(std::function<void(std::string)> cb) override {
    ++asked;
    cb("sdk-gaid");
  }
  void GetDeviceId(std::function<void(std::string)> cb) override {
    ++asked;
    cb("sdk-device");
  }
};

TEST_F(OperationsTest, IdentifiersComeFromTheAttributionSdkByDefault) {
  StartDevServer();
  auto sdk = std::make_shared<FakeAttribution>();
  eng::AttributionSdk::Install(sdk);
  AppNetwork::GoogleAdIdSource = nullptr;
  AppNetwork::AttributionIdSource = nullptr;
  eng::LogCapture log;
  Register();
  // The SDK is installed globally, so it is taken out before the checks. The local pointer keeps
  // the fake alive for reading its count.
  eng::AttributionSdk::Install(nullptr);
  EXPECT_EQ(sdk->asked, 2);
  EXPECT_EQ(Net().m_gaid, "sdk-gaid");
  EXPECT_EQ(Net().m_adjustId, "sdk-device");
  EXPECT_TRUE(log.Contains("GetGoogleAdId: sdk-gaid"));
  EXPECT_TRUE(log.Contains("GetAttributionId: sdk-device"));
}

}  // namespace
