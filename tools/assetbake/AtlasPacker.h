#pragma once
// Packs sprites onto one atlas page: shelves filled left to right, tallest sprites first, with a
// transparent gap around each sprite so filtering never bleeds a neighbour in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/SpriteSheet.h"

namespace bake {

struct SourceSprite {
  std::string name;
  std::string atlas;  // "" for a single sprite asset
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // straight RGBA8, top row first
  eng::SpriteBorder border;
  float pixelsPerUnit = 1;
};

struct AtlasPage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  std::vector<eng::SpriteFrame> frames;
};

class AtlasPacker {
 public:
  static constexpr int kPadding = 2;
  static constexpr int kMaxSize = 4096;

  // The page, or nothing (error set) when a sprite is malformed or the sprites do not fit.
  static std::optional<AtlasPage> Pack(const std::vector<const SourceSprite*>& sprites, std::string& error);
};

}  // namespace bake
