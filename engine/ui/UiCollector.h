#pragma once
// Walks the persistent scene, then the active scene, in tree order and lists every graphic that
// draws, back to front: sorted (stably) by the sorting layer and order of the nearest canvas with
// override sorting, tree order otherwise. Each entry carries what the canvas groups and masks
// above it say: opacity, whether it can be hit, its clip rectangle. Rendering and pointer hits
// use the same list, so what is hit is what is seen on top.
#include <vector>

#include "engine/render/DrawList.h"

namespace eng {

class Graphic;
class Node;

struct UiItem {
  Graphic* graphic = nullptr;
  DrawState state;
  bool blocksRaycasts = true;  // false under a canvas group that lets hits through
  int layer = 0;
  int order = 0;
  int sequence = 0;
};

class UiCollector {
 public:
  // Fills `out` (cleared first), back to front.
  static void Collect(std::vector<UiItem>& out);
  // The top graphic under a canvas point that takes hits, or null.
  static Graphic* TopHit(const std::vector<UiItem>& items, Vec2 canvasPoint);

 private:
  struct Context {
    DrawState state;
    bool blocksRaycasts = true;
    int layer = 0;
    int order = 0;
  };
  static void Walk(Node* node, Context ctx, std::vector<UiItem>& out);
};

}  // namespace eng
