// The attribution SDK in use.
#include "engine/sdk/AttributionSdk.h"

#include "engine/sdk/LocalAttribution.h"

namespace eng {
namespace {

std::shared_ptr<AttributionSdk>& Installed() {
  static std::shared_ptr<AttributionSdk> sdk;
  return sdk;
}

}  // namespace

// The reference does not own the SDK: a later Install can destroy the object behind it, so ask
// again instead of keeping it.
AttributionSdk& AttributionSdk::Current() {
  auto& s = Installed();
  if (!s) s = std::make_shared<LocalAttribution>();
  return *s;
}

void AttributionSdk::Install(std::shared_ptr<AttributionSdk> sdk) { Installed() = std::move(sdk); }

}  // namespace eng
