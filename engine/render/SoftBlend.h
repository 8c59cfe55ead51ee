#pragma once
// Pixel loops of the offscreen software renderer for the two draws SDL's own blitters make slow: a
// blended fill of one colour (a panel's dimmed backdrop) and a tinted, blended copy of a texture
// region, stretched with bilinear filtering (a panel popping in; SDL makes two temporary surfaces
// for every such copy). ARGB8888 words, straight alpha, blended as SDL blends:
// colour = src × a + dst × (1 − a), alpha = a + dst alpha × (1 − a).
#include <cstdint>

namespace eng::soft {

// Pixels [x0, x1) × [y0, y1).
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Image32 {
  uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
  int width = 0, height = 0;
};

struct Tint {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Blends the colour over dst, within clip and the target.
void BlendFill(const Image32& target, Box dst, Box clip, Tint colour);
// Draws the source's region src stretched over dst (bilinear, texel centres on pixel centres, the
// edges clamped), each texel multiplied by the tint, blended within clip and the target. A region
// shown at its own size is copied texel for texel.
void BlendCopy(const Image32& target, Box dst, Box clip, const Image32& source, Box src, Tint tint);

}  // namespace eng::soft
