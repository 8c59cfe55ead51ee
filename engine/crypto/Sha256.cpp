/*
 * Computes SHA-256 digests through OpenSSL, as raw bytes or as hexadecimal text.
 */
#include "engine/crypto/Sha256.h"

#include <openssl/evp.h>

#include "engine/crypto/HexText.h"

namespace eng {

std::array<std::uint8_t, 32> Sha256::Digest(std::string_view bytes) {
  std::array<std::uint8_t, 32> out{};
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), out.data(), &len, EVP_sha256(), nullptr);
  return out;
}

std::string Sha256::Hex(std::string_view bytes) {
  const auto d = Digest(bytes);
  // The 32 digest bytes are viewed as characters without copying and become 64 digits.
  return HexText::Encode(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
}

}  // namespace eng
