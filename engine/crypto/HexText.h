#pragma once
// Lower-case hexadecimal text of raw bytes, and back.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class HexText {
 public:
  static std::string Encode(std::string_view bytes);
  // Accepts upper- and lower-case digits; none for an odd length or a non-hex character.
  static std::optional<std::string> Decode(std::string_view hex);
};

}  // namespace eng
