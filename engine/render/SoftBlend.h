#pragma once
// Pixel loops of the offscreen software renderer for the draws SDL's own blitters make slow: a
// blended fill of one colour (a panel's dimmed backdrop), a tinted, blended copy of a texture
// region, stretched with bilinear filtering (a panel popping in; SDL makes two temporary surfaces
// for every such copy), and textured triangles (turning light rays, SDL goes pixel by pixel
// through its generic blitter). ARGB8888 words, straight alpha, blended as SDL blends:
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
// BlendFill over another picture within `from` (which lies within dst and clip): the pixels of
// dst inside `from` are the colour blended over `below` (of the target's size and pitch), the
// others over the target's own, all written to the target (a frame's kept copy put back and dimmed
// in one pass).
void BlendFillFrom(const Image32& target, const Image32& below, Box dst, Box clip, Box from, Tint colour);
// Draws the source's region src stretched over dst (bilinear, texel centres on pixel centres, the
// edges clamped), each texel multiplied by the tint, blended within clip and the target. A region
// shown at its own size is copied texel for texel.
void BlendCopy(const Image32& target, Box dst, Box clip, const Image32& source, Box src, Tint tint);
// BlendCopy of an opaque region, untinted: the same pixels, without reading what lies below.
void OpaqueCopy(const Image32& target, Box dst, Box clip, const Image32& source, Box src);

// The source's region src stretched over the whole target as BlendCopy stretches it, stored
// unblended and untinted: a copy kept at its shown size draws as the stretch does in every frame.
void StretchCopy(const Image32& target, const Image32& source, Box src);

// A corner of a triangle: output pixels, texture coordinates (0..1 over the source) and a colour
// the texel is multiplied by.
struct Corner {
  float x = 0, y = 0, u = 0, v = 0;
  Tint colour;
};

// Blends the triangle over the target within clip: the source's nearest texel under each pixel
// centre (or none without a source) times the colour, both interpolated between the corners.
// Pixels on an edge two triangles share are drawn by one of them only (top-left rule).
void BlendTriangle(const Image32& target, Box clip, const Image32* source, const Corner corners[3]);

}  // namespace eng::soft
