#pragma once
// The dimming layer of the focus mask: an alpha texture over a rectangle, opaque except for up to
// two rounded holes. Made on the CPU at a quarter of canvas resolution and remade only when the
// rectangle or the hole parameters change.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

struct FocusHole {
  Vec2 center;       // in the rectangle's local units (origin at its pivot)
  Vec2 halfSize;     // a hole with half-sizes 0 is closed
  float radius = 0;  // corner rounding, clamped to the half-sizes
};

class FocusMaskArt {
 public:
  // Alpha of the dimming at a local point: 0 inside a hole, 1 outside, soft over one unit.
  static float AlphaAt(Vec2 local, const FocusHole holes[2], float edge = 1.f);
  // (Re)fills the texture for the local rectangle; reuses `texture` when the size still fits.
  static void Build(std::shared_ptr<Texture>& texture, const Rect& localRect, const FocusHole holes[2]);
  static constexpr float kUnitsPerPixel = 4;
};

}  // namespace eng
