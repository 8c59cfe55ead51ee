#pragma once
// The one-line text form of a board: tubes separated by '|', balls by ',', bottom ball first; an
// empty tube is an empty field ("1,1,100||2" is three tubes, the middle one empty).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PresetLevelData;

class LayoutText {
 public:
  using Tubes = std::vector<std::vector<int32_t>>;

  static std::string Format(const Tubes& tubes);
  static std::string Format(const PresetLevelData& level);
  // None with a one-line reason in error for an empty text, a tube of more than 4 balls or a
  // field that is not a ball colour (0 to 9 or 100). Spaces around fields are allowed.
  static std::optional<Tubes> Parse(std::string_view text, std::string* error);
};
