#pragma once
// Vibration through the device's vibrator service: three fixed lengths, or any length in
// milliseconds. Nothing happens when the player turned vibration off or the device is not Android;
// a failing call into the device falls back to the platform's plain vibration.
#include <cstdint>

enum class VibrateType : int32_t { Short = 0, Medium = 1, Long = 2 };

class VibrateComponent {
 public:
  // 50, 150 or 300 ms.
  static int64_t LengthOf(VibrateType type);
  static void Vibrate(VibrateType type);
  static void Vibrate(int64_t milliseconds);
  // The device's Android API level (0 when it cannot be read).
  static int AndroidVersion();

  // VibrationEffect exists from this API level on.
  static constexpr int kOneShotApiLevel = 26;
  static constexpr int kDefaultAmplitude = -1;
};
