/*
 * Keeps the layer and order in fields and pushes them to the canvas, so values set before Awake
 * take effect on waking.
 */
#include "BaseComponents/Panel/CanvasLayer.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

void CanvasLayer::Awake() {
  canvas = node()->GetOrAddComponent<eng::Canvas>();
  Apply();
}

void CanvasLayer::Apply() {
  eng::Canvas* c = canvas.get();
  if (!c) return;
  c->setOverrideSorting(true);
  c->setSortingLayerName(std::string(ToString(_Layer)));
  c->setSortingOrder(_Order);
}

void CanvasLayer::SetCanvas(SortingLayer layer, int32_t order) {
  _Layer = layer;
  _Order = order;
  Apply();
}

void CanvasLayer::SetCanvasOrder(int32_t order) {
  _Order = order;
  Apply();
}

int32_t CanvasLayer::Order() const {
  eng::Canvas* c = canvas.get();
  // The canvas is asked first, as its order can also be set directly.
  return c ? c->sortingOrder() : _Order;
}
