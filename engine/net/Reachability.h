#pragma once
// Whether the internet can be reached, and how. The numbers match the platform's reachability
// values that the game logs and compares.
#include <memory>

namespace eng {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,  // mobile data
  ReachableViaLocalAreaNetwork = 2,    // Wi-Fi or cable
};

class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual NetworkReachability Current() = 0;

  // The platform's own: the network interfaces on the desktop (DesktopReachability), the page's
  // navigator.onLine in the browser.
  static std::shared_ptr<Reachability> System();
};

}  // namespace eng
