#pragma once
// AES-128 in ECB mode with PKCS#7 padding, as the game's server protocol requires. ECB leaks
// equal blocks; it is used only because the server speaks it, never for data we choose to protect.
#include <string>
#include <string_view>

#include "engine/crypto/CryptoResult.h"

namespace eng {

class AesEcb {
 public:
  static constexpr std::size_t kKeySize = 16;
  // The key must be exactly 16 bytes; anything else is an error, not a silent truncation.
  static CryptoResult Encrypt(std::string_view key, std::string_view plain);
  // Fails on a wrong key size, a length that is not a whole number of blocks, or bad padding.
  static CryptoResult Decrypt(std::string_view key, std::string_view cipher);
};

}  // namespace eng
