/*
 * Writes each byte as two hexadecimal digits, high half first, and reads such pairs back.
 */
#include "engine/crypto/HexText.h"

namespace eng {
namespace {

// Returns 0 to 15, or -1 for a character that is not a hexadecimal digit.
int NibbleOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string HexText::Encode(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned, so that b >> 4 stays within 0 to 15 for bytes above 127.
  for (unsigned char b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0f]);
  }
  return out;
}

std::optional<std::string> HexText::Decode(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = NibbleOf(hex[i]);
    const int lo = NibbleOf(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // "4f" gives hi 4 and lo 15, so 4 * 16 + 15 = 79.
    out.push_back(static_cast<char>((hi << 4) | lo));
  }
  return out;
}

}  // namespace eng
