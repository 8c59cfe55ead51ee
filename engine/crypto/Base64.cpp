/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time. Both
 * directions collect a group in a 24-bit number and cut it up again, as 6-bit indexes into
 * kAlphabet or as 8-bit bytes. Decode drops whitespace first, so its length and padding checks see
 * only the remaining characters.
 */
#include "engine/crypto/Base64.h"

#include <array>
#include <cstdint>

namespace eng {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts kAlphabet at compile time: 'A' maps to 0, '/' to 63, and characters outside the alphabet
// to -1.
constexpr std::array<std::int8_t, 256> MakeReverse() {
  std::array<std::int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return t;
}
constexpr auto kReverse = MakeReverse();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // "Man" is 77, 97, 110, which splits into 19, 22, 5, 46 and gives "TWFu". The casts keep bytes
    // above 127 from being sign-extended.
    const std::uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                            (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                            static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(kAlphabet[(n >> 18) & 63]);
    out.push_back(kAlphabet[(n >> 12) & 63]);
    out.push_back(kAlphabet[(n >> 6) & 63]);
    out.push_back(kAlphabet[n & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  // One or two bytes are left over: "M" becomes "TQ==" and "Ma" becomes "TWE=".
  if (rest > 0) {
    std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out.push_back(kAlphabet[(n >> 18) & 63]);
    out.push_back(kAlphabet[(n >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(n >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

CryptoResult Base64::Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (!IsSpace(c)) clean.push_back(c);
  }
  if (clean.size() % 4 != 0) return CryptoResult::Failure("Base64 length is not a multiple of 4");
  std::size_t padding = 0;
  // The length is a non-zero multiple of 4 here, so the second-last character exists.
  if (!clean.empty() && clean.back() == '=') padding = clean[clean.size() - 2] == '=' ? 2 : 1;

  std::string out;
  out.reserve(clean.size() / 4 * 3);
  for (std::size_t i = 0; i < clean.size(); i += 4) {
    const bool last = i + 4 == clean.size();
    std::uint32_t n = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const char c = clean[i + j];
      int v = 0;
      if (c == '=') {
        // Padding only at the end of the last group.
        if (!last || j < 4 - padding) return CryptoResult::Failure("misplaced Base64 padding");
      } else {
        v = kReverse[static_cast<unsigned char>(c)];
        if (v < 0) return CryptoResult::Failure("invalid Base64 character");
      }
      n = (n << 6) | static_cast<std::uint32_t>(v);
    }
    out.push_back(static_cast<char>((n >> 16) & 0xff));
    // Each '=' counted in padding drops one byte of the last group: "TWE=" yields two bytes,
    // "TQ==" one.
    if (!last || padding < 2) out.push_back(static_cast<char>((n >> 8) & 0xff));
    if (!last || padding < 1) out.push_back(static_cast<char>(n & 0xff));
  }
  return CryptoResult::Success(std::move(out));
}

}  // namespace eng
