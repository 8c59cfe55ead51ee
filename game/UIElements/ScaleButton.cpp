/*
 * Runs the base button's own handling first in each callback, then drives the press effect held in
 * scale, whose step takes unscaled time and so ignores the game's time scale.
 */
#include "UIElements/ScaleButton.h"

#include "engine/core/Time.h"

void ScaleButton::OnEnable() {
  eng::Button::OnEnable();
  scale.OnEnable(rect());
}

void ScaleButton::OnDisable() {
  eng::Button::OnDisable();
  scale.OnDisable(rect());
}

void ScaleButton::Update() {
  eng::Button::Update();
  scale.Step(rect(), eng::Time::unscaledDeltaTime());
}

void ScaleButton::OnPointerDown(eng::PointerEventData& e) {
  eng::Button::OnPointerDown(e);
  scale.OnPointerDown(rect());
}

void ScaleButton::OnPointerUp(eng::PointerEventData& e) {
  eng::Button::OnPointerUp(e);
  scale.OnPointerUp();
}
