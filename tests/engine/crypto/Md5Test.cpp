#include "engine/crypto/Md5.h"

#include <gtest/gtest.h>

#include "engine/crypto/Sha256.h"

namespace {

// Digests computed with `printf %s TEXT | openssl md5`.
TEST(Md5Test, HexMatchesOpenSslTool) {
  struct Case {
    const char* text;
    const char* hex;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"test-api-key", "6339da7207f32bfc28decb98edf89318"},
      {"\xe7\xad\xb9\xe7\xa0\x81", "410bb13db9b0de6eacc3f35d774325c3"},  // "筹码" in UTF-8
      {"network-key-\xc3\xbc", "c8328ca3ffba3dd75c2d7eb8d747d3f6"},   // "network-key-ü"
  };
  for (const auto& c : cases) EXPECT_EQ(eng::Md5::Hex(c.text), c.hex) << c.text;
}

// The server key: the first half of the lower-case MD5 hex digest, one byte per character.
TEST(Md5Test, HexKey16IsFirstHalfOfLowerCaseDigest) {
  const std::string k = eng::Md5::HexKey16("test-api-key");
  EXPECT_EQ(k, "6339da7207f32bfc");
  ASSERT_EQ(k.size(), 16u);
  for (char c : eng::Md5::HexKey16("\xe7\xad\xb9\xe7\xa0\x81")) {
    EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << c;
  }
}

TEST(Sha256Test, HexMatchesKnownDigest) {
  EXPECT_EQ(eng::Sha256::Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
