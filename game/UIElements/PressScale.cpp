#include "UIElements/PressScale.h"

#include "engine/ui/RectTransform.h"

void PressScale::OnEnable(eng::RectTransform& rect) {
  start_ = rect.localScale();
  stage_ = Stage::None;
}

void PressScale::OnDisable(eng::RectTransform& rect) {
  stage_ = Stage::None;
  rect.setLocalScale(start_);
}

void PressScale::OnPointerDown(const eng::RectTransform& rect) {
  if (!UseScale) return;
  // Enabled while shrunk to nothing for a pop-in, the widget has no size to bounce back to: it
  // takes the one it has when pressed, or the tap would shrink it out of reach.
  if (start_.x == 0 || start_.y == 0) start_ = rect.localScale();
  Begin(Stage::Press);
}

void PressScale::OnPointerUp() {
  if (UseScale) Begin(Stage::Overshoot);
}

void PressScale::Begin(Stage stage) {
  stage_ = stage;
  elapsed_ = 0;
}

void PressScale::Step(eng::RectTransform& rect, float dt) {
  if (stage_ == Stage::None) return;
  // Press: S -> S x a0; overshoot: S x a0 -> S x a1; settle: S x a1 -> S x a2.
  int i = stage_ == Stage::Press ? 0 : stage_ == Stage::Overshoot ? 1 : 2;
  float fromFactor = i == 0 ? 1.0f : AnimScaleArray[i - 1];
  float toFactor = AnimScaleArray[i];
  float duration = AnimTimeArray[i];
  elapsed_ += dt;
  float t = duration > 0 ? eng::Clamp01(elapsed_ / duration) : 1.0f;
  // Halfway through the overshoot, 0.15 of 0.3 s, this is the middle of 0.9 and 1.1, so 1.0.
  float factor = eng::Lerp(fromFactor, toFactor, t);
  rect.setLocalScale(eng::Vec3{start_.x * factor, start_.y * factor, start_.z});
  if (elapsed_ < duration) return;
  if (stage_ == Stage::Overshoot)
    Begin(Stage::Settle);
  else
    stage_ = Stage::None;
}
