#pragma once
// The base of buttons and toggles: interactable (also switched off by a canvas group above), and
// a colour tint of the target graphic for the normal, pressed and disabled states.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"

namespace eng {

class Graphic;

struct ColorBlock {
  Color normal = Color::White();
  Color pressed = Color(0.784f, 0.784f, 0.784f, 1);
  Color disabled = Color(0.784f, 0.784f, 0.784f, 0.5f);
  float multiplier = 1;
};

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Pressed, Disabled };

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Interactable here and allowed by every canvas group above.
  bool IsInteractable() const;

  Graphic* targetGraphic() const { return target_.get(); }
  void setTargetGraphic(Graphic* g);
  Transition transition() const { return transition_; }
  void setTransition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void setColors(const ColorBlock& c);
  State state() const;
  bool isPressed() const { return pressed_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void ApplyTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  Ref<Graphic> target_;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
};

}  // namespace eng
