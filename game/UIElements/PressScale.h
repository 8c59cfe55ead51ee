#pragma once
// The squash-and-bounce of a pressed button or toggle: down shrinks to 90 % in 0.2 s; up
// overshoots from 90 % to 110 % in 0.3 s and settles at 100 % in 0.1 s (of the start scale S,
// taken when the widget is enabled; a widget enabled at scale 0, to pop in later, takes it at its
// first press instead). Each step advances by the unscaled frame time, interpolates
// linearly at the clamped fraction elapsed / duration and ends on the first frame its time is up.
#include <array>

#include "engine/core/Math.h"

namespace eng {
class RectTransform;
}

class PressScale {
 public:
  bool UseScale = true;
  std::array<float, 3> AnimTimeArray{0.2f, 0.3f, 0.1f};
  std::array<float, 3> AnimScaleArray{0.9f, 1.1f, 1.0f};

  void OnEnable(eng::RectTransform& rect);
  void OnDisable(eng::RectTransform& rect);
  void OnPointerDown(const eng::RectTransform& rect);
  void OnPointerUp();
  // Advances the running step by dt and applies the scale.
  void Step(eng::RectTransform& rect, float dt);

  eng::Vec3 StartScale() const { return start_; }
  bool IsAnimating() const { return stage_ != Stage::None; }

 private:
  enum class Stage { None, Press, Overshoot, Settle };
  void Begin(Stage stage);

  eng::Vec3 start_{1, 1, 1};
  Stage stage_ = Stage::None;
  float elapsed_ = 0;
};
