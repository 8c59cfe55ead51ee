#pragma once
// PunchTweener: knocks a 3-D value by `punch` and lets it swing back and forth around where it was,
// each swing smaller (and, with elasticity below 1, shallower on the far side) and longer, ending
// exactly where it started. vibrato: swings per second. Internal.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace eng::detail {

class PunchTweener final : public TweenCore {
 public:
  std::function<Vec3()> getter;
  std::function<void(Vec3)> setter;
  Vec3 punch;
  int vibrato = 10;
  float elasticity = 1;

  void ReleaseFunctions() override;

 protected:
  void Startup() override;
  void Render(double, double to, bool) override { Apply(FractionAt(to)); }
  void RenderStart() override { Apply(0); }

 private:
  void Apply(float f);

  Vec3 origin_;
  std::vector<Vec3> offsets_;  // where each swing ends, from the origin; the last is zero
  std::vector<float> ends_;    // when each swing ends, as a fraction of the duration
};

}  // namespace eng::detail
