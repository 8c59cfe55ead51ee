#pragma once
// Whether the internet can be reached, and how. The numbers match the platform's reachability
// values that the game logs and compares.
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
};

}  // namespace eng
