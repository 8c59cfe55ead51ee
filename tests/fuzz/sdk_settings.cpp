// Fuzzes the reading of the local SDK settings (the --sdk text and sdk_settings.json): any text must
// be taken or refused with a reason, never crash; a refused text changes nothing, and what is
// taken stays within each key's range and reads back the same from its JSON form.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/sdk/SdkSettings.h"
#include "FuzzTarget.h"

namespace {

bool InRange(double v, double min, double max) { return std::isfinite(v) && v >= min && v <= max; }

nlohmann::json AsJson(const eng::SdkSettings& s) {
  return {{"start_delay", s.startDelay},
          {"load_latency", s.loadLatency},
          {"fill_rate", s.fillRate},
          {"fail_loads", s.failLoads},
          {"inventory", s.inventory},
          {"display_fail", s.displayFail},
          {"interstitial_seconds", s.interstitialSeconds},
          {"rewarded_seconds", s.rewardedSeconds},
          {"auto_close", s.autoClose},
          {"ecpm", s.ecpm},
          {"ad_network", s.adNetwork},
          {"seed", s.seed},
          {"attribution_network", s.attributionNetwork},
          {"attribution_delay", s.attributionDelay},
          {"attribution_missing", s.attributionMissing}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(bytes), size);
  eng::SdkSettings settings;
  const std::string before = settings.Describe();
  std::string error;
  if (!settings.Apply(text, error)) {
    fuzz::Check(!error.empty());
    fuzz::Check(settings.Describe() == before);
    return 0;
  }
  fuzz::Check(InRange(settings.startDelay, 0, 3600) && InRange(settings.loadLatency, 0, 3600));
  fuzz::Check(InRange(settings.fillRate, 0, 1) && InRange(settings.ecpm, 0, 1e6));
  fuzz::Check(InRange(settings.interstitialSeconds, 0, 3600) && InRange(settings.rewardedSeconds, 0, 3600));
  fuzz::Check(InRange(settings.attributionDelay, 0, 3600));
  fuzz::Check(settings.failLoads >= 0 && settings.inventory >= -1);
  (void)settings.Describe();

  std::string dumped;
  try {
    dumped = AsJson(settings).dump();
  } catch (const nlohmann::json::exception&) {
    return 0;  // a text value that is not UTF-8 has no JSON form
  }
  eng::SdkSettings again;
  fuzz::Check(again.Apply(dumped, error));
  fuzz::Check(again.Describe() == settings.Describe());
  return 0;
}
