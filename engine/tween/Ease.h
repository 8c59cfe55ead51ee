#pragma once
// Eases: pure functions from the linear progress t in [0, 1] to the eased progress (0 at 0, 1 at 1;
// the back eases overshoot with the standard 1.70158). A table indexed by Ease.
namespace eng {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
};

using EaseFunction = float (*)(float t);

// The ease a tween gets unless it sets one.
constexpr Ease kDefaultEase = Ease::OutQuad;

EaseFunction EaseFunctionOf(Ease ease);
inline float Evaluate(Ease ease, float t) { return EaseFunctionOf(ease)(t); }
const char* EaseName(Ease ease);

}  // namespace eng
