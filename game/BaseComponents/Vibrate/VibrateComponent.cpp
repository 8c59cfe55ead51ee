/*
 * Turns a vibration type into milliseconds and sends it to the device by the call that suits its
 * API level, after checking the player's setting and the platform.
 */
#include "BaseComponents/Vibrate/VibrateComponent.h"

#include "BaseComponents/Setting/SettingComponent.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceBridge.h"

int64_t VibrateComponent::LengthOf(VibrateType type) {
  switch (type) {
    case VibrateType::Short: return 50;
    case VibrateType::Medium: return 150;
    case VibrateType::Long: return 300;
  }
  return 50;
}

void VibrateComponent::Vibrate(VibrateType type) { Vibrate(LengthOf(type)); }

void VibrateComponent::Vibrate(int64_t milliseconds) {
  eng::DeviceBridge& device = eng::DeviceBridge::Current();
  if (!SettingComponent::IsVibrateOn() || !device.IsAndroid()) return;
  try {
    // Inside the try, so a failure in this query or in reading the API level also ends in the
    // plain vibration, which ignores the requested length.
    if (!device.HasVibrator()) return;
    if (device.ApiLevel() >= kOneShotApiLevel)
      device.VibrateEffect(static_cast<long>(milliseconds), kDefaultAmplitude);
    else
      device.VibrateLegacy(static_cast<long>(milliseconds));
  } catch (const std::exception& e) {
    eng::Log::Warning(std::string("自定义振动失败，使用默认方法: ") + e.what());
    device.PlainVibrate();
  }
}

int VibrateComponent::AndroidVersion() {
  try {
    return eng::DeviceBridge::Current().ApiLevel();
  } catch (const std::exception& e) {
    eng::Log::Warning(std::string("Could not read the Android API level: ") + e.what());
    // Zero compares as older than any real level. Vibrate asks the device directly and does not
    // use this fallback.
    return 0;
  }
}
