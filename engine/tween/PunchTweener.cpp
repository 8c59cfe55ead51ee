/*
 * Startup turns the punch into two parallel lists, where each swing ends and when. Apply finds the
 * swing that holds the given fraction and moves in a straight line from the previous end to this
 * one. Positions are offsets from origin_, which is read once at startup.
 */
#include "engine/tween/PunchTweener.h"

#include <algorithm>
#include <cmath>

namespace eng::detail {

namespace {
Vec3 ClampLength(Vec3 v, float max) {
  const float len = v.Length();
  return len > max && len > 0 ? v * (max / len) : v;
}
}  // namespace

void PunchTweener::Startup() {
  origin_ = getter ? getter() : Vec3{};
  // A short duration still gets two swings, one out and one back.
  const int swings = std::max(2, static_cast<int>(vibrato * duration));
  float magnitude = punch.Length();
  const float decay = magnitude / swings;
  // Swing i lasts in proportion to i + 1: the motion slows as it settles.
  const float total = swings * (swings + 1) / 2.f;
  offsets_.clear();
  ends_.clear();
  float t = 0;
  for (int i = 0; i < swings; ++i) {
    t += (i + 1) / total;
    // Three swings end at 1/6, 1/2 and 1; the last is set outright so that rounding cannot leave f
    // = 1 beyond it.
    ends_.push_back(i == swings - 1 ? 1.f : t);
    if (i == swings - 1)
      offsets_.push_back(Vec3{});
    else if (i == 0)
      offsets_.push_back(punch);
    else if (i % 2)
      offsets_.push_back(ClampLength(punch, magnitude * elasticity) * -1);
    else
      offsets_.push_back(ClampLength(punch, magnitude));
    // With five swings the ends lie at 1, -0.8, 0.6 and -0.4 of the punch (elasticity 1), then
    // zero.
    magnitude -= decay;
  }
}

void PunchTweener::Apply(float f) {
  if (!setter || offsets_.empty()) return;
  f = std::clamp(f, 0.f, 1.f);
  size_t i = std::lower_bound(ends_.begin(), ends_.end(), f) - ends_.begin();
  i = std::min(i, ends_.size() - 1);
  const float begin = i == 0 ? 0 : ends_[i - 1];
  const Vec3 from = i == 0 ? Vec3{} : offsets_[i - 1];
  const float u = ends_[i] > begin ? (f - begin) / (ends_[i] - begin) : 1;
  setter(origin_ + Lerp(from, offsets_[i], u));
}

void PunchTweener::ReleaseFunctions() {
  TweenCore::ReleaseFunctions();
  getter = nullptr;
  setter = nullptr;
}

}  // namespace eng::detail
