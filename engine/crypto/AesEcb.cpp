/*
 * Encrypts and decrypts through one routine, Run, which checks the sizes, feeds the whole input to
 * OpenSSL and trims the output to the bytes written. Failures come back as a CryptoResult.
 */
#include "engine/crypto/AesEcb.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/crypto/OpenSslError.h"

namespace eng {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CryptoResult Run(bool encrypt, std::string_view key, std::string_view input) {
  if (key.size() != AesEcb::kKeySize) return CryptoResult::Failure("AES-128 key must be 16 bytes");
  // Encryption takes any length because padding fills the last block; padded cipher text is at
  // least one block, so empty input is an error.
  if (!encrypt && (input.empty() || input.size() % 16 != 0)) {
    return CryptoResult::Failure("cipher text is not a whole number of AES blocks");
  }
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return CryptoResult::Failure("out of memory");
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, k, nullptr, encrypt ? 1 : 0) != 1) {
    return CryptoResult::Failure(OpenSslError::Take("cipher init failed"));
  }
  // Padding adds 1 to 16 bytes: 5 bytes become 16, and 16 become 32.
  std::string out(input.size() + 16, '\0');
  int len = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1) {
    return CryptoResult::Failure(OpenSslError::Take("cipher update failed"));
  }
  int tail = 0;
  // When decrypting, the last block is held back until here, where its padding is checked and
  // removed.
  if (EVP_CipherFinal_ex(ctx.get(), o + len, &tail) != 1) {
    return CryptoResult::Failure(OpenSslError::Take("bad decrypt"));
  }
  // For 32 bytes of cipher text holding 20 bytes, len is 16 and tail is 4.
  out.resize(static_cast<std::size_t>(len + tail));
  return CryptoResult::Success(std::move(out));
}

}  // namespace

CryptoResult AesEcb::Encrypt(std::string_view key, std::string_view plain) { return Run(true, key, plain); }

CryptoResult AesEcb::Decrypt(std::string_view key, std::string_view cipher) { return Run(false, key, cipher); }

}  // namespace eng
