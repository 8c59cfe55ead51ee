#pragma once
// The player's three switches, kept as integers (1 true, 0 false) under their own keys of the
// key/value store and written at once: music muted and sound muted (default off), vibration on
// (default on). A read yields true only for a stored 1.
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
};
