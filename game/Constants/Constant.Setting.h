#pragma once
// Keys of the player's settings in the key/value store.
#include <string_view>

namespace Constant::Setting {

inline constexpr std::string_view MusicMuted = "Setting.MusicMuted";
inline constexpr std::string_view SoundMuted = "Setting.SoundMuted";
inline constexpr std::string_view Vibrate = "Setting.Vibrate";

}  // namespace Constant::Setting
