/*
 * Percent-encodes text byte by byte and decodes it again, in a data-string form and a form-body
 * form. One encoder and one decoder do the work; the public methods differ only in the flag that
 * ties a space to "+". Decoding fails as a whole on a malformed escape and returns no partial
 * text.
 */
#include "engine/crypto/UriEscape.h"

namespace eng {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string EscapeImpl(std::string_view text, bool spaceAsPlus) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Reading the bytes as unsigned keeps the shift below an index from 0 to 15: byte 0xE9 gives
  // digits 14 and 9, so "%E9".
  for (unsigned char c : text) {
    if (IsUnreserved(c)) {
      out.push_back(static_cast<char>(c));
    } else if (spaceAsPlus && c == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0f]);
    }
  }
  return out;
}

std::optional<std::string> UnescapeImpl(std::string_view text, bool plusAsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // Both digits must lie inside the text: "%4" has size 2, and 0 + 2 >= 2 rejects it.
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // The decoded byte goes straight to the output and is not looked at again, so "%2B" yields a
      // literal "+" even when plus means space.
      out.push_back(static_cast<char>((hi << 4) | lo));
      i += 2;
    } else if (plusAsSpace && c == '+') {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string UriEscape::EscapeDataString(std::string_view text) { return EscapeImpl(text, false); }

std::string UriEscape::EscapeForm(std::string_view text) { return EscapeImpl(text, true); }

std::optional<std::string> UriEscape::Unescape(std::string_view text) { return UnescapeImpl(text, false); }

std::optional<std::string> UriEscape::UnescapeForm(std::string_view text) { return UnescapeImpl(text, true); }

}  // namespace eng
