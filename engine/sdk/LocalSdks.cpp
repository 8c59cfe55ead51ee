/*
 * Works out the settings of a run and puts both local SDKs in use. Configure starts from the
 * defaults, lays each source over the one before and passes the result to Install, which makes
 * both services from the same settings.
 */
#include "engine/sdk/LocalSdks.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "engine/sdk/LocalAttribution.h"

namespace eng {

LocalSdks LocalSdks::Install(const SdkSettings& settings, const std::string& folder) {
  LocalSdks pair{std::make_shared<LocalAdNetwork>(settings), std::make_shared<LocalAttribution>(settings, folder)};
  AdMediationSdk::Install(pair.ads);
  AttributionSdk::Install(pair.attribution);
  return pair;
}

bool LocalSdks::Configure(const std::string& dataDir, const std::string& sdkText, bool autoplay, std::string& error) {
  SdkSettings settings;
  if (!dataDir.empty()) {
    const std::string path = Paths::Join(dataDir, std::string(SdkSettings::kFileName));
    for (const std::string& refused : settings.ApplyFile(path)) {
      Log::Warning(fmt::format("SDK settings: {}: {}; the default stays", path, refused));
    }
  }
  // Unlike a mistake in the file, one here ends the setup before Install is reached.
  if (!sdkText.empty() && !settings.Apply(sdkText, error)) {
    error = "--sdk: " + error;
    return false;
  }
  // Comes last, so it wins over the same keys in the file or the --sdk text.
  if (autoplay) settings.ApplyAutoplay();
  Log::Info("SDK settings: " + settings.Describe());
  Install(settings, dataDir);
  return true;
}

}  // namespace eng
