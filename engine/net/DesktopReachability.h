#pragma once
// Reachability on a desktop: reachable when some interface other than loopback is up, running and
// has an address; a mobile-broadband interface (wwan*, rmnet*) counts as carrier data, anything else
// as a local area network. The interface list is injectable so the rule is testable.
#include <functional>
#include <string>
#include <vector>

#include "engine/net/Reachability.h"

namespace eng {

struct NetworkInterfaceInfo {
  std::string name;
  bool up = false;        // administratively up and running
  bool loopback = false;
  bool hasAddress = false;  // an IPv4 address, or an IPv6 address that is not link-local
};

class DesktopReachability : public Reachability {
 public:
  using Source = std::function<std::vector<NetworkInterfaceInfo>()>;

  DesktopReachability();  // reads the system's interfaces
  explicit DesktopReachability(Source source);

  NetworkReachability Current() override;

  static std::vector<NetworkInterfaceInfo> SystemInterfaces();
  static NetworkReachability Classify(const std::vector<NetworkInterfaceInfo>& interfaces);

 private:
  Source source_;
};

}  // namespace eng
