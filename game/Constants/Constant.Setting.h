#pragma once
// Keys of the player's settings in the key/value store.
#include <string_view>

namespace Constant::Setting {

inline constexpr std::string_view MusicMuted = "Setting.MusicMuted";
inline constexpr std::string_view SoundMuted = "Setting.SoundMuted";
inline constexpr std::string_view Vibrate = "Setting.Vibrate";
// Our own two: the dead-end notice (default on) and reduced motion (default off).
inline constexpr std::string_view StuckNotice = "Setting.StuckNotice";
inline constexpr std::string_view ReduceMotion = "Setting.ReduceMotion";

}  // namespace Constant::Setting
