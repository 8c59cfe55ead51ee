#pragma once
// The install-attribution SDK as the game sees it: start with an app token, the current
// attribution (fetched with a callback that may receive none) and its change notice, ad-revenue
// entries, the advertising id and the SDK's own device id. Callbacks are delivered on the main loop.
//
// The desktop form is the local attribution service (LocalAttribution); tests install their own.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {

// Where an install came from. networkName "Organic" marks an install no campaign brought; a
// missing name is possible and is the caller's to judge.
struct Attribution {
  std::optional<std::string> networkName;
  std::string trackerName;
  std::string campaign;
};

enum class AttributionEnvironment { Sandbox = 0, Production = 1 };
enum class AttributionLogLevel { Verbose = 0, Info = 1, Warn = 2, Error = 3, Suppress = 4 };

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Production;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  // Called whenever the SDK learns a new attribution.
  std::function<void(const Attribution&)> onAttributionChanged;
};

// One ad impression's revenue, as the attribution SDK records it.
struct AdRevenue {
  std::string source;  // which mediation SDK reports it (kAdRevenueSourceLocalMediation)
  double revenue = 0;
  std::string currency;
  std::string adRevenueNetwork;
  std::string adRevenueUnit;
  std::string adRevenuePlacement;
};

// The source identifier of revenue reported by the local mediation SDK.
inline constexpr const char* kAdRevenueSourceLocalMediation = "local_mediation";

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;

  // Starts the SDK once; a second start is ignored (logged).
  virtual void Start(AttributionConfig config) = 0;
  virtual bool IsStarted() const = 0;
  // The current attribution, none while the SDK has no answer.
  virtual void GetAttribution(std::function<void(std::optional<Attribution>)> callback) = 0;
  virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
  // The advertising id of the device (the Google advertising id on Android).
  virtual void GetAdvertisingId(std::function<void(std::string)> callback) = 0;
  // The SDK's own id of this device; delivered once the SDK has started.
  virtual void GetDeviceId(std::function<void(std::string)> callback) = 0;

  // The SDK in use: the local attribution service with default settings unless one was installed.
  static AttributionSdk& Current();
  static void Install(std::shared_ptr<AttributionSdk> sdk);
};

}  // namespace eng
