#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding) of raw bytes.
#include <string>
#include <string_view>

#include "engine/crypto/CryptoResult.h"

namespace eng {

class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
  // Whitespace (space, tab, CR, LF) is skipped, as common decoders do; any other character outside
  // the alphabet, a length that is not a multiple of four, or misplaced padding is an error.
  static CryptoResult Decode(std::string_view text);
};

}  // namespace eng
