#pragma once
// The bridge to the device's own services. On Android it reaches the current activity and its
// system services ("vibrator", "connectivity"), android.os.Build$VERSION and VibrationEffect; on
// the desktop there is no vibrator, VPNs are found from the network interfaces and URLs open
// through SDL; in the browser, see PlatformBridge. Tests install a fake that plays Android's answers.
//
// A call into the device that fails throws BridgeError with the device's message; callers that
// must not fail catch it (the game logs and falls back as each feature says).
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace eng {

class BridgeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The capabilities of the active network (Android's NetworkCapabilities).
struct NetworkCapabilities {
  bool transportVpn = false;     // hasTransport(4)
  bool transportWifi = false;    // hasTransport(1)
  bool transportCellular = false;  // hasTransport(0)
};

class DeviceBridge {
 public:
  virtual ~DeviceBridge() = default;

  // Whether the game runs on an Android device.
  virtual bool IsAndroid() const = 0;
  // SDK_INT of android.os.Build$VERSION.
  virtual int ApiLevel() = 0;

  // The "vibrator" system service.
  virtual bool HasVibrator() = 0;
  // createOneShot(milliseconds, amplitude) of VibrationEffect, then vibrate(effect) (API 26+).
  virtual void VibrateEffect(long milliseconds, int amplitude) = 0;
  // vibrate(milliseconds) (before API 26).
  virtual void VibrateLegacy(long milliseconds) = 0;
  // The platform's plain, fixed-length vibration.
  virtual void PlainVibrate() = 0;

  // getActiveNetwork, then getNetworkCapabilities of the "connectivity" service; none when there
  // is no active network or it reports no capabilities.
  virtual std::optional<NetworkCapabilities> ActiveNetworkCapabilities() = 0;

  // Opens a web, mail or store address with the system's handler; false when it could not.
  virtual bool OpenUrl(const std::string& url) = 0;
  // The application identifier ("com.example.game").
  virtual std::string ApplicationIdentifier() = 0;

  // The bridge in use: the platform's own unless one was installed.
  static DeviceBridge& Current();
  // Installs a bridge (tests install a fake); null restores the platform's own bridge.
  static void Install(std::shared_ptr<DeviceBridge> bridge);

 private:
  // The platform's own bridge: DesktopBridge on the desktop; in the browser one that is not
  // Android, vibrates through navigator.vibrate where the browser has it, sees no VPN (a page
  // cannot) and opens addresses with window.open.
  static std::shared_ptr<DeviceBridge> PlatformBridge();
};

// The desktop form: not Android, no vibrator; a VPN when an interface of a VPN kind (tun, tap, wg,
// ppp, utun, ipsec) is up; URLs through SDL (xdg-open on Linux).
class DesktopBridge : public DeviceBridge {
 public:
  explicit DesktopBridge(std::string applicationId = "com.tulvanor.ballsort");
  bool IsAndroid() const override { return false; }
  int ApiLevel() override { return 0; }
  bool HasVibrator() override { return false; }
  void VibrateEffect(long, int) override {}
  void VibrateLegacy(long) override {}
  void PlainVibrate() override {}
  std::optional<NetworkCapabilities> ActiveNetworkCapabilities() override;
  bool OpenUrl(const std::string& url) override;
  std::string ApplicationIdentifier() override { return applicationId_; }

  // Whether an interface name is of a VPN kind.
  static bool IsVpnInterfaceName(const std::string& name);

 private:
  std::string applicationId_;
};

}  // namespace eng
