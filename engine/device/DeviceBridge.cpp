/*
 * Keeps one shared bridge, created on first use; Install can destroy the previous one, so don't
 * hold Current()'s reference across it.
 */
#include "engine/device/DeviceBridge.h"

#include <utility>

namespace eng {
namespace {

std::shared_ptr<DeviceBridge>& Installed() {
  static std::shared_ptr<DeviceBridge> bridge;
  return bridge;
}

}  // namespace

DeviceBridge& DeviceBridge::Current() {
  auto& b = Installed();
  if (!b) b = PlatformBridge();
  return *b;
}

void DeviceBridge::Install(std::shared_ptr<DeviceBridge> bridge) { Installed() = std::move(bridge); }

}  // namespace eng
