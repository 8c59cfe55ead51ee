/*
 * Judges reachability from the network interfaces. Current asks its source for the list on each
 * call and hands it to Classify; SystemInterfaces, the default source, builds one record per
 * interface name from getifaddrs.
 */
#include "engine/net/DesktopReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <map>
#include <utility>

namespace eng {
namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool IsCarrierName(const std::string& name) { return StartsWith(name, "wwan") || StartsWith(name, "rmnet"); }

// An IPv6 link-local address doesn't count, since an interface can give itself one with no network
// behind it.
bool UsableAddress(const sockaddr* addr) {
  if (addr == nullptr) return false;
  if (addr->sa_family == AF_INET) return true;
  if (addr->sa_family == AF_INET6) {
    const auto* a6 = reinterpret_cast<const sockaddr_in6*>(addr);
    return !IN6_IS_ADDR_LINKLOCAL(&a6->sin6_addr);
  }
  return false;
}

}  // namespace

DesktopReachability::DesktopReachability() : source_(&DesktopReachability::SystemInterfaces) {}

DesktopReachability::DesktopReachability(Source source) : source_(std::move(source)) {}

NetworkReachability DesktopReachability::Current() { return Classify(source_()); }

std::vector<NetworkInterfaceInfo> DesktopReachability::SystemInterfaces() {
  std::map<std::string, NetworkInterfaceInfo> byName;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return {};
  for (ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
    if (it->ifa_name == nullptr) continue;
    NetworkInterfaceInfo& info = byName[it->ifa_name];
    info.name = it->ifa_name;
    info.up = (it->ifa_flags & IFF_UP) != 0 && (it->ifa_flags & IFF_RUNNING) != 0;
    info.loopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
    // getifaddrs lists an interface once per address, so a usable one found earlier must survive a
    // later link-local or non-IP entry.
    info.hasAddress = info.hasAddress || UsableAddress(it->ifa_addr);
  }
  freeifaddrs(list);
  std::vector<NetworkInterfaceInfo> out;
  for (auto& [name, info] : byName) out.push_back(std::move(info));
  return out;
}

NetworkReachability DesktopReachability::Classify(const std::vector<NetworkInterfaceInfo>& interfaces) {
  bool carrier = false;
  for (const auto& i : interfaces) {
    if (!i.up || i.loopback || !i.hasAddress) continue;
    // A non-carrier interface decides at once, while a carrier counts only if none follows: wwan0
    // then eth0 gives local area, wwan0 alone gives carrier data.
    if (!IsCarrierName(i.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
    carrier = true;
  }
  return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

}  // namespace eng
