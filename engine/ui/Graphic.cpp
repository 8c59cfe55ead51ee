/*
 * Wraps a subclass's geometry with the optional vertex hook, and tests hits in the node's local
 * space.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"

namespace eng {

void Graphic::Populate(DrawList& list, const DrawState& state) {
  // Remembered as an index because building may reallocate the vertices; the hook then sees only
  // what this graphic added.
  size_t first = list.vertices.size();
  BuildGeometry(list, state);
  if (meshModifier_ && list.vertices.size() > first)
    meshModifier_(std::span<Vertex>(list.vertices.data() + first, list.vertices.size() - first));
}

bool Graphic::HitTest(Vec2 canvasPoint) const {
  const RectTransform& rt = rect();
  Affine2 m = rt.LocalToWorld();
  if (m.Determinant() == 0) return false;  // scaled to nothing
  Vec2 local = m.Inverse().Apply(canvasPoint);
  if (!rt.rect().Contains(local)) return false;
  return IsRaycastLocationValid(canvasPoint);
}

Color Graphic::DrawColor(const DrawState& state) const {
  Color c = color_ * stateTint_;
  c.a *= state.alpha;
  return c;
}

}  // namespace eng
