/*
 * Checks Base64 and hex coding in both directions. A failed Base64 decode carries an error text
 * and an empty value, while a failed hex decode gives an empty optional.
 */
#include "engine/crypto/Base64.h"

#include <gtest/gtest.h>

#include "engine/crypto/HexText.h"

namespace {

TEST(Base64Test, EncodesWithPaddingAndRoundTrips) {
  struct Case {
    std::string bytes;
    const char* text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {std::string("\xff\xfe\x00\x01", 4), "//4AAQ=="},  // the two non-alphanumeric digits
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eng::Base64::Encode(c.bytes), c.text);
    const eng::CryptoResult back = eng::Base64::Decode(c.text);
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(back.value, c.bytes);
  }
}

TEST(Base64Test, SkipsWhitespace) {
  const eng::CryptoResult r = eng::Base64::Decode(" Zm9v\r\nZm8=\n");
  ASSERT_TRUE(r.Ok());
  // Without the whitespace the text is "Zm9vZm8=": "foo", then "fo".
  EXPECT_EQ(r.value, "foofo");
}

TEST(Base64Test, RejectsMalformedText) {
  // Covers bad padding, text after padding, foreign characters, the URL-safe digits and a percent
  // escape.
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9v!A==", "=Zm9", "Zm-_", "%2B"}) {
    const eng::CryptoResult r = eng::Base64::Decode(bad);
    EXPECT_FALSE(r.Ok()) << bad;
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.value.empty());
  }
}

TEST(HexTextTest, RoundTripsAndRejectsBadDigits) {
  // The explicit length keeps the leading zero byte, which would otherwise end the string.
  EXPECT_EQ(eng::HexText::Encode(std::string("\x00\xab\xff", 3)), "00abff");
  EXPECT_EQ(eng::HexText::Decode("00ABff").value(), std::string("\x00\xab\xff", 3));
  EXPECT_FALSE(eng::HexText::Decode("abc").has_value());
  EXPECT_FALSE(eng::HexText::Decode("zz").has_value());
}

}  // namespace
