#pragma once
// Encodes atlas pages as PNG for the package. Pages are written without row filters: our pages
// are mostly flat colour and transparency, so unfiltered rows compress about as well and decode
// far faster at start-up (no per-pixel unfiltering), which is what the launch waits for.
#include <cstdint>
#include <span>
#include <vector>

namespace bake {

class PngWriter {
 public:
  static constexpr int kCompressionLevel = 1;
  // Straight RGBA8, width * height * 4 bytes; empty on failure.
  static std::vector<uint8_t> Encode(int width, int height, std::span<const uint8_t> rgba);
};

}  // namespace bake
