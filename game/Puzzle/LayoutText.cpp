/*
 * Converts a board to and from one line of text. Parse cuts the text at each '|' and hands the
 * field to ParseTube, which cuts it at commas and appends the balls to the tube it is given. The
 * first bad piece ends the whole parse, its reason passing through Fail. Format writes the same
 * form without spaces, so a valid board reads back unchanged, unless it has no tubes or a single
 * empty one: that gives an empty text, which Parse refuses.
 */
#include "Puzzle/LayoutText.h"

#include <charconv>
#include <utility>

#include "Datas/GameLevel/PresetLevelData.h"
#include "Puzzle/PourRules.h"

namespace {

std::string_view Trim(std::string_view s) {
  const char* spaces = " \t\r\n";
  size_t b = s.find_first_not_of(spaces);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(spaces);
  return s.substr(b, e - b + 1);
}

// A piece of the text as it can be shown on one line: control characters as \xNN.
std::string Shown(std::string_view piece) {
  std::string out;
  // Unsigned, so bytes above 0x7f are not negative: they stay out of the control range and are
  // copied as they are.
  for (unsigned char c : piece) {
    if (c < 0x20 || c == 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The constant false lets a caller report and fail in one statement; a null error drops the
// message.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool ParseTube(std::string_view field, size_t index, std::vector<int32_t>& tube, std::string* error) {
  field = Trim(field);
  // Only a wholly blank field is an empty tube; a blank piece between commas, as in "1,,2", is an
  // error below.
  if (field.empty()) return true;
  size_t pos = 0;
  while (true) {
    size_t comma = field.find(',', pos);
    std::string_view piece = Trim(field.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos));
    int64_t value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops at the first character it can't use, so the end test is what rejects "1x".
    // The colour is tested at 64 bits, before the cast could turn 4294967296 into 0.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size() || !PourRules::IsBallColor(value)) {
      return Fail(error, "tube " + std::to_string(index) + ": '" + Shown(piece) +
                             "' is not a ball colour (0 to 9 or 100)");
    }
    tube.push_back(static_cast<int32_t>(value));
    if (tube.size() > static_cast<size_t>(PourRules::TubeCapacity)) {
      return Fail(error, "tube " + std::to_string(index) + " holds more than " +
                             std::to_string(PourRules::TubeCapacity) + " balls");
    }
    if (comma == std::string_view::npos) return true;
    pos = comma + 1;
  }
}

}  // namespace

std::string LayoutText::Format(const Tubes& tubes) {
  std::string out;
  for (size_t i = 0; i < tubes.size(); ++i) {
    if (i > 0) out += '|';
    for (size_t k = 0; k < tubes[i].size(); ++k) {
      if (k > 0) out += ',';
      out += std::to_string(tubes[i][k]);
    }
  }
  return out;
}

std::string LayoutText::Format(const PresetLevelData& level) {
  Tubes tubes;
  for (const auto& t : level.tubes) tubes.push_back(t.colors);
  return Format(tubes);
}

std::optional<LayoutText::Tubes> LayoutText::Parse(std::string_view text, std::string* error) {
  if (Trim(text).empty()) {
    Fail(error, "empty layout");
    return std::nullopt;
  }
  Tubes tubes;
  size_t pos = 0;
  while (true) {
    size_t bar = text.find('|', pos);
    std::string_view field = text.substr(pos, bar == std::string_view::npos ? std::string_view::npos : bar - pos);
    tubes.emplace_back();
    if (!ParseTube(field, tubes.size() - 1, tubes.back(), error)) return std::nullopt;
    if (bar == std::string_view::npos) return tubes;
    // After a closing '|' pos equals the text's size, which substr accepts as an empty field: "1|"
    // is two tubes.
    pos = bar + 1;
  }
}
