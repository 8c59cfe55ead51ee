/*
 * Asks the bridge afresh on each call, and answers true only when capabilities came back with
 * their VPN transport flag set.
 */
#include "Network/VpnDetector.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/device/DeviceBridge.h"

bool VpnDetector::IsProxyEnabled() {
  try {
    const std::optional<eng::NetworkCapabilities> caps = eng::DeviceBridge::Current().ActiveNetworkCapabilities();
    return caps && caps->transportVpn;
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("Error checking VPN status: ") + e.what());
    return false;
  }
}
