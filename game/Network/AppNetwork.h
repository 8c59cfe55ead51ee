#pragma once
// The client of the game's server API: registration ("setup"), account binding ("link"),
// withdrawals ("claim"), records ("record"), balance ("quota"), chip reports ("plus") and the push
// token ("notify"). It builds the encrypted request envelope, reads every reply, retries failed
// transports, keeps the token header, re-registers after a refused token, owns the shared result
// record and a small cache of the last result per endpoint.
//
// Every operation is a routine stepped by the frame loop; the callback receives the shared record
// (read it during the callback only) or null when there is no result. A reply that cannot be read
// (not JSON, no "code", an undecodable "data", a required member missing) ends its operation
// without a callback; the record is freed.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Datas/ApiData/AppRequestData.h"
#include "engine/task/Task.h"

class AppNetwork {
 public:
  using Json = nlohmann::ordered_json;
  using Callback = std::function<void(AppRequestData*)>;
  using IdCallback = std::function<void(const std::string&)>;
  // How the attribution SDK is asked for an identifier: call the argument once with the answer,
  // now or in a later frame.
  using IdSource = std::function<void(IdCallback)>;

  static constexpr int32_t TimeOutSeconds = 15;
  static constexpr int32_t RetryTimes = 3;  // extra attempts after a failed transport
  static constexpr std::string_view DefaultErrorMsg = "Request timeout";

  static inline bool Activated = false;
  static inline std::shared_ptr<AppRequestData> call_back_data;
  static inline bool m_quota_use_cache = false;
  static inline std::map<std::string, std::shared_ptr<AppRequestData>, std::less<>> m_request_data_cache;
  // Raised with the endpoint name after each result is cached.
  static inline std::function<void(const std::string&)> on_data_cached;

  // Where the two identifiers come from: the installed attribution SDK's advertising id and device
  // id unless set (tests set them).
  static inline IdSource GoogleAdIdSource;
  static inline IdSource AttributionIdSource;

  static bool Enable() { return mEnable; }
  static void SetEnable(bool on);
  // The stored access token ("" when none).
  static std::string m_token();

  // Start-up: the HTTP layer with the base address, time-out and token header; the empty cache and
  // record; Activated a frame later.
  static eng::Task<void> Init();
  static eng::Task<void> InitApp(Callback callback);
  static eng::Task<void> BindAccount(std::string account, Callback callback);
  static eng::Task<void> Payout(double amount, std::string account, Callback callback);
  static eng::Task<void> GetRecord(Callback callback);
  static eng::Task<void> GetAmount(Callback callback);
  static eng::Task<void> SyncScore(int64_t score, Callback callback);
  static eng::Task<void> PushToken(std::string token, Callback callback);

  // A refused token (code 401) starts a new registration in the background.
  static void CheckCode401(int32_t code);
  // Registers again with no callback; while the server answers the registration itself with 401 it
  // tries again after the configured repeat period, never at once. pauseFirst waits that period
  // before the first attempt too. One runs at a time, and its registrations start at least
  // ReRegisterSpacingSeconds of real time after the last one started.
  static eng::Task<void> InitAgain(bool pauseFirst = false);
  static constexpr double ReRegisterSpacingSeconds = 60;
  static bool IsReRegistering();

  static std::string GetCashoutRecordStatus(int32_t status);

  static bool IsGetGAID_IDFV();
  static eng::Task<void> GetGAID_IDFV(IdCallback callback);
  static bool IsGetAttributionId();
  static eng::Task<void> GetAttributionId(IdCallback callback);

  // The envelope. Key K: the first 16 lower-case hex digits of the MD5 of the key text.
  static std::string KeyK(std::string_view keyText);
  // The "cipherData" body of a request payload, under the configured key.
  static std::string EncryptData(const Json& payload);
  static std::string EncryptData(const Json& payload, std::string_view keyText);
  // AES-128-ECB under K of keyText (the configured key when empty), Base64 outside.
  static std::string EncryptMd5_(std::string_view text, std::string_view keyText);
  // Throws std::runtime_error "解密失败: ..." when the text cannot be decoded or decrypted.
  static std::string DecryptMd5_(std::string_view text, std::string_view keyText);
  static std::string Md5(std::string_view text);

  // Reading replies (also what the fuzz target drives).
  struct Reply {
    int32_t code = 0;
    std::optional<std::string> message;
    std::optional<std::string> data;
  };
  // The reply envelope; throws std::runtime_error unless the body is a JSON object with an integer
  // "code".
  static Reply ReadReply(std::string_view body);
  // Decodes "data": Base64, AES under K, UTF-8 JSON. Throws "解密失败: ..." on any failure.
  static Json DecodeData(std::string_view data, std::string_view keyText = "");
  // Sets m_code and applies the endpoint's effects to the save data and the in-memory values.
  // Throws std::runtime_error when the reply must end the operation.
  static void ApplyReply(std::string_view endpoint, std::string_view body, const Json& payload, AppRequestData& record);
  // The period check of a "quota" reply.
  static void CheckPeriod(int64_t endTime);

  static void CacheData(const std::string& key, const AppRequestData& data);
  static std::shared_ptr<AppRequestData> GetCacheData(std::string_view key);

  // Back to the state at launch (tests).
  static void ResetState();

 private:
  enum class Finish { Common, Single, Setup };
  static eng::Task<void> RunOperation(std::string endpoint, std::optional<Json> payload, int attempts, Finish finish,
                                      Callback callback);
  static eng::Task<void> InitAppCore(Callback callback, int32_t* codeOut);
  static eng::Task<std::string> AskId(bool advertisingId, std::string label);

  static inline bool mEnable = false;
  static inline bool reRegistering = false;
  static inline std::optional<double> lastReRegisterAt;  // real time of the last re-registration
};
