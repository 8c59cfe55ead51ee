// The wallet side of the API: binding the withdrawal account, withdrawals and their records.
#include <cmath>
#include <ctime>
#include <regex>

#include "engine/core/Log.h"
#include "tools/devserver/DevApi.h"

namespace devserver {
namespace {

std::int64_t CentsOf(std::int64_t micros) { return micros / 10000; }

// The statuses a withdrawal passes through for each outcome (codes as the game names them:
// 1 Submitted, 2 Reviewing, 3 Approved, 4 Rejected, 6 Paying, 7 Failed, 8 Paid).
std::vector<int> PathFor(const std::string& outcome) {
  if (outcome == "rejected") return {1, 2, 4};
  if (outcome == "failed") return {1, 2, 3, 6, 7};
  return {1, 2, 3, 6, 8};
}

// How long a withdrawal stays in a passing status (index into the settings' four times).
int StageOf(int status) {
  switch (status) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    default: return 3;  // 6, Paying
  }
}

bool IsFinal(int status) { return status == 4 || status == 7 || status == 8; }

std::string IsoDate(std::int64_t ms) {
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+00:00", &tm);
  return text;
}

}  // namespace

bool DevApi::IsValidAccount(const std::string& account) {
  static const std::regex pattern(R"(^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$)");
  return !account.empty() && account.size() <= 254 && std::regex_match(account, pattern);
}

DevReply DevApi::Link(const std::string& token, const nlohmann::json& request) {
  return WithDevice(token, [&](DeviceRow& d) {
    const auto it = request.find("account");
    const std::string account = it != request.end() && it->is_string() ? it->get<std::string>() : "";
    if (!IsValidAccount(account)) return DevReply::Fail(kCodeBadRequest, "Please enter a valid e-mail account.");
    d.account = account;
    eng::Log::Infof("devserver: link uid={}", d.uid);
    return DevReply{};
  });
}

// Pays out only to the bound account, only a balance at or above the minimum, and takes the
// amount off the balance in the same transaction, so the same money can never be claimed twice.
DevReply DevApi::Claim(const std::string& token, const nlohmann::json& request) {
  return WithDevice(token, [&](DeviceRow& d) {
    const auto acc = request.find("account");
    const std::string account = acc != request.end() && acc->is_string() ? acc->get<std::string>() : "";
    if (d.account.empty()) return DevReply::Fail(kCodeBadRequest, "Please bind an account first.");
    if (account != d.account) return DevReply::Fail(kCodeBadRequest, "The account does not match the bound account.");
    const auto amt = request.find("amount");
    if (amt == request.end() || !amt->is_number() || !std::isfinite(amt->get<double>()) || amt->get<double>() <= 0) {
      return DevReply::Fail(kCodeBadRequest, "Invalid amount.");
    }
    const std::int64_t amountCents = std::llround(amt->get<double>() * 100.0);
    const std::int64_t minCents = std::llround(settings_.minPayout * 100.0);
    const std::int64_t balanceCents = CentsOf(d.balanceMicros);
    if (balanceCents < minCents || amountCents < minCents) {
      return DevReply::Fail(kCodeBadRequest, fmt::format("Minimum withdrawal amount is ${}", settings_.minPayout));
    }
    if (amountCents > balanceCents) return DevReply::Fail(kCodeBadRequest, "Insufficient balance.");

    WithdrawalRow w;
    w.deviceId = d.id;
    w.amountCents = amountCents;
    w.account = d.account;
    w.status = 1;
    w.outcome = settings_.payoutOutcome;
    w.createdMs = clock_.NowMs();
    if (!store_.InsertWithdrawal(w)) return DevReply::Fail(kCodeServerError, "Server error");
    d.balanceMicros -= amountCents * 10000;
    eng::Log::Infof("devserver: claim uid={} ${:.2f} accepted", d.uid, static_cast<double>(amountCents) / 100.0);
    return DevReply{};
  });
}

DevReply DevApi::Record(const std::string& token, std::int64_t page, std::int64_t size) {
  return WithDevice(token, [&](DeviceRow& d) {
    if (page < 1 || size < 1) return DevReply::Fail(kCodeBadRequest, "page and size must be at least 1");
    const auto all = store_.Withdrawals(d.id);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const auto total = static_cast<std::int64_t>(all.size());
    // (page - 1) * size could overflow for absurd pages; compare by division instead.
    if ((page - 1) <= total / size) {
      const std::int64_t first = (page - 1) * size;
      for (std::int64_t i = first; i < total && i - first < size; ++i) {
        const auto& w = all[static_cast<std::size_t>(i)];
        list.push_back({{"amount", static_cast<double>(w.amountCents) / 100.0}, {"status", w.status}, {"createDate", IsoDate(w.createdMs)}});
      }
    }
    DevReply reply;
    reply.data = nlohmann::ordered_json{{"total", total}, {"list", std::move(list)}};
    return reply;
  });
}

// Statuses follow from the time since the request; a withdrawal that ends rejected or failed gives
// its money back, once.
void DevApi::AdvanceWithdrawals(DeviceRow& device, std::int64_t nowMs) {
  for (WithdrawalRow& w : store_.Withdrawals(device.id)) {
    if (w.closed) continue;
    const std::vector<int> path = PathFor(w.outcome);
    std::int64_t reachedAt = w.createdMs;
    int status = path.front();
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
      reachedAt += settings_.statusSeconds[static_cast<std::size_t>(StageOf(path[i]))] * 1000;
      if (nowMs < reachedAt) break;
      status = path[i + 1];
    }
    if (status == w.status) continue;
    w.status = status;
    if (IsFinal(status)) {
      w.closed = true;
      if (status != 8) device.balanceMicros += w.amountCents * 10000;
    }
    store_.UpdateWithdrawal(w);
  }
}

}  // namespace devserver
