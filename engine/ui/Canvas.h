#pragma once
// A canvas on a node. With override sorting its subtree draws on the named sorting layer at its
// order; without, it follows the canvas above it (or tree order at the root).
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace eng {

class Canvas : public Behaviour {
 public:
  bool overrideSorting() const { return overrideSorting_; }
  void setOverrideSorting(bool on) { overrideSorting_ = on; }
  // Unknown names log a warning and keep "Default".
  const std::string& sortingLayerName() const { return layerName_; }
  void setSortingLayerName(std::string_view name);
  int sortingLayerIndex() const { return layerIndex_; }
  int sortingOrder() const { return order_; }
  void setSortingOrder(int order) { order_ = order; }

  // Runs the layout pass over every scene now (positions of grid children and the like), as the
  // frame's layout step would.
  static void ForceUpdateCanvases();

 private:
  bool overrideSorting_ = false;
  std::string layerName_ = "Default";
  int layerIndex_ = 0;
  int order_ = 0;
};

}  // namespace eng
