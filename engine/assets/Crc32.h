#pragma once
// CRC-32 (the zlib / PNG polynomial, reflected 0xEDB88320). The package manifest records the CRC
// of every bundle file as unscrambled (entries as stored); a bundle is checked against it each
// time it is opened.
#include <cstddef>
#include <cstdint>
#include <span>

namespace eng {

class Crc32 {
 public:
  // CRC of a whole buffer.
  static uint32_t Of(std::span<const uint8_t> data) { return Crc32().Add(data).Value(); }

  // Incremental form, for data read piece by piece.
  Crc32& Add(std::span<const uint8_t> data);
  uint32_t Value() const { return ~state_; }

 private:
  uint32_t state_ = 0xFFFFFFFFu;
};

}  // namespace eng
