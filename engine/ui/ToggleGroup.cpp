/*
 * Holds the member toggles as weak-checked references and switches the others off when one goes
 * on. It writes their state directly instead of going through Toggle::Set.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

namespace eng {

void ToggleGroup::Register(Toggle* t) {
  for (auto& r : toggles_)
    if (r.get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  // Also drops entries whose toggle no longer exists.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  // Walks a copy, since a listener called below may add or remove members.
  auto copy = toggles_;
  for (auto& r : copy) {
    Toggle* t = r.get();
    if (!t || t == on || !t->isOn_) continue;
    t->isOn_ = false;
    t->ShowGraphic();
    if (notify) t->onValueChanged_.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  for (auto& r : toggles_) {
    Toggle* t = r.get();
    if (!t || !t->isOn_) continue;
    // Toggle::Set would refuse to switch off the last one while allowSwitchOff is false.
    t->isOn_ = false;
    t->ShowGraphic();
    if (notify) t->onValueChanged_.Invoke(false);
  }
}

}  // namespace eng
