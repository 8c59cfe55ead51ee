#pragma once
// The named sorting layers, back to front. Canvases with override sorting draw on their layer and
// order; everything else draws in tree order on the layer of its nearest sorting canvas.
#include <array>
#include <string_view>

namespace eng {

class SortingLayers {
 public:
  static constexpr std::array<std::string_view, 8> kNames = {"Default", "Game", "Menu", "Pop",
                                                             "Effect",  "Guide", "Overlay", "Ad"};
  // The layer's place from the back (0 = "Default"); -1 for an unknown name.
  static int IndexOf(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
      if (kNames[i] == name) return static_cast<int>(i);
    return -1;
  }
  static std::string_view NameOf(int index) {
    return index >= 0 && index < static_cast<int>(kNames.size()) ? kNames[index] : kNames[0];
  }
};

}  // namespace eng
