/*
 * Checks percent-escaping for URI data and for forms, and its reversal, which returns an empty
 * optional for a broken escape.
 */
#include "engine/crypto/UriEscape.h"

#include <gtest/gtest.h>

namespace {

TEST(UriEscapeTest, DataStringKeepsOnlyUnreservedCharacters) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"AZaz09-_.~", "AZaz09-_.~"},
      {"a+b/c=", "a%2Bb%2Fc%3D"},
      {"hello world", "hello%20world"},
      {"!*'();:@&$,?#[]%", "%21%2A%27%28%29%3B%3A%40%26%24%2C%3F%23%5B%5D%25"},
      {"\xc3\xbc", "%C3%BC"},  // UTF-8 bytes, upper-case hex
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::UriEscape::EscapeDataString(c.in), c.out) << c.in;
}

TEST(UriEscapeTest, FormStyleTurnsSpaceIntoPlusAndEscapesPlus) {
  // A real plus must be escaped, because form decoding turns a raw one into a space.
  EXPECT_EQ(eng::UriEscape::EscapeForm("Region Error+1"), "Region+Error%2B1");
  EXPECT_EQ(eng::UriEscape::UnescapeForm("Region+Error%2B1").value(), "Region Error+1");
}

TEST(UriEscapeTest, UnescapeReversesAndRejectsBrokenEscapes) {
  // Lower-case hex digits are accepted, and outside form style a plus stays a plus.
  EXPECT_EQ(eng::UriEscape::Unescape("a%2Bb%2fc%3D+").value(), "a+b/c=+");
  for (const char* bad : {"%", "%2", "%G0", "abc%4"}) {
    EXPECT_FALSE(eng::UriEscape::Unescape(bad).has_value()) << bad;
  }
}

}  // namespace
