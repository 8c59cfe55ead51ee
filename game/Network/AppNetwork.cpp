// The API client's state: start-up, the switch, the cache, the record status names and the two
// device identifiers that registration needs.
#include "Network/AppNetwork.h"

#include <memory>

#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/JsonConfigHelper.h"
#include "Network/WebRequestHelper.h"
#include "engine/core/Log.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/task/Wait.h"

namespace {

// The member pointer lets one function serve both identifiers. A missing record, an unset field
// and an empty text all count as not stored.
std::optional<std::string> StoredId(std::optional<std::string> NetworkData::*field) {
  std::shared_ptr<NetworkData> net = ArchiveDataHelper::NetworkData();
  if (!net) return std::nullopt;
  const std::optional<std::string>& value = (*net).*field;
  if (!value || value->empty()) return std::nullopt;
  return value;
}

void StoreId(std::optional<std::string> NetworkData::*field, const std::string& value) {
  std::shared_ptr<NetworkData> net = ArchiveDataHelper::NetworkData();
  if (!net) {
    net = ArchiveDataHelper::InitNetworkData();
    ArchiveDataHelper::SetNetworkData(net);
  }
  (*net).*field = value;
}

}  // namespace

// Operations read the switch only when they start, so turning it off does not stop a request
// already under way.
void AppNetwork::SetEnable(bool on) {
  mEnable = on;
  eng::Log::Info(std::string("网络接口已") + (on ? "【开启】" : "【关闭】"));
}

std::string AppNetwork::m_token() {
  std::shared_ptr<NetworkData> net = ArchiveDataHelper::NetworkData();
  return net && net->m_api_token ? *net->m_api_token : std::string();
}

eng::Task<void> AppNetwork::Init() {
  // Takes the token stored at this moment, or an empty one; a later successful setup replaces the
  // header through SetDefaultHeader.
  WebRequestHelper::Init(JsonConfigHelper::network_api(), TimeOutSeconds,
                         WebRequestHelper::Headers{{"x-auth-token", m_token()}}, true);
  m_request_data_cache.clear();
  // A new object, not a reset of the old one: an operation still running holds its own reference
  // to the previous record and finishes on that.
  call_back_data = std::make_shared<AppRequestData>();
  call_back_data->Reset();
  co_await eng::NextFrame();
  Activated = true;
}

std::string AppNetwork::GetCashoutRecordStatus(int32_t status) {
  switch (status) {
    case 1: return "Submitted";
    case 2: return "Reviewing";
    case 3: return "Approved";
    case 4: return "Rejected";
    case 5: return "Cancelled";
    case 6: return "Paying";
    case 7: return "Failed";
    case 8: return "Paid";
    default: return "Unknown";
  }
}

// Stores a copy because the next operation resets the shared record. Results of failed transports
// are cached too, so a cached entry does not by itself mean success.
void AppNetwork::CacheData(const std::string& key, const AppRequestData& data) {
  auto it = m_request_data_cache.find(key);
  if (it != m_request_data_cache.end()) {
    // Updated in place, so pointers handed out earlier by GetCacheData see the new result.
    it->second->Copy(data);
  } else {
    m_request_data_cache.emplace(key, data.Copy());
  }
  // Raised after the write, so a listener can already fetch the new result by this key.
  if (on_data_cached) on_data_cached(key);
}

std::shared_ptr<AppRequestData> AppNetwork::GetCacheData(std::string_view key) {
  auto it = m_request_data_cache.find(key);
  return it == m_request_data_cache.end() ? nullptr : it->second;
}

bool AppNetwork::IsGetGAID_IDFV() { return StoredId(&NetworkData::m_gaid).has_value(); }
bool AppNetwork::IsGetAttributionId() { return StoredId(&NetworkData::m_adjustId).has_value(); }

eng::Task<std::string> AppNetwork::AskId(bool advertisingId, std::string label) {
  const IdSource& source = advertisingId ? GoogleAdIdSource : AttributionIdSource;
  struct Answer {
    bool done = false;
    std::string value;
  };
  // Shared with the callback, so an answer that comes after this routine was destroyed still has
  // somewhere to land.
  auto answer = std::make_shared<Answer>();
  IdCallback deliver = [answer](const std::string& value) {
    // The first answer counts. A second one must not change the value after the wait below has
    // been released.
    if (answer->done) return;
    answer->value = value;
    answer->done = true;
  };
  // Whichever source is used has to call deliver, with an empty text if it has no identifier: the
  // wait below has no time limit.
  if (source) {
    source(deliver);
  } else if (advertisingId) {
    eng::AttributionSdk::Current().GetAdvertisingId([deliver](std::string v) { deliver(v); });
  } else {
    eng::AttributionSdk::Current().GetDeviceId([deliver](std::string v) { deliver(v); });
  }
  // By reference: the frame outlives the wait (a lambda temporary that copies in a co_await
  // expression is destroyed twice by GCC 12).
  co_await eng::WaitUntil([&answer] { return answer->done; });
  eng::Log::Info(label + answer->value);
  co_return answer->value;
}

// A stored identifier is handed over without asking the SDK or suspending; otherwise the callback
// runs once the answer is in.
eng::Task<void> AppNetwork::GetGAID_IDFV(IdCallback callback) {
  if (std::optional<std::string> stored = StoredId(&NetworkData::m_gaid)) {
    if (callback) callback(*stored);
    co_return;
  }
  const std::string value = co_await AskId(true, "GetGoogleAdId: ");
  // An empty answer is passed on but not stored, so the next registration asks again.
  if (!value.empty()) StoreId(&NetworkData::m_gaid, value);
  if (callback) callback(value);
}

eng::Task<void> AppNetwork::GetAttributionId(IdCallback callback) {
  if (std::optional<std::string> stored = StoredId(&NetworkData::m_adjustId)) {
    if (callback) callback(*stored);
    co_return;
  }
  const std::string value = co_await AskId(false, "GetAttributionId: ");
  if (!value.empty()) StoreId(&NetworkData::m_adjustId, value);
  if (callback) callback(value);
}

void AppNetwork::ResetState() {
  Activated = false;
  mEnable = false;
  call_back_data.reset();
  m_quota_use_cache = false;
  m_request_data_cache.clear();
  on_data_cached = nullptr;
  GoogleAdIdSource = nullptr;
  AttributionIdSource = nullptr;
  reRegistering = false;
  // Without a last start time the next InitAgain has no spacing to wait out and, unless told to
  // pause, registers at once.
  lastReRegisterAt.reset();
}
