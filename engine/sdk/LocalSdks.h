#pragma once
// The local ad network and attribution service, made from one set of settings and installed as
// the SDKs in use. The app calls Configure (or Install with settings of its own) once, before the
// launch sequence starts the SDKs.
#include <memory>
#include <string>

#include "engine/sdk/SdkSettings.h"

namespace eng {

class LocalAdNetwork;
class LocalAttribution;

struct LocalSdks {
  std::shared_ptr<LocalAdNetwork> ads;
  std::shared_ptr<LocalAttribution> attribution;

  // folder: where the attribution ids and the revenue ledger live (empty: the data folder).
  static LocalSdks Install(const SdkSettings& settings, const std::string& folder = {});

  // The settings of a run: "sdk_settings.json" of dataDir (when present; each key it gets wrong
  // keeps its default and is logged as a warning), then the --sdk text (when not empty), then the
  // autoplay settings (when autoplay); logs them and installs the pair. False, with the reason in
  // error and nothing installed, when the --sdk text is refused.
  static bool Configure(const std::string& dataDir, const std::string& sdkText, bool autoplay, std::string& error);
};

}  // namespace eng
