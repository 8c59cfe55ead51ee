#pragma once
// The API's envelope: AES-128-ECB (PKCS#7) under the key made from the key text (first 16 hex
// digits of its MD5), Base64 outside. Requests carry {"cipherData": URI-escaped Base64}; replies
// carry the Base64 alone in "data".
#include <string>
#include <string_view>

#include "engine/crypto/CryptoResult.h"

namespace devserver {

class DevCipher {
 public:
  explicit DevCipher(std::string_view keyText);

  std::string Seal(std::string_view plain) const;               // -> Base64
  eng::CryptoResult Open(std::string_view base64) const;        // Base64 -> plain
  std::string SealRequestBody(std::string_view json) const;     // -> {"cipherData":"..."}
  // {"cipherData":"..."} -> the inner JSON text. Fails on anything else.
  eng::CryptoResult OpenRequestBody(std::string_view body) const;

 private:
  std::string key_;
};

}  // namespace devserver
