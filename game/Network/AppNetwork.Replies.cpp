// Reading the server's replies and applying what each one changes. Everything a reply is going to
// store is read first, so a reply that ends its operation part-way changes nothing.
#include <stdexcept>

#include "Datas/ApiData/AmountApiData.h"
#include "Datas/ApiData/ApiJson.h"
#include "Datas/ApiData/CashoutRecordReader.h"
#include "Datas/ApiData/UrlEndpoint.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Network/AppNetwork.h"
#include "Network/ChipConversion.h"
#include "Network/NetworkTempData.h"
#include "Network/WebRequestHelper.h"
#include "engine/core/Log.h"

namespace {

using Json = AppNetwork::Json;

// The save data's network record, made when the archive has none. Without an archive at all the
// writes land in a scratch record and are lost (logged once by the archive helper).
NetworkData& Net() {
  std::shared_ptr<NetworkData> d = ArchiveDataHelper::NetworkData();
  if (!d) {
    d = ArchiveDataHelper::InitNetworkData();
    ArchiveDataHelper::SetNetworkData(d);
    // The record is asked for again after it is set, because without an archive the set stores
    // nothing and the pointer is still null.
    if (!ArchiveDataHelper::NetworkData()) {
      static NetworkData scratch;
      // The scratch record is cleared on each fall-back call, so values from one reply do not show
      // up while the next one is applied.
      scratch = NetworkData{};
      return scratch;
    }
  }
  return *ArchiveDataHelper::NetworkData();
}

// Writes one line and keeps non-ASCII text as it is. The replace handler turns invalid UTF-8 into
// a replacement character; the default handler would throw, and logging could then end an
// operation.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The reply as logged: the setup reply's "data" carries the token, so it is left out.
std::string LoggedReply(std::string_view body, bool hideData) {
  if (!hideData) return std::string(body);
  // Parsing with exceptions off gives a discarded value for a bad body. It is not an object, so
  // nothing is looked up in it and the raw text is not logged.
  Json j = Json::parse(body, nullptr, false);
  if (j.is_object() && j.contains("data")) j["data"] = "(hidden: carries the access token)";
  return Dump(j);
}

// ReadReply leaves data empty both when the member is absent and when it is not text, so both
// cases throw here. The result refers into the reply, which must outlive it.
const std::string& RequireData(const AppNetwork::Reply& reply) {
  if (!reply.data) throw std::runtime_error("解密失败: the reply has no \"data\" text");
  return *reply.data;
}

std::shared_ptr<const Json> Keep(Json j) { return std::make_shared<const Json>(std::move(j)); }

void ApplySetup(const Json& data, AppRequestData& record) {
  const Json& o = ApiJson::Object(data, "setup data");
  const std::string token = ApiJson::RequiredString(o, "token");
  const std::string uid = ApiJson::String(o, "uid");
  const bool region = ApiJson::Bool(o, "region");
  const bool proxy = ApiJson::Bool(o, "proxy");
  const int32_t reward = ApiJson::Int32(o, "reward");
  NetworkData& net = Net();
  net.m_api_token = token;
  if (WebRequestHelper::Instance) WebRequestHelper::Instance->SetDefaultHeader("x-auth-token", token);
  net.m_uid = uid;
  net.m_is_region_valid = region;
  net.m_is_proxy_available = proxy;
  // The chips are the player's: a registration that holds fewer (a new account, or one that never
  // heard of the chips earned while registering failed) does not take them away. They stay, and
  // are reported to it once the registration is through.
  const int32_t held = ArchiveDataHelper::Chip();
  if (reward >= held) {
    ArchiveDataHelper::SetChip(reward);
  } else {
    eng::Log::Infof("setup: the registration holds {} chips; the {} chips held are kept and reported to it", reward,
                    held);
  }
  NetworkTempData::chip_sync_value = reward;
  Json shown = o;
  shown.erase("token");
  eng::Log::Info("setup data: " + Dump(shown));
  record.m_data = Keep(o);
  AppNetwork::m_quota_use_cache = false;
}

// The order matters: FromJson runs before any write, and the old amount, end time and chip count
// are saved before CheckPeriod and SetChip replace them. ChipConversion::OnQuota needs both the
// old and the new values.
void ApplyQuota(const Json& data, AppRequestData& record) {
  eng::Log::Info("quota data: " + Dump(data));
  auto amount = std::make_shared<AmountApiData>(AmountApiData::FromJson(data));
  const std::shared_ptr<AmountApiData> before = NetworkTempData::amountData;
  const int64_t lastEndTime = ArchiveDataHelper::LastEndTime();
  const int32_t chipsBefore = ArchiveDataHelper::Chip();
  NetworkTempData::amountData = amount;
  Net().m_account = amount->account;
  AppNetwork::CheckPeriod(amount->endTime);
  ArchiveDataHelper::SetChip(amount->reward);
  // The new count is read back from the save data instead of being taken from the reply. The
  // previous amount is empty when no balance was held in memory, which differs from a previous
  // amount of 0.
  ChipConversion::OnQuota(lastEndTime, amount->endTime, chipsBefore, ArchiveDataHelper::Chip(),
                          before ? std::optional<double>(before->amount) : std::nullopt, amount->amount);
  const int32_t chips = ArchiveDataHelper::Chip();
  // The push mark must not stay above the count, or later gains would be measured from a level the
  // player no longer has. With a mark of 500 and a new count of 120, the mark becomes 0 and a gain
  // to 150 counts as 150, not as -350.
  if (chips < NetworkTempData::chip_push_value || chips == 0) NetworkTempData::chip_push_value = 0;
  record.m_data = Keep(data);
}

void ApplyRecord(const Json& data, AppRequestData& record) {
  eng::Log::Info("record data: " + Dump(data));
  // The list is built before the save data is touched, so if reading it throws, the old list and
  // its refresh flag both stay.
  std::shared_ptr<CashoutRecordData> records = CashoutRecordReader::FromJson(data);
  NetworkData& net = Net();
  net.m_cashout_records = records;
  net.m_need_refresh_records = false;
  record.m_data = Keep(data);
}

// Unlike the other handlers this one takes no record, so a chip report leaves only the code there.
// With 130 chips locally, a reward of 100 keeps 130 and a reward of 150 raises the count to 150.
void ApplyPlus(const Json& data) {
  eng::Log::Info("plus data: " + Dump(data));
  const int32_t reward = ApiJson::Int32(ApiJson::Object(data, "plus data"), "reward");
  // The server never lowers the local count here: chips earned since the report stay.
  if (ArchiveDataHelper::Chip() < reward) ArchiveDataHelper::SetChip(reward);
  // Stays set until AppNetworkManager::GetAmount receives a balance with code 200.
  NetworkTempData::need_refresh_amount = true;
  NetworkTempData::chip_sync_value = ArchiveDataHelper::Chip();
  AppNetwork::m_quota_use_cache = false;
}

}  // namespace

