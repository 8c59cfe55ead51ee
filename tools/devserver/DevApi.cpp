#include "tools/devserver/DevApi.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/crypto/Sha256.h"

namespace devserver {
namespace {

constexpr std::int64_t kMaxChips = 1'000'000'000'000;  // beyond any honest count

// A missing field and one that isn't text both read as empty, so callers need only one test.
std::string Text(const nlohmann::json& request, const char* name) {
  const auto it = request.find(name);
  return it != request.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Tokens are kept only as hashes: a copy of the database does not let anyone act as a player.
std::string TokenHash(const std::string& token) { return eng::Sha256::Hex(token); }

// Balances are in millionths of a dollar. The division drops part cents, so 1,239,999 gives 123.
std::int64_t CentsOf(std::int64_t micros) { return micros / 10000; }

}  // namespace

DevApi::DevApi(DevSettings settings, DevStore& store, DevClock& clock)
    : settings_(std::move(settings)), store_(store), clock_(clock) {}

// Takes the mutex so that time can't jump in the middle of a request. Periods are settled later,
// at each device's next request.
std::int64_t DevApi::AdvanceClock(std::int64_t advanceMs) {
  std::lock_guard<std::mutex> lock(mutex_);
  clock_.Advance(advanceMs);
  return clock_.NowMs();
}

DevReply DevApi::Setup(const nlohmann::json& request) {
  const std::string packageName = Text(request, "packageName");
  const std::string gaid = Text(request, "gaid");
  const std::string adjustId = Text(request, "adjustId");
  if (packageName.empty() || gaid.empty() || adjustId.empty()) {
    return DevReply::Fail(kCodeBadRequest, "packageName, gaid and adjustId are required");
  }
  if (!settings_.pubKey.empty() && Text(request, "pubKey") != settings_.pubKey) {
    return DevReply::Fail(kCodeForbidden, "Unknown pubKey");
  }

  std::lock_guard<std::mutex> lock(mutex_);
  const std::string token = eng::SecureRandom::Hex(24);
  DevReply reply;
  bool isNew = false;
  DeviceRow device;
  const bool ok = store_.Transaction([&] {
    if (auto found = store_.FindByIdentity(packageName, gaid, adjustId)) {
      // A known device gets a new token; the old one stops working.
      device = *found;
      if (!store_.SetTokenHash(device.id, TokenHash(token))) return false;
    } else {
      isNew = true;
      device.packageName = packageName;
      device.gaid = gaid;
      device.adjustId = adjustId;
      device.createdMs = clock_.NowMs();
      device.chipPeriod = PeriodOf(device.createdMs);
      if (!store_.InsertDevice(device, TokenHash(token))) return false;
    }
    CatchUp(device);
    // The baseline stays: a game holding more chips than "reward" keeps them and reports them,
    // converted ones included, until it next reads "quota".
    return store_.UpdateDevice(device);
  });
  if (!ok) return DevReply::Fail(kCodeServerError, "Server error");

  nlohmann::ordered_json data;
  data["token"] = token;
  data["uid"] = device.uid;
  data["region"] = settings_.regionValid;
  data["proxy"] = settings_.proxyAllowed;
  data["reward"] = device.chips;
  reply.data = std::move(data);
  eng::Log::Infof("devserver: setup uid={} ({})", device.uid, isNew ? "new device" : "known device, new token");
  return reply;
}

// A Fail reply from body doesn't stop the save, so the catch-up is kept, and body must finish its
// checks before it changes the device.
DevReply DevApi::WithDevice(const std::string& token, const Body& body) {
  if (token.empty()) return DevReply::Fail(kCodeBadToken, "Missing token");
  std::lock_guard<std::mutex> lock(mutex_);
  DevReply reply;
  bool known = false;
  const bool ok = store_.Transaction([&] {
    auto device = store_.FindByTokenHash(TokenHash(token));
    if (!device) return false;
    known = true;
    CatchUp(*device);
    reply = body(*device);
    return store_.UpdateDevice(*device);
  });
  // An unknown token also leaves ok false, so this test has to come first or the caller would get
  // a server error instead.
  if (!known) return DevReply::Fail(kCodeBadToken, "Invalid token");
  if (!ok) return DevReply::Fail(kCodeServerError, "Server error");
  return reply;
}

// Changes the row only in memory; the caller must hold the mutex, be inside a transaction and save
// the device afterwards.
void DevApi::CatchUp(DeviceRow& device) {
  const std::int64_t now = clock_.NowMs();
  SettlePeriods(device, now);
  AdvanceWithdrawals(device, now);
}

// At the first request after a period has ended, that period's chips become dollars and the chip
// count starts again at zero. The game keeps counting the converted chips until it next reads
// "quota", so they are remembered as a baseline that a late "plus" report must not
// count a second time.
void DevApi::SettlePeriods(DeviceRow& device, std::int64_t nowMs) const {
  const std::int64_t period = PeriodOf(nowMs);
  // Also returns if the clock has gone back. After several missed periods the chips are converted
  // once and chipPeriod jumps to the current one.
  if (device.chipPeriod >= period) return;
  const double dollars = static_cast<double>(device.chips) * settings_.dollarsPerChip;
  device.balanceMicros += std::llround(dollars * 1e6);
  // Added, not assigned, because two periods can close before the game reads its count again. With
  // 300 chips closed, a report of 500 leaves 200; closing those makes the baseline 500, so a
  // report of 650 counts as 150.
  device.chipBaseline += device.chips;
  if (device.chips > 0) {
    eng::Log::Infof("devserver: uid={} period {} closed, {} chips -> ${:.2f}", device.uid, device.chipPeriod, device.chips, dollars);
  }
  device.chips = 0;
  device.chipPeriod = period;
}

DevReply DevApi::Plus(const std::string& token, const nlohmann::json& request) {
  return WithDevice(token, [&](DeviceRow& d) {
    const auto it = request.find("reward");
    if (it == request.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0 ||
        it->get<std::int64_t>() > kMaxChips) {
      return DevReply::Fail(kCodeBadRequest, "reward must be a whole number of chips");
    }
    const std::int64_t reported = it->get<std::int64_t>();
    // The report is a running total, so sending it twice changes nothing. A total below the
    // baseline counts as zero.
    d.chips = std::max<std::int64_t>(0, reported - d.chipBaseline);
    DevReply reply;
    reply.data = nlohmann::ordered_json{{"reward", d.chips}};
    eng::Log::Infof("devserver: plus uid={} reported={} chips={}", d.uid, reported, d.chips);
    return reply;
  });
}

DevReply DevApi::Quota(const std::string& token, const nlohmann::json&) {
  return WithDevice(token, [&](DeviceRow& d) {
    const std::int64_t now = clock_.NowMs();
    // Cut to whole cents, the same figure Claim compares against, so the full amount shown is
    // covered by the balance.
    const double amount = static_cast<double>(CentsOf(d.balanceMicros)) / 100.0;
    nlohmann::ordered_json data;
    data["target"] = settings_.chipTarget;
    data["reward"] = d.chips;
    data["account"] = d.account;
    data["amount"] = amount;
    data["displayAmount"] = amount;
    data["limitAmount"] = settings_.minPayout;
    data["eLimitAmount"] = settings_.minPayout;
    data["nowTime"] = now;
    // The first millisecond of the next period: at 21,600,001 the period is 2 and this gives
    // 32,400,000.
    data["endTime"] = (PeriodOf(now) + 1) * kPeriodMs;
    d.chipBaseline = 0;  // the game now sets its chip count to "reward"
    DevReply reply;
    reply.data = std::move(data);
    return reply;
  });
}

DevReply DevApi::Notify(const std::string& token, const nlohmann::json& request) {
  return WithDevice(token, [&](DeviceRow& d) {
    const std::string pushToken = Text(request, "pushToken");
    if (pushToken.empty()) return DevReply::Fail(kCodeBadRequest, "pushToken is required");
    d.pushToken = pushToken;
    return DevReply{};
  });
}

}  // namespace devserver
