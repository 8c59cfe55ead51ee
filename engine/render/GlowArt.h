#pragma once
// The glow behind a sprite: full strength on the sprite's shape, fading out over the glow width
// (texels, up to 14) as a white texture the renderer tints with the glow colour. The distance
// from the shape is worked out once per sprite; each width (rounded to a quarter texel, so an
// animated width reuses a handful) is then one cheap pass, cached.
#include <memory>

#include "engine/render/Texture.h"

namespace eng {

struct GlowTexture {
  std::shared_ptr<Texture> texture;
  int pad = 0;  // texture pixels added on every side of the sprite's region
};

class GlowArt {
 public:
  // Null texture for a width of (about) zero or a sprite without pixels.
  static GlowTexture Get(const Sprite& sprite, float widthPixels);
  static void ClearCache();
  static int CacheSize();
};

}  // namespace eng