// Checks the envelope only and leaves "data" undecoded. With exceptions off, a body that is not
// JSON becomes a discarded value and fails the object test, so it ends with the same error as a
// JSON array would.
AppNetwork::Reply AppNetwork::ReadReply(std::string_view body) {
  const Json j = Json::parse(body, nullptr, false);
  if (!j.is_object()) throw std::runtime_error("the reply is not a JSON object");
  if (!ApiJson::Has(j, "code")) throw std::runtime_error("the reply has no \"code\"");
  // The presence check has to come first: operator[] on a const JSON object must not be given a
  // missing key.
  const Json& code = j["code"];
  // Rejects 200.0 and "200" as well, since neither is stored as an integer.
  if (!code.is_number_integer()) throw std::runtime_error("the reply's \"code\" is not a whole number");
  Reply reply;
  reply.code = ApiJson::Int32(j, "code");
  auto message = j.find("message");
  // A message or data of another type is treated as absent, not as an error; ApplyReply throws
  // later if the endpoint needs it.
  if (message != j.end() && message->is_string()) reply.message = message->get<std::string>();
  auto data = j.find("data");
  if (data != j.end() && data->is_string()) reply.data = data->get<std::string>();
  return reply;
}

void AppNetwork::ApplyReply(std::string_view endpoint, std::string_view body, const Json& payload,
                            AppRequestData& record) {
  const Reply reply = ReadReply(body);
  // Set before the endpoint is looked at, so the record has the code even when a branch below
  // throws. "data" is demanded and decoded only for code 200, so a refusal without it is still a
  // readable reply.
  record.m_code = reply.code;
  const bool ok = reply.code == 200;
  if (endpoint == UrlEndpoint::Init) {
    eng::Log::Info("setup reply: " + LoggedReply(body, true));
    if (ok) ApplySetup(DecodeData(RequireData(reply)), record);
  } else if (endpoint == UrlEndpoint::BindAccount) {
    eng::Log::Info("link reply: " + std::string(body));
    // The message is required for refusals too, and is checked before the record or the save data
    // changes.
    if (!reply.message) throw std::runtime_error("the link reply has no \"message\"");
    record.m_msg = *reply.message;
    // The account comes from the request that was sent, not from the reply.
    if (ok) Net().m_account = payload.value("account", "");
  } else if (endpoint == UrlEndpoint::Payout) {
    eng::Log::Info("claim reply: " + std::string(body));
    if (!reply.message) throw std::runtime_error("the claim reply has no \"message\"");
    record.m_msg = *reply.message;
    if (ok) {
      // Cleared again by ApplyRecord once a fresh list is stored.
      Net().m_need_refresh_records = true;
      if (!ArchiveDataHelper::HaveRated()) ArchiveDataHelper::SetNeedRateUs(true);
    }
    // Outside the success test, so a refused claim clears the flag too.
    m_quota_use_cache = false;
  } else if (endpoint == UrlEndpoint::Record) {
    if (ok) ApplyRecord(DecodeData(RequireData(reply)), record);
  } else if (endpoint == UrlEndpoint::Amount) {
    if (ok) ApplyQuota(DecodeData(RequireData(reply)), record);
  } else if (endpoint == UrlEndpoint::SyncScore) {
    if (ok) ApplyPlus(DecodeData(RequireData(reply)));
  }
  // "notify": the code only.
}

// A changed end time means a new period. With 1000 stored, another 1000 changes nothing, while
// 2000 moves the index from, say, 3 to 4. A stored 0 means no period is known yet, so the index
// starts at 0 instead of advancing.
void AppNetwork::CheckPeriod(int64_t endTime) {
  const int64_t last = ArchiveDataHelper::LastEndTime();
  if (last != endTime) {
    if (last != 0) {
      eng::Log::Info("3小时筹码兑换清零，更新筹码倍率");
      ArchiveDataHelper::SetTimePeriodIndex(ArchiveDataHelper::TimePeriodIndex() + 1);
    } else {
      ArchiveDataHelper::SetTimePeriodIndex(0);
    }
  }
  ArchiveDataHelper::SetLastEndTime(endTime);
}
