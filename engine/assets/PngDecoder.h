#pragma once
// Reads PNG files straight into RGBA8 rows with libpng, the hot path of opening atlas pages: no
// intermediate surface, no copy. Every chunk's CRC is checked as usual (they cover all of the
// compressed image data); the Adler-32 of the inflated pixels, which would check nothing more, is
// skipped. Damage gives an error; oversized images are refused before their pixels are allocated.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

class PngDecoder {
 public:
  // Pages wider or taller than this (or of more than 64 M pixels) are refused.
  static constexpr uint32_t kMaxSide = 16384;

  static bool IsPng(std::span<const uint8_t> data);
  // Fills rgba with width * height * 4 bytes; false (error set) on damaged or unsupported data.
  static bool DecodeRgba(std::span<const uint8_t> data, int& width, int& height, std::vector<uint8_t>& rgba,
                         std::string& error);
};

}  // namespace eng
