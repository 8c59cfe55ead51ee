#pragma once
// SHA-256 digests, for storing secrets (such as access tokens) by their hash only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class Sha256 {
 public:
  static std::array<std::uint8_t, 32> Digest(std::string_view bytes);
  // The digest as 64 lower-case hexadecimal digits.
  static std::string Hex(std::string_view bytes);
};

}  // namespace eng
