#pragma once
// The rich-text subset of labels: <color=#RRGGBB> (or #RRGGBBAA), <size=N> (units), <size=N%>,
// <size=Nem> (times the current size), <b>, <link="id"> (or <link=id>) and their closing tags.
// Anything else that looks like a tag is kept as text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct TextStyle {
  Color color = Color::White();
  float size = 32;
  bool bold = false;
  std::string link;  // empty: not in a link
  bool colorTagged = false;  // the colour comes from a <color> tag, not from the label
  bool operator==(const TextStyle&) const = default;
};

struct StyledSpan {
  std::string text;
  TextStyle style;
  size_t sourceBegin = 0;  // byte offset of the span's text in the source
};

class RichText {
 public:
  // Splits source into spans; without `rich` the whole text is one span of the base style.
  static std::vector<StyledSpan> Parse(std::string_view source, const TextStyle& base, bool rich);
  // The text without its tags (what a reader sees).
  static std::string StripTags(std::string_view source);
  // "#RRGGBB" / "#RRGGBBAA" / a few names; false when unreadable.
  static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace eng
