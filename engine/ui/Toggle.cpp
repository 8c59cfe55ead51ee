/*
 * Keeps an on/off state, shows or hides a graphic to match, and tells the group and the listeners
 * about changes. Clicks and both setters go through Set, which updates the state and graphic, lets
 * the group switch its others off, and calls its own listeners last.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

void Toggle::setGraphic(Graphic* g) {
  graphic_ = g;
  ShowGraphic();
}

// Joining while on switches the new group's other toggles off, and their listeners run.
void Toggle::setGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->Unregister(this);
  group_ = group;
  if (group) {
    group->Register(this);
    if (isOn_) group->NotifyToggleOn(this, true);
  }
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.get();
  // The last toggle on in a group that needs one on stays on.
  if (!on && g && !g->allowSwitchOff() && isActiveAndEnabled()) {
    // An inactive or disabled toggle skips this check and can go off.
    bool othersOn = false;
    for (Toggle* t : g->ActiveToggles()) othersOn = othersOn || t != this;
    if (!othersOn) return;
  }
  isOn_ = on;
  ShowGraphic();
  if (on && g) g->NotifyToggleOn(this, notify);
  if (notify) onValueChanged_.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  setIsOn(!isOn_);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

}  // namespace eng
