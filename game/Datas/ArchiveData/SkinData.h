#pragma once
// The selected skins and those unlocked by purchase. Index 0 of each kind is usable from the start;
// the others by purchase (element set to 1) or by level progress, which is never stored.
#include <cstdint>
#include <vector>

struct SkinData {
  int32_t ThemeIndex = 0;     // wallpaper
  int32_t TubeSkinIndex = 0;
  int32_t BallSkinIndex = 0;
  // Five slots each; a stored archive keeps whatever length it was stored with.
  std::vector<int32_t> ThemeUnlockState{1, 0, 0, 0, 0};
  std::vector<int32_t> TubeSkinUnlockState{1, 0, 0, 0, 0};
  std::vector<int32_t> BallSkinUnlockState{1, 0, 0, 0, 0};
};
