#pragma once
// A button: a click on it (press and release on it, no drag) runs its click listeners while it
// is interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<>& onClick() { return onClick_; }
  void OnPointerClick(PointerEventData& e) override;
  // Runs the click as a tap would (when interactable).
  void Press();

 private:
  UiEvent<> onClick_;
};

}  // namespace eng
