#pragma once
// PNG decoding and encoding of straight RGBA8 images (no window or renderer needed). The baker
// encodes atlas pages with it; the package decodes them: PNG through PngDecoder, anything else
// through SDL_image.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

class ImageCodec {
 public:
  // Decodes any image SDL_image reads (PNG in the package) into RGBA8; null with error on failure.
  static std::shared_ptr<Texture> DecodeRgba(std::span<const uint8_t> encoded, const std::string& name,
                                             std::string& error);
  // Encodes straight RGBA8 pixels (width * height * 4 bytes) as PNG; empty on failure.
  static std::vector<uint8_t> EncodePng(int width, int height, std::span<const uint8_t> rgba);
};

}  // namespace eng
