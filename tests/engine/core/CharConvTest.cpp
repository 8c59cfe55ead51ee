// Numbers to text and back without the standard library's floating point <charconv> (the browser
// build's libc++ has none): the fallback must give exactly what the standard library gives, since
// the texts reach the screen (money amounts) and the settings files.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/CharConv.h"

namespace {

std::string StdShortest(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string StdFixed(double v) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

// Values money, settings and layouts take, and the edges of the two forms' choice.
const std::vector<double> kValues = {
    0.1, 0.5, 1, 2.5, 10, 99.99, 100, 123456, 1234567.891, 0.3 + 0.6, 1e-5, 1.5e-5, 0.0001, 0.001,
    1e15, 1e16, 1.5e14, 123456789012345678.0, 1e21, 1e22, 1e100, 1e-7, 2.5e-300, 5e-324, 1.7976931348623157e308,
    2.2250738585072014e-308, 1.0 / 3, 2.0 / 3, 100000, 1000000, 1e7, 12345e10, 0.000123, 4.35, 0.07,
    9007199254740993.0, 123.456e20, -0.25, -1e20, -3.14159, 1e23, 8.41e21, 5e-5, 0.00012345,
};

TEST(CharConv, ShortestAndFixedTextMatchTheStandardLibrary) {
  for (double v : kValues) {
    EXPECT_EQ(eng::detail::ShortestTextFallback(v), StdShortest(v)) << v;
    EXPECT_EQ(eng::detail::FixedTextFallback(v), StdFixed(v)) << v;
    EXPECT_EQ(eng::ShortestText(v), StdShortest(v)) << v;
  }
}

TEST(CharConv, RandomDoublesMatchTheStandardLibrary) {
  // Bit patterns across the whole range, and values of the size amounts take (cents of up to a
  // billion), from a fixed seed.
  std::mt19937_64 rng(20240601);
  for (int i = 0; i < 20000; ++i) {
    double v = std::bit_cast<double>(rng());
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(eng::detail::ShortestTextFallback(v), StdShortest(v)) << std::hexfloat << v;
    if (std::fabs(v) < 1e30 && std::fabs(v) > 1e-30) {
      ASSERT_EQ(eng::detail::FixedTextFallback(v), StdFixed(v)) << v;
    }
    double cents = static_cast<double>(rng() % 100000000000ULL) / 100.0;
    ASSERT_EQ(eng::detail::ShortestTextFallback(cents), StdShortest(cents)) << cents;
  }
}

TEST(CharConv, SpecialValuesMatchTheStandardLibrary) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double v : {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(eng::detail::ShortestTextFallback(v), StdShortest(v));
    EXPECT_EQ(eng::detail::FixedTextFallback(v), StdFixed(v));
  }
}

// Each text read both ways: the end reached, the error and the value must agree.
const std::vector<std::string> kTexts = {
    "0", "1", "-1", "0.5", ".5", "5.", "1e3", "1E3", "1e+3", "1e-3", "1e", "1e+", "1.5x", "12abc",
    "", "-", "+1", " 1", "\t2", ".", "-.5", "abc", "inf", "-inf", "INFINITY", "infin", "nan", "nan(1)",
    "nan(", "1e400", "-1e400", "1e-400", "0x10", "00012", "3.4028236e38", "1e-46", "1.17549435e-38",
    "123456789012345678901234567890", "0.1,0.2", "7 ", "1e5.5",
};

template <class T>
void ExpectSameParse(const std::string& text) {
  T mine = T(42), theirs = T(42);
  auto a = eng::detail::FromCharsFallback(text.data(), text.data() + text.size(), mine);
  auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
  EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << text << '"';
  EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
  if (std::isnan(theirs)) {
    EXPECT_TRUE(std::isnan(mine)) << '"' << text << '"';
  } else {
    EXPECT_EQ(mine, theirs) << '"' << text << '"';
  }
}

TEST(CharConv, ParsingMatchesTheStandardLibrary) {
  for (const std::string& text : kTexts) {
    ExpectSameParse<double>(text);
    ExpectSameParse<float>(text);
  }
}

TEST(CharConv, ShortestTextReadsBackAsTheSameValue) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 5000; ++i) {
    double v = std::bit_cast<double>(rng());
    if (!std::isfinite(v)) continue;
    std::string text = eng::detail::ShortestTextFallback(v);
    double back = 0;
    auto r = eng::detail::FromCharsFallback(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(r.ec, std::errc()) << text;
    ASSERT_EQ(back, v) << text;
  }
}

}  // namespace
