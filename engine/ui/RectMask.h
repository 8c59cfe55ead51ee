#pragma once
// Clips the drawing (and the pointer hits) of its subtree to its rectangle. Masks are axis-aligned
// in canvas space: a rotated mask clips to its bounding box.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class RectMask : public Behaviour {
 public:
  // The clipping rectangle in canvas space.
  Rect CanvasRect() const;
};

}  // namespace eng
