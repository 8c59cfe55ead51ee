#pragma once
// The local attribution service: the desktop form of the attribution SDK. It keeps a device id and
// an advertising id, made once and stored in "attribution_ids.json" of its folder, answers with an
// attribution whose network is configured ("Organic" unless told otherwise) after the configured
// delay (or never, when the answer is set missing), and appends every ad-revenue entry as one JSON
// line to "ad_revenue.jsonl" of its folder. Callbacks are real-time delayed calls of the frame
// loop, so they arrive on the main loop.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/SdkSettings.h"

namespace eng {

class LocalAttribution : public AttributionSdk {
 public:
  // folder: where the ids and the ledger live (the data folder; empty: Paths::DataDir() at start).
  explicit LocalAttribution(SdkSettings settings = {}, std::string folder = {});
  ~LocalAttribution() override;

  void Start(AttributionConfig config) override;
  bool IsStarted() const override { return started_; }
  void GetAttribution(std::function<void(std::optional<Attribution>)> callback) override;
  void TrackAdRevenue(const AdRevenue& revenue) override;
  void GetAdvertisingId(std::function<void(std::string)> callback) override;
  void GetDeviceId(std::function<void(std::string)> callback) override;

  static constexpr std::string_view kIdsFileName = "attribution_ids.json";
  static constexpr std::string_view kLedgerFileName = "ad_revenue.jsonl";

  const AttributionConfig& config() const { return config_; }
  // The answer, once the delay has passed (none before, and when the answer is missing).
  const std::optional<Attribution>& attribution() const { return attribution_; }
  // The ids (made or read on first use).
  const std::string& deviceId();
  const std::string& advertisingId();
  std::string LedgerPath() const;
  // The ledger's entries, in the order recorded (unreadable lines are skipped).
  std::vector<AdRevenue> ReadLedger() const;

  // The two ids of an ids file's text; false (ids untouched) unless it is a JSON object with both
  // ids as non-empty texts.
  static bool ParseIds(std::string_view text, std::string& deviceId, std::string& advertisingId);
  // One ledger line; none when it is not a JSON object. A field of the wrong kind reads as empty.
  static std::optional<AdRevenue> ParseLedgerLine(std::string_view line);

 private:
  void Post(double seconds, std::function<void()> fn);
  void EnsureIds();
  std::string Folder() const;

  SdkSettings settings_;
  std::string folder_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  AttributionConfig config_;
  bool started_ = false;
  std::optional<Attribution> attribution_;
  std::string deviceId_;
  std::string advertisingId_;
  std::vector<std::function<void(std::string)>> pendingDeviceIds_;
};

}  // namespace eng
