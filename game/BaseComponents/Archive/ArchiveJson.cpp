/*
 * Builds the two token codecs: one seals and opens with AES-GCM, the other passes the token
 * through.
 */
#include "BaseComponents/Archive/ArchiveJson.h"

#include "engine/crypto/AesGcm.h"

// Each lambda holds its own copy of the key, so the codec does not depend on the caller's string.
TokenCodec TokenCodec::Secure(std::string key) {
  TokenCodec codec;
  codec.protect = [key](std::string_view token) -> std::optional<std::string> {
    if (key.empty()) return std::nullopt;
    eng::CryptoResult sealed = eng::AesGcm::Seal(key, token);
    if (!sealed) return std::nullopt;
    return std::move(sealed.value);
  };
  codec.reveal = [key](std::string_view stored) -> std::optional<std::string> {
    if (key.empty()) return std::nullopt;
    eng::CryptoResult opened = eng::AesGcm::Open(key, stored);
    // GCM verifies a tag, so altered text or another key also gives none.
    if (!opened) return std::nullopt;
    return std::move(opened.value);
  };
  return codec;
}

TokenCodec TokenCodec::Plain() {
  TokenCodec codec;
  codec.protect = [](std::string_view token) { return std::optional<std::string>(std::string(token)); };
  codec.reveal = [](std::string_view stored) { return std::optional<std::string>(std::string(stored)); };
  return codec;
}
