#pragma once
// Numbers to text and back in the forms of <charconv> (the "C" locale, no leading blanks or '+'),
// for floating point too. Where the standard library has no floating point to_chars/from_chars
// (the browser toolchain's libc++), the fallback in detail:: gives the same results; it is compiled
// everywhere, so that the desktop tests hold it to the standard library's own answers.
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

// The shortest text that reads back as the same value: std::to_chars(value), e.g. "0.1", "1e+15".
std::string ShortestText(double value);
// The shortest digits that read back as the same value, always without an exponent:
// std::to_chars(value, std::chars_format::fixed), e.g. "0.00001", "150000000000000".
std::string FixedText(double value);
// std::from_chars for floating point (the general format).
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);
// Whole numbers as std::from_chars reads them (base 10), so that one call serves every number type.
template <class T>
  requires std::is_integral_v<T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  return std::from_chars(first, last, value);
}

namespace detail {
std::string ShortestTextFallback(double value);
std::string FixedTextFallback(double value);
std::from_chars_result FromCharsFallback(const char* first, const char* last, double& value);
std::from_chars_result FromCharsFallback(const char* first, const char* last, float& value);
}  // namespace detail

}  // namespace eng
