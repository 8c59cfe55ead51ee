/*
 * Turns label markup into styled text spans and reads colour values. Parse walks the source once,
 * copying characters into the current span; at a '<' that has a later '>' it passes the text
 * between them to ApplyTag, which updates one stack per attribute and takes the current style from
 * the tops. A recognised tag ends the span and disappears, while a rejected one is rolled back and
 * copied as plain text. StripTags does the same walk and joins the spans.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cstdlib>

namespace eng {
namespace {

std::string_view Trim(std::string_view v) {
  while (!v.empty() && (v.front() == ' ')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ')) v.remove_suffix(1);
  return v;
}

// Removes outer spaces first, then one pair of matching quotes, so spaces inside the quotes
// survive. A lone or mismatched quote stays in the value.
std::string_view Unquote(std::string_view v) {
  v = Trim(v);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return v;
}

struct Stacks {
  std::vector<Color> colors;
  std::vector<float> sizes;
  std::vector<std::string> links;
  int bold = 0;
};

// Applies one tag (the text between < and >) to the stacks; false when it is not a known tag.
bool ApplyTag(std::string_view tag, const TextStyle& base, Stacks& st, TextStyle& cur) {
  bool closing = !tag.empty() && tag.front() == '/';
  if (closing) tag.remove_prefix(1);
  std::string_view name = tag, value;
  if (auto eq = tag.find('='); eq != std::string_view::npos) {
    name = tag.substr(0, eq);
    value = tag.substr(eq + 1);
  }
  name = Trim(name);
  if (closing && !value.empty()) return false;
  if (name == "b") {
    if (!value.empty()) return false;
    // A closing tag with nothing open leaves the count at zero, so it can't cancel a bold tag that
    // comes later.
    st.bold += closing ? (st.bold > 0 ? -1 : 0) : 1;
    cur.bold = base.bold || st.bold > 0;
    return true;
  }
  if (name == "color") {
    if (closing) {
      if (!st.colors.empty()) st.colors.pop_back();
    } else {
      Color c;
      if (!RichText::ParseColor(Unquote(value), c)) return false;
      st.colors.push_back(c);
    }
    cur.color = st.colors.empty() ? base.color : st.colors.back();
    cur.colorTagged = !st.colors.empty();
    return true;
  }
  if (name == "size") {
    if (closing) {
      if (!st.sizes.empty()) st.sizes.pop_back();
    } else {
      std::string v(Unquote(value));
      char* end = nullptr;
      float n = std::strtof(v.c_str(), &end);
      if (end == v.c_str()) return false;
      std::string_view unit = Trim(std::string_view(end));
      float prev = st.sizes.empty() ? base.size : st.sizes.back();
      // Relative units scale the enclosing size, so nested tags compound: with a base of 32, 50%
      // gives 16, and 2em inside that gives 32 again. An unknown unit yields -1, which the next
      // check rejects along with zero and negative sizes.
      float size = unit == "em" ? n * prev : unit == "%" ? n / 100.f * prev : unit.empty() || unit == "px" ? n : -1;
      if (size <= 0) return false;
      st.sizes.push_back(size);
    }
    cur.size = st.sizes.empty() ? base.size : st.sizes.back();
    return true;
  }
  if (name == "link") {
    if (closing) {
      if (!st.links.empty()) st.links.pop_back();
    } else {
      st.links.emplace_back(Unquote(value));
    }
    cur.link = st.links.empty() ? base.link : st.links.back();
    return true;
  }
  return false;
}

}  // namespace

bool RichText::ParseColor(std::string_view v, Color& out) {
  struct Named {
    std::string_view name;
    uint32_t rgb;
  };
  static constexpr Named kNames[] = {{"white", 0xFFFFFF}, {"black", 0x000000}, {"red", 0xFF0000},
                                     {"green", 0x00FF00}, {"blue", 0x0000FF}, {"yellow", 0xFFFF00}};
  for (auto& n : kNames)
    if (v == n.name) {
      out = Color::FromRgb(n.rgb);
      return true;
    }
  if (v.empty() || v.front() != '#' || (v.size() != 7 && v.size() != 9)) return false;
  uint32_t x = 0;
  auto r = std::from_chars(v.data() + 1, v.data() + v.size(), x, 16);
  // Parsing must reach the end of the text, so #12G456 fails although its first two digits are
  // valid.
  if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return false;
  out = v.size() == 7 ? Color::FromRgb(x) : Color::FromRgba(x);
  return true;
}

std::vector<StyledSpan> RichText::Parse(std::string_view src, const TextStyle& base, bool rich) {
  std::vector<StyledSpan> out;
  if (!rich) {
    out.push_back({std::string(src), base, 0});
    return out;
  }
  Stacks st;
  TextStyle cur = base;
  StyledSpan span{{}, cur, 0};
  auto flush = [&](size_t next) {
    if (!span.text.empty()) out.push_back(span);
    span = {{}, cur, next};
  };
  size_t i = 0;
  while (i < src.size()) {
    if (src[i] == '<') {
      size_t close = src.find('>', i + 1);
      if (close != std::string_view::npos) {
        TextStyle before = cur;
        Stacks saved = st;
        if (ApplyTag(src.substr(i + 1, close - i - 1), base, st, cur)) {
          TextStyle after = cur;
          cur = before;
          flush(close + 1);
          cur = after;
          // The flush opened the new span with the style from before the tag, so the new style is
          // set here.
          span.style = cur;
          i = close + 1;
          continue;
        }
        st = saved;
        cur = before;
      }
    }
    // The offset is taken when the first character arrives, after any tags in front of it. Since a
    // recognised tag ends the span, the bytes inside one span are contiguous in the source, and
    // sourceBegin plus an index into the text gives the source position.
    if (span.text.empty()) span.sourceBegin = i;
    span.text.push_back(src[i]);
    ++i;
  }
  flush(src.size());
  return out;
}

std::string RichText::StripTags(std::string_view source) {
  std::string s;
  for (auto& span : Parse(source, {}, true)) s += span.text;
  return s;
}

}  // namespace eng
