/*
 * Runs a DevServer inside the test process and talks to it over HTTP. Post seals a payload,
 * PostRaw sends it with the client's token, and Read opens the sealed data of the reply. SetUp
 * fills the settings, lets the suite change them through Configure, creates the manual clock and
 * calls Restart. Clock and database file outlast a restart; the server object does not.
 */
#include "DevServerFixture.h"

#include <unistd.h>

#include <cstdio>

namespace devtest {

ApiResult ApiClient::Read(const httplib::Result& r) {
  ApiResult out;
  // Without a reply, httpStatus and code both stay 0.
  if (!r) return out;
  out.httpStatus = r->status;
  // With exceptions off, text that is not JSON gives a discarded value, which fails is_object and
  // leaves code at 0.
  out.raw = nlohmann::json::parse(r->body, nullptr, false);
  if (out.raw.is_object()) {
    out.code = out.raw.value("code", 0);
    out.message = out.raw.value("message", "");
    if (out.raw.contains("data") && out.raw["data"].is_string()) {
      const eng::CryptoResult plain = cipher_.Open(out.raw["data"].get<std::string>());
      if (plain) out.data = nlohmann::json::parse(plain.value, nullptr, false);
    }
  }
  return out;
}

ApiResult ApiClient::PostRaw(const std::string& endpoint, const std::string& body) {
  httplib::Headers headers{{"Accept", "application/json"}, {"x-auth-token", token}};
  return Read(http_.Post(("/" + endpoint).c_str(), headers, body, "application/json"));
}

ApiResult ApiClient::Post(const std::string& endpoint, const nlohmann::ordered_json& payload) {
  return PostRaw(endpoint, cipher_.SealRequestBody(payload.dump()));
}

ApiResult ApiClient::Get(const std::string& pathAndQuery) {
  httplib::Headers headers{{"Accept", "application/json"}, {"x-auth-token", token}};
  return Read(http_.Get(pathAndQuery.c_str(), headers));
}

ApiResult ApiClient::Setup(const std::string& gaid, const std::string& adjustId) {
  nlohmann::ordered_json p;
  p["pubKey"] = "pk-test";
  p["platform"] = "android";
  p["packageName"] = "com.example.sort";
  p["adjustId"] = adjustId;
  p["gaid"] = gaid;
  ApiResult r = Post("setup", p);
  // A refused registration leaves the earlier token in place.
  if (r.code == 200 && r.data.is_object()) token = r.data.value("token", "");
  return r;
}

void DevServerTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps runs from different build trees apart.
  dbPath_ = ::testing::TempDir() + "/devserver_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
            info->name() + ".sqlite";
  std::remove(dbPath_.c_str());
  settings_.apiKey = kTestKey;
  settings_.dbPath = dbPath_;
  settings_.minPayout = 10.0;
  settings_.dollarsPerChip = 0.0001;
  settings_.statusSeconds = {60, 300, 300, 300};
  Configure(settings_);
  // One hour into a period, so two hours remain until it ends.
  clock_ = std::make_shared<devserver::DevClock>(devserver::DevClock::Manual(kPeriodStartMs + kHourMs));
  Restart(settings_);
}

void DevServerTest::Restart(const devserver::DevSettings& settings) {
  // The old server is stopped and destroyed before a new one opens the same database.
  if (server_) server_->Stop();
  server_.reset();
  settings_ = settings;
  server_ = std::make_unique<devserver::DevServer>(settings_, clock_);
  // Port 0 lets the system pick a free port, so clients made before a restart may point at the old
  // one; take a new one from NewClient.
  const std::string error = server_->Open(0);
  ASSERT_EQ(error, "");
  ASSERT_GT(server_->Port(), 0);
  server_->Start();
}

void DevServerTest::TearDown() {
  if (server_) server_->Stop();
  server_.reset();
  std::remove(dbPath_.c_str());
}

void DevServerTest::EarnDollars(ApiClient& c, std::int64_t chips) {
  if (c.token.empty()) {
    ASSERT_EQ(c.Setup().code, 200);
  }
  nlohmann::ordered_json p;
  p["reward"] = chips;
  p["packageName"] = "com.example.sort";
  p["platform"] = "android";
  ASSERT_EQ(c.Post("plus", p).code, 200);
  // A full period's length crosses exactly one period boundary from any starting point. At the
  // default rate, 50000 chips become 50000 * 0.0001 = 5 dollars.
  Advance(3 * kHourMs);
  ASSERT_EQ(c.Post("quota", {{"packageName", "com.example.sort"}, {"platform", "android"}}).code, 200);
}

}  // namespace devtest
