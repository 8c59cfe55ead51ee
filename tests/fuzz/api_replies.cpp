// Fuzzes the game's reading of server replies: the reply envelope ("code", "message", "data"), the
// decoding of "data", and each operation's members and effects on the save data. The first byte
// picks the endpoint; with its high bit set, the rest is taken as the plain JSON of "data" and
// sealed with the key first, so the member readers see every shape of decoded object. Whatever
// arrives, a reply is applied or refused with an exception; it must never crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "Datas/ApiData/AppRequestData.h"
#include "Datas/ApiData/UrlEndpoint.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Network/AppNetwork.h"
#include "Network/NetworkTempData.h"
#include "FuzzTarget.h"

namespace {

constexpr const char* kKey = "fuzz-api-key";

const std::string_view kEndpoints[] = {UrlEndpoint::Init,   UrlEndpoint::BindAccount, UrlEndpoint::Payout,
                                       UrlEndpoint::Record, UrlEndpoint::Amount,      UrlEndpoint::SyncScore,
                                       UrlEndpoint::Notify};

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  ConfigComponent::AddJsonConfig("AndroidSettingsConfig", std::string("{\"network_api_key\":\"") + kKey + "\"}");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Setup();
  if (size == 0) return 0;
  const std::string_view endpoint = kEndpoints[(data[0] & 0x7F) % std::size(kEndpoints)];
  const bool sealData = (data[0] & 0x80) != 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

  std::string body;
  if (sealData) {
    nlohmann::ordered_json reply;
    reply["code"] = 200;
    reply["message"] = "success";
    reply["data"] = AppNetwork::EncryptMd5_(rest, kKey);
    body = reply.dump();
  } else {
    body = std::string(rest);
  }

  ArchiveComponent::Data = ArchiveDataHelper::InitArchiveData();
  NetworkTempData::Reset();
  AppRequestData record;
  nlohmann::ordered_json payload;
  payload["account"] = "player@example.com";
  try {
    AppNetwork::ApplyReply(endpoint, body, payload, record);
  } catch (const std::exception&) {
    // A refused reply changes nothing that a later reply relies on; the operation ends.
  }
  // Whatever was stored stays within its bounds.
  fuzz::Check(ArchiveDataHelper::Chip() >= 0);
  if (NetworkTempData::amountData) fuzz::Check(NetworkTempData::chip_push_value >= 0);

  // The envelope readers on their own, on the raw input.
  try {
    (void)AppNetwork::ReadReply(rest);
  } catch (const std::exception&) {
  }
  try {
    (void)AppNetwork::DecodeData(rest, kKey);
  } catch (const std::exception&) {
  }
  return 0;
}
