#include "engine/crypto/Md5.h"

#include <openssl/evp.h>

#include "engine/crypto/HexText.h"

namespace eng {

std::array<std::uint8_t, 16> Md5::Digest(std::string_view bytes) {
  std::array<std::uint8_t, 16> out{};
  unsigned int len = 0;
  // EVP_Digest only fails on allocation failure; the digest then stays zero.
  EVP_Digest(bytes.data(), bytes.size(), out.data(), &len, EVP_md5(), nullptr);
  return out;
}

std::string Md5::Hex(std::string_view bytes) {
  const auto d = Digest(bytes);
  return HexText::Encode(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
}

std::string Md5::HexKey16(std::string_view text) { return Hex(text).substr(0, 16); }

}  // namespace eng
