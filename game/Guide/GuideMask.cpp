/*
 * Decides whether a click lands on the mask or falls through its hole.
 */
#include "Guide/GuideMask.h"

#include "engine/core/Node.h"

bool GuideMask::IsRaycastLocationValid(eng::Vec2 canvasPoint) const {
  eng::Node* area = penetrableRect();
  if (!area) return true;
  // Contains works in the area's own coordinates, so the canvas point is converted first.
  const eng::Vec2 local = area->rect().InverseTransformPoint(canvasPoint);
  return !area->rect().rect().Contains(local);
}
