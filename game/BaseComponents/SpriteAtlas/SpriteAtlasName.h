#pragma once
// The game's sprite atlases; an atlas's asset location in the package is the member's name.
#include <cstdint>
#include <string_view>

enum class SpriteAtlasName : int32_t { Ball = 0, Tube = 1, SkinIcons = 2, RewardIcons = 3, PropIcons = 4, GuessBalls = 5 };

// Member name; "" for a value that is no member.
std::string_view ToString(SpriteAtlasName v);
