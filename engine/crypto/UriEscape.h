#pragma once
// Percent-escaping of text for addresses and request bodies (UTF-8 bytes, upper-case hex digits).
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class UriEscape {
 public:
  // Data-string escaping: letters, digits and "-", "_", ".", "~" stay; every other byte becomes
  // "%XX". The server's request envelope and query parameters use this form.
  static std::string EscapeDataString(std::string_view text);
  // Form escaping: as EscapeDataString, except that a space becomes "+" (so a literal "+" is "%2B").
  static std::string EscapeForm(std::string_view text);
  // Reverses EscapeDataString; "+" stays "+". None for a "%" not followed by two hex digits.
  static std::optional<std::string> Unescape(std::string_view text);
  // Reverses EscapeForm: "+" becomes a space.
  static std::optional<std::string> UnescapeForm(std::string_view text);
};

}  // namespace eng
