#include "engine/core/CharConv.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {
namespace {

// A finite, non-zero value as its shortest round-trip digits and the decimal exponent of the
// first digit: 1234.5 is {"12345", 3}.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The fewest significant digits that read back as the same double: printf's correctly rounded
// "%.*e" at each precision in turn, the first that round-trips (the nearest of that length, as the
// shortest forms of <charconv> choose).
Decimal ShortestDecimal(double value) {
  char buf[64];
  for (int precision = 0; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, value);
    if (std::strtod(buf, nullptr) == value || precision == 17) break;
  }
  Decimal d;
  const char* p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.digits += *p;
  }
  d.exponent = std::atoi(p + 1);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// The fixed form of the shortest digits. From 2^53 up every double is a whole number, and the
// standard library writes its exact digits rather than the shortest ones padded with zeros.
std::string FixedForm(const Decimal& d, double value) {
  if (std::fabs(value) >= 9007199254740992.0) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
  }
  std::string out = d.negative ? "-" : "";
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-d.exponent - 1), '0');
    out += d.digits;
  } else if (d.exponent + 1 >= n) {
    out += d.digits;
    out.append(static_cast<size_t>(d.exponent + 1 - n), '0');
  } else {
    out += d.digits.substr(0, static_cast<size_t>(d.exponent + 1));
    out += '.';
    out += d.digits.substr(static_cast<size_t>(d.exponent + 1));
  }
  return out;
}

std::string ScientificForm(const Decimal& d) {
  std::string out = d.negative ? "-" : "";
  out += d.digits[0];
  if (d.digits.size() > 1) {
    out += '.';
    out += d.digits.substr(1);
  }
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return out + exp;
}

// Zero, infinities and NaN as <charconv> writes them; false for every other value.
bool SpecialText(double value, std::string& out) {
  if (std::isnan(value)) {
    out = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    out = value < 0 ? "-inf" : "inf";
  } else if (value == 0) {
    out = std::signbit(value) ? "-0" : "0";
  } else {
    return false;
  }
  return true;
}

// The length of the longest prefix of [first, last) in from_chars' general floating point form:
// an optional '-', then "inf", "infinity", "nan", "nan(...)" or digits with an optional point and
// exponent. Zero when there is none.
size_t NumberPrefix(const char* first, const char* last) {
  const std::string_view s(first, static_cast<size_t>(last - first));
  size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  auto word = [&](std::string_view w) {
    if (s.size() - i < w.size()) return false;
    for (size_t k = 0; k < w.size(); ++k) {
      if (std::tolower(static_cast<unsigned char>(s[i + k])) != w[k]) return false;
    }
    return true;
  };
  if (word("infinity")) return i + 8;
  if (word("inf")) return i + 3;
  if (word("nan")) {
    size_t end = i + 3;
    if (end < s.size() && s[end] == '(') {
      size_t k = end + 1;
      while (k < s.size() && (std::isalnum(static_cast<unsigned char>(s[k])) || s[k] == '_')) ++k;
      if (k < s.size() && s[k] == ')') end = k + 1;
    }
    return end;
  }
  auto digit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
  size_t digits = 0;
  while (digit(i)) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (digit(i)) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t k = i + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    if (digit(k)) {
      while (digit(k)) ++k;
      i = k;
    }
  }
  return i;
}

template <class T>
std::from_chars_result ParseFallback(const char* first, const char* last, T& value) {
  const size_t n = NumberPrefix(first, last);
  if (n == 0) return {first, std::errc::invalid_argument};
  const std::string text(first, n);  // strtod needs the end marked
  errno = 0;
  char* end = nullptr;
  const T parsed = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &end))
                                              : static_cast<T>(std::strtod(text.c_str(), &end));
  // Out of range: too large for the type, or too small to be anything but zero.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {first + n, std::errc::result_out_of_range};
  value = parsed;
  return {first + n, std::errc()};
}

}  // namespace

namespace detail {

std::string ShortestTextFallback(double value) {
  std::string out;
  if (SpecialText(value, out)) return out;
  const Decimal d = ShortestDecimal(value);
  std::string fixed = FixedForm(d, value);
  std::string scientific = ScientificForm(d);
  // The shorter of the two forms; fixed on a tie.
  return scientific.size() < fixed.size() ? scientific : fixed;
}

std::string FixedTextFallback(double value) {
  std::string out;
  if (SpecialText(value, out)) return out;
  return FixedForm(ShortestDecimal(value), value);
}

std::from_chars_result FromCharsFallback(const char* first, const char* last, double& value) {
  return ParseFallback(first, last, value);
}

std::from_chars_result FromCharsFallback(const char* first, const char* last, float& value) {
  return ParseFallback(first, last, value);
}

}  // namespace detail

// libstdc++ announces floating point to_chars/from_chars with this macro; libc++ 13 has neither.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::string ShortestText(double value) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}
std::string FixedText(double value) {
  char buf[400];  // the longest fixed form of a double is some 330 characters
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
#else
std::string ShortestText(double value) { return detail::ShortestTextFallback(value); }
std::string FixedText(double value) { return detail::FixedTextFallback(value); }
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return detail::FromCharsFallback(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return detail::FromCharsFallback(first, last, value);
}
#endif

}  // namespace eng
