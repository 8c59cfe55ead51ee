#pragma once
// The guide's dimming layer: an image that takes clicks like any image, except inside its
// penetrable rectangle, where the click falls through to whatever lies below (the focused element).
// The rectangle counts whether or not its own object is shown: the guide uses the rectangle of its
// click area, which is hidden when the step has no target action.
#include "engine/ui/Image.h"

class GuideMask : public eng::Image {
 public:
  eng::Node* PenetrableClickRectTrs() const { return penetrableRect(); }
  // Null: the mask blocks every click.
  void SetPenetrableClickRectTrs(eng::Node* rect) { setPenetrableRect(rect); }

  bool IsRaycastLocationValid(eng::Vec2 canvasPoint) const override;
};
