#include <gtest/gtest.h>

#include "engine/device/DeviceBridge.h"
#include "engine/device/FakeAndroidBridge.h"

namespace {

TEST(DeviceBridge, VpnInterfaceNames) {
  struct Case {
    const char* name;
    bool vpn;
  };
  for (auto c : {Case{"tun0", true}, Case{"tap1", true}, Case{"wg0", true}, Case{"ppp0", true},
                 Case{"utun3", true}, Case{"eth0", false}, Case{"wlan0", false}, Case{"lo", false},
                 Case{"enp3s0", false}})
    EXPECT_EQ(eng::DesktopBridge::IsVpnInterfaceName(c.name), c.vpn) << c.name;
}

TEST(DeviceBridge, DesktopIsNotAndroidAndHasNoVibrator) {
  eng::DesktopBridge desk;
  EXPECT_FALSE(desk.IsAndroid());
  EXPECT_FALSE(desk.HasVibrator());
  EXPECT_NO_THROW(desk.ActiveNetworkCapabilities());
}

TEST(DeviceBridge, InstallAndRestore) {
  auto fake = std::make_shared<eng::FakeAndroidBridge>();
  eng::DeviceBridge::Install(fake);
  EXPECT_TRUE(eng::DeviceBridge::Current().IsAndroid());
  fake->failAt = "ApiLevel";
  EXPECT_THROW(eng::DeviceBridge::Current().ApiLevel(), eng::BridgeError);
  eng::DeviceBridge::Install(nullptr);
  EXPECT_FALSE(eng::DeviceBridge::Current().IsAndroid());
}

}  // namespace
