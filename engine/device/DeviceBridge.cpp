#include "engine/device/DeviceBridge.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <array>
#include <string_view>

#include "engine/core/Log.h"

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
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) throw BridgeError("getifaddrs failed");
  NetworkCapabilities caps;
  bool any = false;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_name || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
    any = true;
    std::string name = i->ifa_name;
    if (IsVpnInterfaceName(name)) caps.transportVpn = true;
    if (name.rfind("wl", 0) == 0) caps.transportWifi = true;
  }
  freeifaddrs(list);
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
