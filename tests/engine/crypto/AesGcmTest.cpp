/*
 * Checks sealing and opening of short texts with AES-GCM, and the random source that supplies the
 * keys. Sealing yields Base64 text that carries its own nonce and tag, so opening needs just that
 * text and the same key. Keys are random, so the tests compare round trips, sizes and refusals and
 * not fixed cipher texts.
 */
#include "engine/crypto/AesGcm.h"

#include <gtest/gtest.h>

#include "engine/crypto/Base64.h"
#include "engine/crypto/SecureRandom.h"

namespace {

TEST(AesGcmTest, SealsAsTextAndOpensWithTheSameKey) {
  // Key sizes of AES-128 and AES-256.
  for (std::size_t keySize : {16u, 32u}) {
    const std::string key = eng::SecureRandom::Bytes(keySize);
    const eng::CryptoResult sealed = eng::AesGcm::Seal(key, "token-123");
    ASSERT_TRUE(sealed.Ok()) << sealed.error;
    // Text form: Base64 of 12-byte nonce + 9-byte body + 16-byte tag.
    EXPECT_EQ(eng::Base64::Decode(sealed.value).value.size(), 12u + 9u + 16u);
    EXPECT_EQ(sealed.value.find("token"), std::string::npos);
    const eng::CryptoResult opened = eng::AesGcm::Open(key, sealed.value);
    ASSERT_TRUE(opened.Ok()) << opened.error;
    EXPECT_EQ(opened.value, "token-123");
  }
}

TEST(AesGcmTest, FreshNonceEachTimeAndEmptyPlainText) {
  const std::string key = eng::SecureRandom::Bytes(16);
  const auto a = eng::AesGcm::Seal(key, "same");
  const auto b = eng::AesGcm::Seal(key, "same");
  // Equal inputs must seal differently: GCM breaks down if a nonce is reused under one key.
  EXPECT_NE(a.value, b.value);
  const auto empty = eng::AesGcm::Seal(key, "");
  ASSERT_TRUE(empty.Ok());
  EXPECT_EQ(eng::AesGcm::Open(key, empty.value).value, "");
}

TEST(AesGcmTest, RefusesWrongKeyTamperingAndTruncation) {
  const std::string key = eng::SecureRandom::Bytes(16);
  const std::string sealed = eng::AesGcm::Seal(key, "secret token").value;
  std::string raw = eng::Base64::Decode(sealed).value;

  EXPECT_FALSE(eng::AesGcm::Open(eng::SecureRandom::Bytes(16), sealed).Ok());
  for (std::size_t at : {std::size_t{0}, std::size_t{13}, raw.size() - 1}) {  // nonce, body, tag
    std::string damaged = raw;
    // Flipping one bit is sure to change the byte. Index 13 lies in the body, which starts at 12.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
    EXPECT_FALSE(eng::AesGcm::Open(key, eng::Base64::Encode(damaged)).Ok()) << at;
  }
  // One byte short of the smallest sealed form, 12 + 16 = 28.
  EXPECT_FALSE(eng::AesGcm::Open(key, eng::Base64::Encode(raw.substr(0, 27))).Ok());
  EXPECT_FALSE(eng::AesGcm::Open(key, "not base64!").Ok());
  EXPECT_FALSE(eng::AesGcm::Seal("bad-size", "x").Ok());
}

TEST(SecureRandomTest, GivesRequestedLengthAndVaries) {
  EXPECT_EQ(eng::SecureRandom::Bytes(0).size(), 0u);
  EXPECT_EQ(eng::SecureRandom::Hex(16).size(), 32u);
  EXPECT_NE(eng::SecureRandom::Hex(16), eng::SecureRandom::Hex(16));
}

}  // namespace
