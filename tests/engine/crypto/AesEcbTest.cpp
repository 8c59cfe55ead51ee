#include "engine/crypto/AesEcb.h"

#include <gtest/gtest.h>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/UriEscape.h"

namespace {

// Key text "test-api-key": MD5 6339da7207f32bfc28decb98edf89318, K = "6339da7207f32bfc".
// Cipher texts computed with
//   printf %s PLAIN | openssl enc -aes-128-ecb -K 36333339646137323037663332626663 -base64 -A
// (the -K value is the hex of K's sixteen ASCII characters).
constexpr const char* kKeyText = "test-api-key";

struct Vector {
  const char* plain;
  const char* base64;
};
constexpr Vector kVectors[] = {
    {"", "eXlcC9vvmGlo5v6AhOIE4w=="},
    {"hello", "bePvpZOqZxVUwRCgKDLiog=="},
    {"0123456789abcdef", "KzEY1tuYuLI68/9QT0Gj4Xl5XAvb75hpaOb+gITiBOM="},
    {R"({"packageName":"com.example.sort","platform":"android"})",
     "MwbkRRH4MMXLgC+OoVHtYWeLObh4eG1bmeOCpA67fwE/KXbYJuervkK5t85WF68nkJFVttf8UYrOyzN3R9u8Ng=="},
    {R"({"reward":1234,"packageName":"com.example.sort","platform":"android"})",
     "IBTERanAd8lB4l66A0j6DMLymIFmKwBGO8ekxtw5kOCtl1XewxongvsAlsm56uyqlSinYo2EEZmcnU/TMDFv4SJszvn1/JNeCpHRAKOBrOc="},
    {R"({"amount":12.5,"account":"player@example.com","packageName":"com.example.sort","platform":"android"})",
     "HQ9gR9naweu/Q5sqVD97UWQKjULO86+fSjbS9qeMS4fm5xZTvkcvjRVfYQn8Es80AHH+50P94/7M8PdaTy7dW3VTuA3ozOI1qpQjDzS6km84dT4/"
     "WUoqbXeJhP54KJBf2wwlhh+lzWzVt8Mrd8iFqA=="},
};

TEST(AesEcbTest, MatchesOpenSslToolInBothDirections) {
  const std::string key = eng::Md5::HexKey16(kKeyText);
  for (const auto& v : kVectors) {
    const eng::CryptoResult enc = eng::AesEcb::Encrypt(key, v.plain);
    ASSERT_TRUE(enc.Ok()) << enc.error;
    EXPECT_EQ(eng::Base64::Encode(enc.value), v.base64) << v.plain;

    const eng::CryptoResult raw = eng::Base64::Decode(v.base64);
    ASSERT_TRUE(raw.Ok());
    const eng::CryptoResult dec = eng::AesEcb::Decrypt(key, raw.value);
    ASSERT_TRUE(dec.Ok()) << dec.error;
    EXPECT_EQ(dec.value, v.plain);
  }
}

// The request body's value: Base64 escaped as a data string, so "+", "/" and "=" never appear raw.
TEST(AesEcbTest, EnvelopeValueEscapesBase64Specials) {
  const std::string key = eng::Md5::HexKey16(kKeyText);
  const eng::CryptoResult enc = eng::AesEcb::Encrypt(key, kVectors[2].plain);
  ASSERT_TRUE(enc.Ok());
  const std::string escaped = eng::UriEscape::EscapeDataString(eng::Base64::Encode(enc.value));
  EXPECT_EQ(escaped, "KzEY1tuYuLI68%2F9QT0Gj4Xl5XAvb75hpaOb%2BgITiBOM%3D");
  EXPECT_EQ(escaped.find_first_of("+/="), std::string::npos);
  // And back: unescape, decode, decrypt.
  const eng::CryptoResult back = eng::AesEcb::Decrypt(key, eng::Base64::Decode(*eng::UriEscape::Unescape(escaped)).value);
  EXPECT_EQ(back.value, kVectors[2].plain);
}

TEST(AesEcbTest, RejectsWrongKeysAndDamagedCipherText) {
  const std::string key = eng::Md5::HexKey16(kKeyText);
  const std::string cipher = eng::Base64::Decode(kVectors[1].base64).value;

  EXPECT_FALSE(eng::AesEcb::Encrypt("short", "x").Ok());
  EXPECT_FALSE(eng::AesEcb::Decrypt(key + "x", cipher).Ok());
  EXPECT_FALSE(eng::AesEcb::Decrypt(key, "").Ok());
  EXPECT_FALSE(eng::AesEcb::Decrypt(key, cipher.substr(0, 15)).Ok());

  // Under a different key the padding of this vector comes out invalid: an error, not garbage.
  // ("6339da7207f32bfd" differs from K in its last character.)
  const eng::CryptoResult wrong = eng::AesEcb::Decrypt("6339da7207f32bfd", cipher);
  EXPECT_FALSE(wrong.Ok());
  EXPECT_FALSE(wrong.error.empty());
}

}  // namespace
