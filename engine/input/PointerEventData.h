#pragma once
// What a pointer handler is told: where the pointer is (canvas units), where it went down, how far
// it moved since the last event, and which objects took the press and the drag.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Node;

struct PointerEventData {
  int pointerId = -1;  // -1 the mouse, 0.. fingers in the order they touched
  Vec2 position;
  Vec2 pressPosition;
  Vec2 delta;
  Vec2 scrollDelta;  // wheel steps (x, y)
  bool dragging = false;
  bool eligibleForClick = false;
  Ref<Node> pointerPress;  // the node whose handlers took the press
  Ref<Node> pointerDrag;   // the node whose handlers take the drag
  Ref<Node> hitNode;       // what lay under the pointer when this event happened
  // A handler that uses the event marks it so.
  bool used = false;
  void Use() { used = true; }
};

}  // namespace eng
