#pragma once
// A toggle that squashes when pressed and bounces back when let go (PressScale); with UseScale off
// it is a plain toggle.
#include "UIElements/PressScale.h"
#include "engine/ui/Toggle.h"

class ScaleToggle : public eng::Toggle {
 public:
  PressScale scale;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
};
