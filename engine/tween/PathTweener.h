#pragma once
// PathTweener: moves a 3-D value along a Catmull-Rom path over the duration. The path starts at the
// current value (read when the tween starts) unless that is already the first point. Internal.
#include <functional>
#include <vector>

#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenCore.h"

namespace eng::detail {

class PathTweener final : public TweenCore {
 public:
  std::function<Vec3()> getter;  // optional
  std::function<void(Vec3)> setter;
  std::vector<Vec3> points;
  int resolution = 10;
  bool constantSpeed = true;
  CatmullRomPath path;

  void ReleaseFunctions() override;

 protected:
  void Startup() override;
  void Render(double, double to, bool) override { Apply(FractionAt(to)); }
  void RenderStart() override { Apply(EaseAt(0)); }

 private:
  void Apply(float f);
};

}  // namespace eng::detail
