/*
 * Checks how a list of network interfaces becomes one reachability value, first with fixed lists,
 * then through an injected source, and last against the machine's own list. Classify works on a
 * list passed to it, while Current asks the source given to the constructor.
 */
#include "engine/net/DesktopReachability.h"

#include <gtest/gtest.h>

namespace {

using eng::DesktopReachability;
using eng::NetworkInterfaceInfo;
using eng::NetworkReachability;

TEST(DesktopReachabilityTest, ClassifiesInterfaceLists) {
  // After the name, the flags are up, loopback and has an address. An interface counts only if it
  // is up, has an address and is not loopback.
  const NetworkInterfaceInfo lo{"lo", true, true, true};
  const NetworkInterfaceInfo eth{"eth0", true, false, true};
  const NetworkInterfaceInfo ethDown{"eth0", false, false, true};
  const NetworkInterfaceInfo ethNoAddr{"eth0", true, false, false};
  const NetworkInterfaceInfo wwan{"wwan0", true, false, true};
  struct Case {
    std::vector<NetworkInterfaceInfo> list;
    NetworkReachability expected;
  } cases[] = {
      {{}, NetworkReachability::NotReachable},
      {{lo}, NetworkReachability::NotReachable},
      {{lo, ethDown}, NetworkReachability::NotReachable},
      {{lo, ethNoAddr}, NetworkReachability::NotReachable},
      {{lo, eth}, NetworkReachability::ReachableViaLocalAreaNetwork},
      {{lo, wwan}, NetworkReachability::ReachableViaCarrierDataNetwork},
      {{wwan, eth}, NetworkReachability::ReachableViaLocalAreaNetwork},  // a LAN wins over mobile data
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopReachability::Classify(c.list), c.expected);
}

TEST(DesktopReachabilityTest, AsksItsSourceEachTime) {
  std::vector<NetworkInterfaceInfo> now = {{"eth0", true, false, true}};
  // Captures by reference, so the change to `now` below reaches the second Current() call and
  // would expose a cached answer.
  DesktopReachability reach([&] { return now; });
  EXPECT_EQ(reach.Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
  now[0].up = false;
  EXPECT_EQ(reach.Current(), NetworkReachability::NotReachable);
  // Pins the number behind the enumerator, so reordering the enum fails here.
  EXPECT_EQ(static_cast<int>(NetworkReachability::ReachableViaCarrierDataNetwork), 1);
}

TEST(DesktopReachabilityTest, SystemListAlwaysHasLoopback) {
  bool sawLoopback = false;
  for (const auto& i : DesktopReachability::SystemInterfaces()) sawLoopback = sawLoopback || i.loopback;
  EXPECT_TRUE(sawLoopback);
}

}  // namespace
