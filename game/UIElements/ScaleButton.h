#pragma once
// A button that squashes when pressed and bounces back when let go (PressScale); with UseScale off
// it is a plain button.
#include "UIElements/PressScale.h"
#include "engine/ui/Button.h"

class ScaleButton : public eng::Button {
 public:
  PressScale scale;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
};
