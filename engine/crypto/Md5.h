#pragma once
// MD5 digests. Not for security: the game's server protocol derives its cipher key from one.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class Md5 {
 public:
  static std::array<std::uint8_t, 16> Digest(std::string_view bytes);
  // The digest as 32 lower-case hexadecimal digits.
  static std::string Hex(std::string_view bytes);
  // A 16-byte key made from text: the first 16 characters of Hex(text), one byte per character.
  // This is how the game's server protocol turns its configured key text into an AES-128 key.
  static std::string HexKey16(std::string_view text);
};

}  // namespace eng
