/*
 * Tracks whether a control is pressed or disabled and shows it as a tint on a target graphic.
 * Setters and pointer events change the state and then call ApplyTint, which derives the colour
 * from state(). Update repeats that each frame, since nothing here is told when a canvas group
 * above changes.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  // Without this, a press held while the control is switched off would show again once it is
  // switched back on.
  if (!on) pressed_ = false;
  ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(node()); }

void Selectable::setTargetGraphic(Graphic* g) {
  // The old graphic would otherwise keep its last tint, as ApplyTint only reaches the current
  // target.
  if (Graphic* old = target_.get()) old->setStateTint(Color::White());
  target_ = g;
  ApplyTint();
}

void Selectable::setTransition(Transition t) {
  transition_ = t;
  if (t == Transition::None)
    if (Graphic* g = target_.get()) g->setStateTint(Color::White());
  ApplyTint();
}

void Selectable::setColors(const ColorBlock& c) {
  colors_ = c;
  ApplyTint();
}

Selectable::State Selectable::state() const {
  // Disabled wins over a press that is still held.
  if (!IsInteractable()) return State::Disabled;
  return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::Awake() {
  if (!target_.WasSet()) target_ = GetComponent<Graphic>();
  ApplyTint();
}

void Selectable::Update() { ApplyTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::ApplyTint() {
  if (!target_.WasSet()) target_ = GetComponent<Graphic>();  // the image may come after the button
  Graphic* g = target_.get();
  if (!g || transition_ != Transition::ColorTint) return;
  Color c = state() == State::Disabled ? colors_.disabled : state() == State::Pressed ? colors_.pressed : colors_.normal;
  g->setStateTint(c * colors_.multiplier);
}

}  // namespace eng
