#pragma once
// The cash-out API's rules, apart from HTTP: registration, token checks, chips and their
// conversion to dollars per three-hour period, account binding, withdrawals and their statuses.
// Thread-safe: every call runs alone, inside one database transaction.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "tools/devserver/DevClock.h"
#include "tools/devserver/DevSettings.h"
#include "tools/devserver/DevStore.h"

namespace devserver {

// Result codes inside a reply (the HTTP status stays 200 for all of them).
enum DevCode : int {
  kCodeOk = 200,
  kCodeBadRequest = 400,
  kCodeBadToken = 401,
  kCodeForbidden = 403,
  kCodeServerError = 500,
};

struct DevReply {
  int code = kCodeOk;
  std::string message = "success";
  std::optional<nlohmann::ordered_json> data;  // sealed into "data" by the server layer

  static DevReply Fail(int code, std::string message) { return {code, std::move(message), std::nullopt}; }
};

class DevApi {
 public:
  static constexpr std::int64_t kPeriodMs = 3LL * 3600 * 1000;  // one chip period: three hours

  DevApi(DevSettings settings, DevStore& store, DevClock& clock);

  // "setup": needs no token; registers the device or re-registers it with a new token.
  DevReply Setup(const nlohmann::json& request);
  // The other endpoints; `token` is the "x-auth-token" header (empty when missing).
  DevReply Link(const std::string& token, const nlohmann::json& request);
  DevReply Claim(const std::string& token, const nlohmann::json& request);
  DevReply Record(const std::string& token, std::int64_t page, std::int64_t size);
  DevReply Quota(const std::string& token, const nlohmann::json& request);
  DevReply Plus(const std::string& token, const nlohmann::json& request);
  DevReply Notify(const std::string& token, const nlohmann::json& request);

  // Same test as the game's account check.
  static bool IsValidAccount(const std::string& account);
  // Moves `advanceMs` on; returns the new time.
  std::int64_t AdvanceClock(std::int64_t advanceMs);
  const DevSettings& Settings() const { return settings_; }

 private:
  using Body = std::function<DevReply(DeviceRow&)>;
  // Looks the token up, brings the device up to date (periods, withdrawals), runs body and saves
  // the device, all in one transaction. 401 for a missing or unknown token.
  DevReply WithDevice(const std::string& token, const Body& body);
  void CatchUp(DeviceRow& device);
  void SettlePeriods(DeviceRow& device, std::int64_t nowMs) const;
  void AdvanceWithdrawals(DeviceRow& device, std::int64_t nowMs);
  std::int64_t PeriodOf(std::int64_t ms) const { return ms / kPeriodMs; }

  DevSettings settings_;
  DevStore& store_;
  DevClock& clock_;
  std::mutex mutex_;
};

}  // namespace devserver
