#pragma once
// Shrinks straight RGBA8 art by area averaging (each output pixel is the mean of the source area
// it covers, weighted by alpha so transparent pixels lend no colour to the edges). The renderer
// uses it to keep every texture once at the size the window shows it; and then, converted once to
// the renderer's own pixel format, no frame needs a converting copy.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// dst gets outW x outH pixels; outW <= w and outH <= h.
void DownscaleRgba(const uint8_t* src, int w, int h, int outW, int outH, std::vector<uint8_t>& dst);
// Output rows [y0, y1) of the same shrink, into dst ((y1 - y0) * outW * 4 bytes): the whole
// image made band by band is the image made at once, byte for byte.
void DownscaleRgbaRows(const uint8_t* src, int w, int h, int outW, int outH, int y0, int y1, uint8_t* dst);

// Straight RGBA8 bytes to SDL's ARGB8888 (one native 32-bit word a pixel, alpha on top), in place.
void RgbaToArgb8888(uint8_t* pixels, size_t count);

}  // namespace eng
