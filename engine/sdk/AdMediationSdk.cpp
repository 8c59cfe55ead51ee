// The ad SDK in use.
#include "engine/sdk/AdMediationSdk.h"

#include "engine/sdk/LocalAdNetwork.h"

namespace eng {
namespace {

// The static is built on first use, so installing or asking works even while other files' statics
// are still being set up.
std::shared_ptr<AdMediationSdk>& Installed() {
  static std::shared_ptr<AdMediationSdk> sdk;
  return sdk;
}

}  // namespace

AdMediationSdk& AdMediationSdk::Current() {
  auto& s = Installed();
  // Also reached after Install(nullptr).
  if (!s) s = std::make_shared<LocalAdNetwork>();
  return *s;
}

void AdMediationSdk::Install(std::shared_ptr<AdMediationSdk> sdk) { Installed() = std::move(sdk); }

}  // namespace eng
