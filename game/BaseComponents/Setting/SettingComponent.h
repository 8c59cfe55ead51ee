#pragma once
// The player's switches, kept as integers (1 true, 0 false) under their own keys of the key/value
// store and written at once: music muted and sound muted (default off), vibration on (default on),
// the "no way out" notice on (default on) and reduced motion (default off). A read of an absent key
// yields the default; a stored value yields true only when it is 1.
class SettingComponent {
 public:
  static bool IsMusicMute();
  // Stores the value, then applies it to the background music.
  static void MuteMusic(bool mute);
  static bool IsSoundMute();
  // Stores the value, then applies it to every effect player.
  static void MuteSound(bool mute);
  static bool IsVibrateOn();
  static void OpenVibrate(bool open);
  // "Tell me when I'm stuck": the game scene says when the board can no longer be finished.
  static bool IsStuckNoticeOn();
  static void OpenStuckNotice(bool open);
  // "Reduce motion": board and panel animations end at once (see Motion), particles are off.
  static bool IsReduceMotion();
  static void SetReduceMotion(bool reduce);

  // Where a changed switch takes effect: the audio service installs its two updates while it
  // lives (without one no player exists, so there is nothing to apply).
  static inline void (*ApplyMusicState)() = nullptr;
  static inline void (*ApplySoundState)() = nullptr;
};
