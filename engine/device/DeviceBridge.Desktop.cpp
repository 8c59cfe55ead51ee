// The device bridge on a desktop.
#include "engine/device/DeviceBridge.h"

#include <SDL.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/net/DesktopReachability.h"

namespace eng {
namespace {

// SDL hands an address to xdg-open on Linux and reports success once the helper is started,
// whether or not a browser can show it. No graphical session or no xdg-open means no browser.
bool DesktopCanOpenUrls(std::string& why) {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) {
    why = "no graphical session";
    return false;
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    const std::string dir(dirs.substr(0, colon));
    if (!dir.empty() && access((dir + "/xdg-open").c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  why = "xdg-open is not installed";
  return false;
#else
  (void)why;
  return true;
#endif
}

}  // namespace

std::shared_ptr<DeviceBridge> DeviceBridge::PlatformBridge() { return std::make_shared<DesktopBridge>(); }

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
  std::string why;
  if (!DesktopCanOpenUrls(why)) {
    Log::Warning(fmt::format("Could not open {}: {}", url, why));
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning(fmt::format("Could not open {}: {}", url, SDL_GetError()));
    return false;
  }
  return true;
}

}  // namespace eng
