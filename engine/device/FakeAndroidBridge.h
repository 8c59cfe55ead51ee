#pragma once
// A bridge that answers as an Android device would, for tests: the API level, the vibrator, the
// active network's transports, and a failure at any chosen call. It records what was asked.
#include <string>
#include <vector>

#include "engine/device/DeviceBridge.h"

namespace eng {

class FakeAndroidBridge : public DeviceBridge {
 public:
  int apiLevel = 33;
  bool hasVibrator = true;
  bool hasActiveNetwork = true;
  bool hasCapabilities = true;
  NetworkCapabilities capabilities;
  std::string applicationId = "com.tulvanor.ballsort";
  bool urlOpens = true;
  // The name of a call that throws ("ApiLevel", "HasVibrator", "VibrateEffect", "VibrateLegacy",
  // "ActiveNetworkCapabilities"), with this message.
  std::string failAt;
  std::string failMessage = "java.lang.SecurityException: not allowed";

  // What the game asked, in order: "VibrateEffect(50,-1)", "VibrateLegacy(50)", "PlainVibrate",
  // "OpenUrl(...)".
  std::vector<std::string> calls;

  bool IsAndroid() const override { return true; }
  int ApiLevel() override {
    Fail("ApiLevel");
    return apiLevel;
  }
  bool HasVibrator() override {
    Fail("HasVibrator");
    return hasVibrator;
  }
  void VibrateEffect(long ms, int amplitude) override {
    Fail("VibrateEffect");
    calls.push_back("VibrateEffect(" + std::to_string(ms) + "," + std::to_string(amplitude) + ")");
  }
  void VibrateLegacy(long ms) override {
    Fail("VibrateLegacy");
    calls.push_back("VibrateLegacy(" + std::to_string(ms) + ")");
  }
  void PlainVibrate() override { calls.push_back("PlainVibrate"); }
  std::optional<NetworkCapabilities> ActiveNetworkCapabilities() override {
    Fail("ActiveNetworkCapabilities");
    if (!hasActiveNetwork || !hasCapabilities) return std::nullopt;
    return capabilities;
  }
  bool OpenUrl(const std::string& url) override {
    calls.push_back("OpenUrl(" + url + ")");
    return urlOpens;
  }
  std::string ApplicationIdentifier() override { return applicationId; }

 private:
  void Fail(const char* where) {
    if (failAt == where) throw BridgeError(failMessage);
  }
};

}  // namespace eng
