#pragma once
// UTF-8 helpers for text layout and editing. Malformed bytes read as U+FFFD, one byte each.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// Decodes the code point at s[i]; sets len to its byte count (at least 1).
inline uint32_t DecodeUtf8(std::string_view s, size_t i, size_t& len) {
  auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = b(i);
  len = 1;
  if (c < 0x80) return c;
  int n = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0xFFFD;
  uint32_t cp = c & (0xFF >> (n + 1));
  for (int k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  len = n;
  return cp;
}

template <class F>
void ForEachCodepoint(std::string_view s, F&& fn) {
  for (size_t i = 0; i < s.size();) {
    size_t len;
    uint32_t cp = DecodeUtf8(s, i, len);
    fn(cp, i);
    i += len;
  }
}

// Byte index of the code point before / after index i (clamped to the string).
inline size_t PrevCodepoint(std::string_view s, size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && (static_cast<uint8_t>(s[i]) & 0xC0) == 0x80) --i;
  return i;
}
inline size_t NextCodepoint(std::string_view s, size_t i) {
  if (i >= s.size()) return s.size();
  size_t len;
  DecodeUtf8(s, i, len);
  return i + len;
}
inline size_t CodepointCount(std::string_view s) {
  size_t n = 0;
  ForEachCodepoint(s, [&](uint32_t, size_t) { ++n; });
  return n;
}
// Wide scripts break between any two characters.
inline bool IsCjk(uint32_t cp) { return cp >= 0x2E80 && cp <= 0xFFEF; }

}  // namespace eng
