#pragma once
// Tween: a handle to one tween, and the ways to make one.
//   Tween::To(getter, setter, endValue, duration)   float, double, int, Vec2, Vec3 or Color
//   Tween::Counter(from, to, duration, onValue)     int or float, no getter
//   Tween::Path(getter, setter, points, duration)   a Catmull-Rom path through 3-D points
//   Tween::Punch(getter, setter, punch, duration)   a knock that swings back to where it was
// then chain: .SetEase(Ease::OutBack).SetDelay(0.2f).SetLoops(-1, LoopType::Yoyo)
//   .SetUpdate(true).SetTarget(node).OnComplete([] { ... })
// The default ease is kDefaultEase (out-quad). Int tweens round to the nearest whole number.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweener.h"

namespace eng {

struct PathOptions {
  int resolution = 10;        // samples per segment used to measure the path
  bool constantSpeed = true;  // even speed along the length; false: equal time per segment
};

class Tween : public TweenHandle<Tween> {
 public:
  using TweenHandle::TweenHandle;

  template <class G, class S, class V>
  static Tween To(G getter, S setter, V endValue, float duration) {
    using T = std::decay_t<V>;
    auto core = std::make_shared<detail::Tweener<T>>();
    core->getter = std::function<T()>(std::move(getter));
    core->setter = std::function<void(T)>(std::move(setter));
    core->endArg = endValue;
    core->duration = duration > 0 ? duration : 0;
    detail::RegisterTween(core);
    return Tween(core);
  }
  static Tween Counter(int from, int to, float duration, std::function<void(int)> onValue);
  static Tween Counter(float from, float to, float duration, std::function<void(float)> onValue);
  static Tween Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter, std::vector<Vec3> points,
                    float duration, PathOptions options = {});
  // vibrato: swings per second; elasticity 0..1: how far the swings go past the start point.
  static Tween Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch, float duration,
                     int vibrato = 10, float elasticity = 1);

  // Plays from the given value to the current one instead (and shows the given value at once);
  // relative: from the current value plus the given one.
  Tween& From(bool relative = false);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
};

}  // namespace eng
