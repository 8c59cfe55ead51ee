#pragma once
// Watches the device's internet reachability for the rest of the run, showing the network warning
// panel while there is none and hiding it when the network is back.
#include <cstdint>
#include <memory>

#include "engine/net/Reachability.h"
#include "engine/task/TaskHandle.h"

class NetworkStateChecker {
 public:
  static constexpr int32_t CheckPeriod = 5000;  // milliseconds between checks, real time
  static inline bool mIsShowWarn = false;
  static inline int32_t mCurNetworkState = 0;  // the reachability value last seen

  // Where reachability is read; the desktop's interfaces unless set (tests install a fake).
  static void SetReachability(std::shared_ptr<eng::Reachability> source);

  // Starts the watcher (once), unless the debug run mode switched the check off. The first check
  // happens at once.
  static void CheckNetwork();
  // Reads reachability, logs a change, and says whether the internet can be reached.
  static bool IsLinkNetWork();

  static void ResetState();

 private:
  static inline std::shared_ptr<eng::Reachability> reachability;
  static inline eng::TaskHandle watcher;
};
