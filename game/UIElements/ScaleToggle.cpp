/*
 * Lets the base toggle handle each callback before the press effect in scale does, and steps that
 * effect in Update with unscaled time, apart from the game's time scale.
 */
#include "UIElements/ScaleToggle.h"

#include "engine/core/Time.h"

void ScaleToggle::OnEnable() {
  eng::Toggle::OnEnable();
  scale.OnEnable(rect());
}

void ScaleToggle::OnDisable() {
  eng::Toggle::OnDisable();
  scale.OnDisable(rect());
}

void ScaleToggle::Update() {
  eng::Toggle::Update();
  scale.Step(rect(), eng::Time::unscaledDeltaTime());
}

void ScaleToggle::OnPointerDown(eng::PointerEventData& e) {
  eng::Toggle::OnPointerDown(e);
  scale.OnPointerDown(rect());
}

void ScaleToggle::OnPointerUp(eng::PointerEventData& e) {
  eng::Toggle::OnPointerUp(e);
  scale.OnPointerUp();
}
