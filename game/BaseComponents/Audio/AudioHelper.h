#pragma once
// The click sound in one call.
class AudioHelper {
 public:
  static void PlayBtnClickSfx(float volume = 1);
};
