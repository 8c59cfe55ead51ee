#pragma once
// Puts its object on a named sorting layer at an order: takes the object's canvas (adding one),
// turns on override sorting and applies _Layer and _Order.
#include <cstdint>

#include "BaseComponents/Panel/PanelName.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Canvas;
}

class CanvasLayer : public eng::Behaviour {
 public:
  // Set on the scene object before it wakes.
  SortingLayer _Layer = SortingLayer::Default;
  int32_t _Order = 0;
  eng::Ref<eng::Canvas> canvas;

  void SetCanvas(SortingLayer layer, int32_t order);
  void SetCanvasOrder(int32_t order);
  int32_t Order() const;

  void Awake() override;

 private:
  void Apply();
};
