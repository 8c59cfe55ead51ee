// The operations: each takes the shared result record in turn, sends its request (through the
// envelope, or as a GET), retries failed transports, applies the reply and hands the record to its
// callback.
#include <algorithm>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "Datas/ApiData/UrlEndpoint.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/JsonConfigHelper.h"
#include "Network/AppNetwork.h"
#include "Network/AppNetworkManager.h"
#include "Network/NetworkTempData.h"
#include "Network/WebRequestHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceBridge.h"
#include "engine/task/Tasks.h"
#include "engine/task/Wait.h"

namespace {

constexpr const char* kPlatform = "android";

// The whole withdrawal list in one page.
WebRequestHelper::Parameters RecordQuery() {
  return {{std::string("page"), std::string("1")}, {std::string("size"), std::string("999999")}};
}

std::string PackageName() { return eng::DeviceBridge::Current().ApplicationIdentifier(); }

// Does nothing while a registration loop is running, so several refused replies in a row lead to
// one loop. InitAgain repeats the test for callers that start it directly.
void StartInitAgain(bool pauseFirst) {
  if (AppNetwork::IsReRegistering()) return;
  eng::Object* owner = AppNetworkManager::Instance;
  eng::Tasks::Start(AppNetwork::InitAgain(pauseFirst), owner, "AppNetwork.InitAgain");
}

}  // namespace

// Engaged payload means an encrypted POST, no payload means the GET. A transport that fails on
// every attempt still reaches the callback with a record, so callbacks have to look at the code
// and message as well as at null.
eng::Task<void> AppNetwork::RunOperation(std::string endpoint, std::optional<Json> payload, int attempts,
                                         Finish finish, Callback callback) {
  // Held here, so a start-up run again meanwhile cannot pull the record from under us.
  std::shared_ptr<AppRequestData> record = call_back_data;
  if (!record) {
    eng::Log::Error("AppNetwork: " + endpoint + " before the client was started");
    if (callback) callback(nullptr);
    co_return;
  }
  // Two operations released in the same frame must not both take the record.
  do {
    co_await record->WaitRequest();
  } while (record->m_is_requesting);
  // The record is cleared and claimed with no suspension since the check above, so no other
  // operation can slip in between. From here every way out has to clear the flag, or later
  // operations wait for ever.
  record->Reset();
  record->m_is_requesting = true;

  std::optional<std::string> body;
  std::string error;
  const bool isSetup = endpoint == UrlEndpoint::Init;
  // The loop ends as soon as a body arrives, whatever code it carries: a refusal inside a reply is
  // not sent again, only a request that brought no body.
  for (int attempt = 0; attempt < attempts && !body; ++attempt) {
    // Both callbacks write into this coroutine's frame, so each request must be awaited before the
    // frame ends. Only the last error text is kept.
    auto onSuccess = [&body](const std::string& text) { body = text; };
    auto onError = [&error](const std::string& text) { error = text; };
    if (payload) {
      co_await WebRequestHelper::PostRequest(endpoint, EncryptData(*payload), onSuccess, onError, !isSetup);
    } else {
      co_await WebRequestHelper::GetRequest(endpoint, RecordQuery(), onSuccess, onError);
    }
  }

  if (body) {
    try {
      ApplyReply(endpoint, *body, payload ? *payload : Json::object(), *record);
    } catch (const std::exception& e) {
      eng::Log::Error("AppNetwork: " + endpoint + " reply not usable: " + e.what());
      // This return skips the switch below, so the record is released here.
      record->m_is_requesting = false;
      co_return;
    }
  } else {
    eng::Log::Error("AppNetwork: " + endpoint + " failed: " + error);
    // Only the message is set; m_code stays as Reset left it, because no reply was read.
    record->m_msg = std::string(DefaultErrorMsg);
  }

  // Copied before any callback runs or the record is released, so the decisions below do not
  // depend on what happens to the shared record afterwards.
  const int32_t code = record->m_code;
  switch (finish) {
    case Finish::Common:
      // The record stays claimed during the callback and the caching, so an operation that the
      // callback starts has to wait until both are done.
      if (callback) callback(record.get());
      CacheData(endpoint, *record);
      record->m_is_requesting = false;
      // Set last, after a successful balance reply. ApplyReply clears it again after a successful
      // setup or chip report and after a claim reply, since the cached balance no longer holds
      // then.
      if (endpoint == UrlEndpoint::Amount && code == 200) m_quota_use_cache = true;
      CheckCode401(code);
      break;
    case Finish::Single:
      // Here the record is released before the callback, so an operation started from the callback
      // need not wait for this one.
      record->m_is_requesting = false;
      CheckCode401(code);
      if (callback) callback(record.get());
      CacheData(endpoint, *record);
      break;
    case Finish::Setup:
      // A 401 is not checked here: InitApp and InitAgain read it through codeOut and wait before
      // repeating. CheckCode401 would start the repeat from InitApp without that pause.
      record->m_is_requesting = false;
      if (callback) callback(record.get());
      CacheData(endpoint, *record);
      break;
  }
}

