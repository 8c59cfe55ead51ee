#pragma once
// AES-GCM for data we protect ourselves (the stored access token): authenticated, with a fresh
// random 12-byte nonce per message. The sealed form is text: Base64 of nonce + cipher text + tag.
#include <string>
#include <string_view>

#include "engine/crypto/CryptoResult.h"

namespace eng {

class AesGcm {
 public:
  static constexpr std::size_t kNonceSize = 12;
  static constexpr std::size_t kTagSize = 16;
  // key: 16 bytes (AES-128) or 32 bytes (AES-256).
  static CryptoResult Seal(std::string_view key, std::string_view plain);
  // Fails on a wrong key, a damaged or truncated text, or a tag that does not match.
  static CryptoResult Open(std::string_view key, std::string_view sealedText);
};

}  // namespace eng
