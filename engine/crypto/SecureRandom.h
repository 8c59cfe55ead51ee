#pragma once
// Bytes from the operating system's cryptographic random source (for keys, nonces and tokens).
#include <string>

namespace eng {

class SecureRandom {
 public:
  // Aborts the program if the random source fails: continuing with weak keys would be worse.
  static std::string Bytes(std::size_t count);
  // `count` random bytes as lower-case hexadecimal text (2 × count characters).
  static std::string Hex(std::size_t count);
};

}  // namespace eng