// codeOut is written only when the callback below runs. Without identifiers or with an unusable
// reply it keeps the caller's 0, which is not 401, so neither caller tries again. It points into
// the caller's frame, so the caller must await this routine.
eng::Task<void> AppNetwork::InitAppCore(Callback callback, int32_t* codeOut) {
  std::string gaid;
  std::string adjustId;
  co_await GetGAID_IDFV([&gaid](const std::string& v) { gaid = v; });
  co_await GetAttributionId([&adjustId](const std::string& v) { adjustId = v; });
  if (gaid.empty() || adjustId.empty()) {
    eng::Log::Warning("AppNetwork: no device identifiers, registration not sent");
    if (callback) callback(nullptr);
    co_return;
  }
  // Json keeps insertion order, so the members are written out in the order they are set here.
  Json payload;
  payload["pubKey"] = JsonConfigHelper::pub_key();
  payload["platform"] = kPlatform;
  payload["packageName"] = PackageName();
  payload["adjustId"] = adjustId;
  payload["gaid"] = gaid;
  co_await RunOperation(std::string(UrlEndpoint::Init), std::move(payload), RetryTimes + 1, Finish::Setup,
                        [codeOut, callback](AppRequestData* r) {
                          if (r && codeOut) *codeOut = r->m_code;
                          // The new identity and token are written at once: a player whose game
                          // ends before the next save must not register again, orphaning what
                          // the server holds for this uid.
                          if (r && r->m_code == 200) {
                            ArchiveComponent::Save();
                            // ApplySetup has just put the server's count in chip_sync_value. With
                            // 500 chips held and 200 in the reply, 500 stays and differs from 200,
                            // so a report starts; with 500 held and 800 in the reply, the count is
                            // raised to 800 and none is needed.
                            if (ArchiveDataHelper::Chip() != NetworkTempData::chip_sync_value) {
                              AppNetworkManager::StartDetached(AppNetworkManager::ReportAfterRegistration(),
                                                               "AppNetworkManager.ReportAfterRegistration");
                            }
                          }
                          if (callback) callback(r);
                        });
}

eng::Task<void> AppNetwork::InitApp(Callback callback) {
  int32_t code = 0;
  // The caller's callback has already seen the 401 by the time this returns; the repeats that
  // follow run in the background without a callback.
  co_await InitAppCore(std::move(callback), &code);
  // The registration itself refused: try again, but only after the repeat period.
  if (code == 401) StartInitAgain(true);
}

bool AppNetwork::IsReRegistering() { return reRegistering; }

