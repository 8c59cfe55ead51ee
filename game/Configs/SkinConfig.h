#pragma once
// The skin tables: wallpapers, tube skins and ball skins, each entry with its slot index (0..4), the
// level after which it is free and its price to unlock it early.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SkinItemConfig {
  int32_t index = 0;      // the skin's number and its slot in the save's unlock arrays
  int32_t unlockLv = 0;   // usable once the current level number exceeds it
  int32_t coinPrice = 0;  // price to unlock it early
};

class SkinConfig {
 public:
  std::vector<SkinItemConfig> WallpaperConfigs;
  std::vector<SkinItemConfig> TubeSkinConfigs;
  std::vector<SkinItemConfig> BallSkinConfigs;

  // The tables from their JSON text: an object with the three lists. None, with the reason in
  // error, when the text is no such object.
  static std::optional<SkinConfig> FromJson(std::string_view text, std::string& error);

  // The loaded skin tables; empty tables before the configuration is loaded.
  static const SkinConfig& GetSkinConfig();
};
