/*
 * Checks what the desktop bridge reports about itself, how the current bridge is swapped, and how
 * opening an address fails. Most tests call DesktopBridge directly, while one goes through
 * DeviceBridge::Install and Current, which share one installed bridge across tests. The browser
 * tests change environment variables for a scope through ScopedEnv and read the outcome from
 * captured log text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"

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
  // The fake throws BridgeError from the call named here, so this shows that Current() hands out
  // the installed object itself.
  fake->failAt = "ApiLevel";
  EXPECT_THROW(eng::DeviceBridge::Current().ApiLevel(), eng::BridgeError);
  // Installing null brings back a non-Android bridge; without it the fake would stay installed for
  // later tests in the same process.
  eng::DeviceBridge::Install(nullptr);
  EXPECT_FALSE(eng::DeviceBridge::Current().IsAndroid());
}

}  // namespace

namespace {
// Sets an environment variable for one scope (unset when `value` is null) and puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because a later setenv or unsetenv may invalidate the pointer from
    // getenv. An empty optional means the variable was not set, which differs from set but empty.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};
}  // namespace

TEST(DeviceBridge, DesktopReportsThatNoBrowserCanOpenAnAddress) {
  // No graphical session: the desktop cannot show a page, and says so instead of claiming success.
  {
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    eng::LogCapture log;
    EXPECT_FALSE(eng::DesktopBridge().OpenUrl("https://example.com/terms"));
    EXPECT_TRUE(log.Contains("https://example.com/terms"));
  }
  // A session but no xdg-open on the path.
  {
    ScopedEnv display("DISPLAY", ":99"), path("PATH", "/nonexistent");
    eng::LogCapture log;
    EXPECT_FALSE(eng::DesktopBridge().OpenUrl("https://example.com/privacy-policy"));
    EXPECT_TRUE(log.Contains("xdg-open"));
  }
}
