#pragma once
// An in-process reference server on a free loopback port with a manual clock, and a small client
// that speaks the API's envelope over real HTTP.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>

#include "tools/devserver/DevCipher.h"
#include "tools/devserver/DevServer.h"

namespace devtest {

// 2027-01-01T00:00:00Z: the start of a three-hour period.
constexpr std::int64_t kPeriodStartMs = 1798761600000;
constexpr std::int64_t kHourMs = 3600 * 1000;
constexpr const char* kTestKey = "test-api-key";

struct ApiResult {
  int httpStatus = 0;
  int code = 0;
  std::string message;
  nlohmann::json data;  // decoded "data", null when absent
  nlohmann::json raw;   // the reply body as sent
};

class ApiClient {
 public:
  ApiClient(int port, std::string keyText) : http_("127.0.0.1", port), cipher_(keyText) {}

  std::string token;  // sent as "x-auth-token"

  ApiResult Post(const std::string& endpoint, const nlohmann::ordered_json& payload);
  ApiResult PostRaw(const std::string& endpoint, const std::string& body);
  ApiResult Get(const std::string& pathAndQuery);
  // Registers with these identifiers and keeps the token.
  ApiResult Setup(const std::string& gaid = "gaid-1", const std::string& adjustId = "adj-1");

 private:
  ApiResult Read(const httplib::Result& r);
  httplib::Client http_;
  devserver::DevCipher cipher_;
};

class DevServerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Restarts the server with changed settings on the same database.
  void Restart(const devserver::DevSettings& settings);
  virtual void Configure(devserver::DevSettings&) {}

  void Advance(std::int64_t ms) { clock_->Advance(ms); }
  ApiClient NewClient() { return ApiClient(server_->Port(), settings_.apiKey); }
  // Registers, reports chips and crosses into the next period so they become dollars.
  void EarnDollars(ApiClient& c, std::int64_t chips);

  devserver::DevSettings settings_;
  std::shared_ptr<devserver::DevClock> clock_;
  std::unique_ptr<devserver::DevServer> server_;
  std::string dbPath_;
};

}  // namespace devtest
