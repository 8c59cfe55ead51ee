/*
 * Resolves sorting layer names to indexes and runs layout on request.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/UiLayout.h"

namespace eng {

void Canvas::setSortingLayerName(std::string_view name) {
  int index = SortingLayers::IndexOf(name);
  if (index < 0) {
    Log::Warningf("Unknown sorting layer \"{}\"; use one of Default, Game, Menu, Pop, Effect, Guide, "
                  "Overlay, Ad.", name);
    index = 0;
  }
  layerIndex_ = index;
  // Read back from the index, so name and index still match after the fallback to 0.
  layerName_ = std::string(SortingLayers::NameOf(index));
}

void Canvas::ForceUpdateCanvases() { UiLayout::Run(); }

}  // namespace eng
