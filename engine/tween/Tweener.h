#pragma once
// Tweener<V>: a tween of one value through a getter and a setter (float, double, int, Vec2, Vec3,
// Color: anything with +, - and * float). The start value is read when the tween starts (after
// its delay), unless it is a counter or a From tween, which know it up front. Internal.
#include <cmath>
#include <functional>
#include <type_traits>

#include "engine/tween/TweenCore.h"

namespace eng::detail {

template <class V>
class Tweener final : public TweenCore {
 public:
  std::function<V()> getter;  // none for counters
  std::function<void(V)> setter;
  V start{};
  V end{};
  V endArg{};               // the end value as given (relative: the change)
  bool startKnown = false;  // counters and From tweens
  bool relative = false;

  bool SetFrom(bool rel) override {
    if (started || !getter) return false;
    const V current = getter();
    start = rel ? current + endArg : endArg;
    end = current;
    startKnown = true;
    if (setter) setter(start);  // a From tween shows its start value at once
    return true;
  }
  bool SetRelative(bool on) override {
    if (started || startKnown) return false;
    relative = on;
    return true;
  }
  void ReleaseFunctions() override {
    TweenCore::ReleaseFunctions();
    getter = nullptr;
    setter = nullptr;
  }

 protected:
  void Startup() override {
    if (startKnown) return;
    start = getter ? getter() : V{};
    end = relative ? start + endArg : endArg;
  }
  void Render(double, double to, bool) override { Apply(FractionAt(to)); }
  void RenderStart() override { Apply(EaseAt(0)); }

 private:
  void Apply(float f) {
    if (setter) setter(ValueAt(f));
  }
  V ValueAt(float f) const {
    if (f == 0) return start;
    if (f == 1) return end;
    if constexpr (std::is_integral_v<V>)
      return static_cast<V>(std::lround(start + (static_cast<double>(end) - start) * f));
    else
      return start + (end - start) * f;
  }
};

}  // namespace eng::detail
