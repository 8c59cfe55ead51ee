#include "engine/device/DeviceBridge.h"

#include <SDL.h>

#include <array>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/net/DesktopReachability.h"

namespace eng {
namespace {

std::shared_ptr<DeviceBridge>& Installed() {
  static std::shared_ptr<DeviceBridge> bridge;
  return bridge;
}

}  // namespace

DeviceBridge& DeviceBridge::Current() {
  auto& b = Installed();
  if (!b) b = std::make_shared<DesktopBridge>();
  return *b;
}

void DeviceBridge::Install(std::shared_ptr<DeviceBridge> bridge) { Installed() = std::move(bridge); }

DesktopBridge::DesktopBridge(std::string applicationId) : applicationId_(std::move(applicationId)) {}

bool DesktopBridge::IsVpnInterfaceName(const std::string& name) {
  static constexpr std::array<std::string_view, 6> kPrefixes{"tun", "tap", "wg", "ppp", "utun", "ipsec"};
  for (auto p : kPrefixes)
    if (name.rfind(p, 0) == 0) return true;
  return false;
}

std::optional<NetworkCapabilities> DesktopBridge::ActiveNetworkCapabilities() {
  // The same interface list the desktop reachability reads.
  NetworkCapabilities caps;
  bool any = false;
  for (const NetworkInterfaceInfo& i : DesktopReachability::SystemInterfaces()) {
    if (!i.up || i.loopback) continue;
    any = true;
    if (IsVpnInterfaceName(i.name)) caps.transportVpn = true;
    if (i.name.rfind("wl", 0) == 0) caps.transportWifi = true;
  }
  if (!any) return std::nullopt;
  return caps;
}

bool DesktopBridge::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning(fmt::format("Could not open {}: {}", url, SDL_GetError()));
    return false;
  }
  return true;
}

}  // namespace eng
