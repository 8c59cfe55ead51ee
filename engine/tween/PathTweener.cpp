#include "engine/tween/PathTweener.h"

namespace eng::detail {

namespace {
// Closer than this to the first point counts as being on it (no zero-length first segment).
constexpr float kSamePoint = 1e-4f;
}  // namespace

void PathTweener::Startup() {
  std::vector<Vec3> through = points;
  if (getter) {
    const Vec3 current = getter();
    if (through.empty() || (current - through.front()).Length() > kSamePoint)
      through.insert(through.begin(), current);
  }
  path = CatmullRomPath(std::move(through), resolution);
}

void PathTweener::Apply(float f) {
  if (!setter || path.Empty()) return;
  setter(constantSpeed ? path.AtDistance(f) : path.At(f));
}

void PathTweener::ReleaseFunctions() {
  TweenCore::ReleaseFunctions();
  getter = nullptr;
  setter = nullptr;
}

}  // namespace eng::detail
