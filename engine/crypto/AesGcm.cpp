/*
 * Seals bytes into Base64 text and opens them again with AES-GCM. Seal draws a nonce, encrypts,
 * then packs nonce, cipher text and tag together; Open cuts the decoded bytes at the same offsets
 * and releases the plain text only after the tag has matched. The two must agree on this layout,
 * or stored texts can no longer be opened.
 */
#include "engine/crypto/AesGcm.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/crypto/Base64.h"
#include "engine/crypto/OpenSslError.h"
#include "engine/crypto/SecureRandom.h"

namespace eng {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The key length alone picks the cipher; null means an unsupported length, including 24 bytes.
const EVP_CIPHER* CipherFor(std::size_t keySize) {
  if (keySize == 16) return EVP_aes_128_gcm();
  if (keySize == 32) return EVP_aes_256_gcm();
  return nullptr;
}

const unsigned char* U(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* U(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

}  // namespace

CryptoResult AesGcm::Seal(std::string_view key, std::string_view plain) {
  const EVP_CIPHER* cipher = CipherFor(key.size());
  if (cipher == nullptr) return CryptoResult::Failure("AES-GCM key must be 16 or 32 bytes");
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return CryptoResult::Failure("out of memory");
  // Reusing a nonce with the same key breaks GCM, so each call draws a new one. Its 12 bytes match
  // OpenSSL's default GCM nonce length, so no length has to be set.
  const std::string nonce = SecureRandom::Bytes(kNonceSize);
  if (EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, U(key), U(nonce)) != 1) {
    return CryptoResult::Failure(OpenSslError::Take("cipher init failed"));
  }
  // GCM does not pad, so the cipher text is as long as the plain text.
  std::string body(plain.size(), '\0');
  int len = 0;
  if (!plain.empty() && EVP_EncryptUpdate(ctx.get(), U(body), &len, U(plain), static_cast<int>(plain.size())) != 1) {
    return CryptoResult::Failure(OpenSslError::Take("encrypt failed"));
  }
  int tail = 0;
  std::string tag(kTagSize, '\0');
  // The tag exists only after the final step, so the order of these two calls matters.
  if (EVP_EncryptFinal_ex(ctx.get(), U(body) + len, &tail) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag.data()) != 1) {
    return CryptoResult::Failure(OpenSslError::Take("encrypt failed"));
  }
  // 5 plain bytes give 12 + 5 + 16 = 33 bytes, which is 44 characters of Base64.
  return CryptoResult::Success(Base64::Encode(nonce + body + tag));
}

CryptoResult AesGcm::Open(std::string_view key, std::string_view sealedText) {
  const EVP_CIPHER* cipher = CipherFor(key.size());
  if (cipher == nullptr) return CryptoResult::Failure("AES-GCM key must be 16 or 32 bytes");
  CryptoResult raw = Base64::Decode(sealedText);
  if (!raw) return raw;
  const std::string_view all = raw.value;
  // Exactly 28 bytes is allowed: that is a sealed empty message.
  if (all.size() < kNonceSize + kTagSize) return CryptoResult::Failure("sealed text is too short");
  const std::string_view nonce = all.substr(0, kNonceSize);
  // Of 33 bytes, the body is the 5 starting at offset 12, and the tag is the last 16.
  const std::string_view body = all.substr(kNonceSize, all.size() - kNonceSize - kTagSize);
  std::string tag(all.substr(all.size() - kTagSize));

  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return CryptoResult::Failure("out of memory");
  if (EVP_DecryptInit_ex(ctx.get(), cipher, nullptr, U(key), U(nonce)) != 1) {
    return CryptoResult::Failure(OpenSslError::Take("cipher init failed"));
  }
  std::string plain(body.size(), '\0');
  int len = 0;
  if (!body.empty() && EVP_DecryptUpdate(ctx.get(), U(plain), &len, U(body), static_cast<int>(body.size())) != 1) {
    return CryptoResult::Failure(OpenSslError::Take("decrypt failed"));
  }
  int tail = 0;
  // The expected tag must be set before the final step, which compares it. Until that succeeds,
  // plain holds unverified bytes and must not be returned.
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), U(plain) + len, &tail) != 1) {
    // Called only to empty OpenSSL's error queue; the message below is used instead.
    OpenSslError::Take("");
    return CryptoResult::Failure("authentication failed (wrong key or damaged data)");
  }
  plain.resize(static_cast<std::size_t>(len + tail));
  return CryptoResult::Success(std::move(plain));
}

}  // namespace eng
