#pragma once
// Shrinks a full-screen rectangle to the screen's safe area (the part no notch or system bar
// covers), whenever its own size or the safe area changes. Canvas units throughout: the canvas is
// the screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Node;
}

class SafeAreaAdapter : public eng::Behaviour {
 public:
  // A full-screen child of parent carrying the adapter: what goes under it stays clear of the
  // notch and the system bar, while parent's own backdrop still covers the whole screen.
  static eng::Node* CreateSafeArea(eng::Node* parent, const char* name = "SafeArea");

  void Start() override;
  void Update() override;
  // Sets the offsets from the current safe area.
  void ApplySafeArea();

 private:
  eng::Vec2 lastSize_{-1, -1};
  eng::Rect lastSafeArea_{-1, -1, -1, -1};
};