eng::Task<void> AppNetwork::InitAgain(bool pauseFirst) {
  if (reRegistering) co_return;
  reRegistering = true;
  // The destructor clears the flag on each way out, also when the suspended routine is destroyed.
  // A flag left set would block every later re-registration.
  struct Done {
    ~Done() { AppNetwork::reRegistering = false; }
  } done;
  bool pause = pauseFirst;
  for (;;) {
    // A server that refuses every token must not make an account per request: registrations
    // after a refusal keep a minute of real time between them.
    double wait = pause ? std::max(1, JsonConfigHelper::RequestRepeatPeriod()) : 0.0;
    // Takes the longer of the pause and what is left of the spacing. If the last start was at 100
    // s and it is now 130 s, 100 + 60 - 130 leaves 30 s; a pause of 45 s would win over that. A
    // spacing already past gives a negative number and changes nothing.
    if (lastReRegisterAt) wait = std::max(wait, *lastReRegisterAt + ReRegisterSpacingSeconds - eng::Time::unscaledTime());
    if (wait > 0) co_await eng::DelayRealtime(wait);
    // Stamped after the wait and before the request, so the spacing runs from start to start. The
    // value is static and therefore also holds back the next run of InitAgain.
    lastReRegisterAt = eng::Time::unscaledTime();
    int32_t code = 0;
    co_await InitAppCore(nullptr, &code);
    // Any other code ends the loop, including the 0 left when nothing was sent; only a 401
    // repeats, without a limit on the number of rounds.
    if (code != 401) break;
    eng::Log::Warning("AppNetwork: the registration was refused (401); trying again later");
    pause = true;
  }
}

void AppNetwork::CheckCode401(int32_t code) {
  if (code == 401) StartInitAgain(false);
}

eng::Task<void> AppNetwork::BindAccount(std::string account, Callback callback) {
  // The switch is tested once, before the record is claimed. Registration has no such test and
  // runs with the switch off too.
  if (!mEnable) {
    if (callback) callback(nullptr);
    co_return;
  }
  Json payload;
  payload["account"] = account;
  // RetryTimes + 1 gives 3 + 1 = 4 attempts in all.
  co_await RunOperation(std::string(UrlEndpoint::BindAccount), std::move(payload), RetryTimes + 1, Finish::Common,
                        std::move(callback));
}

eng::Task<void> AppNetwork::Payout(double amount, std::string account, Callback callback) {
  if (!mEnable) {
    if (callback) callback(nullptr);
    co_return;
  }
  Json payload;
  payload["amount"] = amount;
  payload["account"] = account;
  payload["packageName"] = PackageName();
  payload["platform"] = kPlatform;
  co_await RunOperation(std::string(UrlEndpoint::Payout), std::move(payload), RetryTimes + 1, Finish::Common,
                        std::move(callback));
}

eng::Task<void> AppNetwork::GetRecord(Callback callback) {
  if (!mEnable) {
    if (callback) callback(nullptr);
    co_return;
  }
  co_await RunOperation(std::string(UrlEndpoint::Record), std::nullopt, RetryTimes + 1, Finish::Common,
                        std::move(callback));
}

eng::Task<void> AppNetwork::GetAmount(Callback callback) {
  if (!mEnable) {
    if (callback) callback(nullptr);
    co_return;
  }
  Json payload;
  payload["packageName"] = PackageName();
  payload["platform"] = kPlatform;
  co_await RunOperation(std::string(UrlEndpoint::Amount), std::move(payload), RetryTimes + 1, Finish::Common,
                        std::move(callback));
}

eng::Task<void> AppNetwork::SyncScore(int64_t score, Callback callback) {
  if (!mEnable) {
    if (callback) callback(nullptr);
    co_return;
  }
  eng::Log::Infof("同步分数（筹码）:{}", score);
  Json payload;
  payload["reward"] = score;
  payload["packageName"] = PackageName();
  payload["platform"] = kPlatform;
  // One attempt only: a report that fails in transport is not repeated here.
  co_await RunOperation(std::string(UrlEndpoint::SyncScore), std::move(payload), 1, Finish::Single,
                        std::move(callback));
}

eng::Task<void> AppNetwork::PushToken(std::string token, Callback callback) {
  if (!mEnable) {
    if (callback) callback(nullptr);
    co_return;
  }
  Json payload;
  payload["packageName"] = PackageName();
  payload["pushToken"] = token;
  payload["platform"] = kPlatform;
  co_await RunOperation(std::string(UrlEndpoint::Notify), std::move(payload), 1, Finish::Single, std::move(callback));
}
