/*
 * Builds counter, path and punch tweens and applies the settings that are refused once a tween has
 * started. Each factory fills a shared core, turns a negative duration into 0, registers the core
 * with the running tweens and returns a handle to that same core, so the list and the handles own
 * it together. No factory calls the getter or setter; From calls both at once.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/PunchTweener.h"

namespace eng {
namespace {

template <class V>
Tween MakeCounter(V from, V to, float duration, std::function<void(V)> onValue) {
  auto core = std::make_shared<detail::Tweener<V>>();
  core->setter = std::move(onValue);
  core->start = from;
  core->end = core->endArg = to;
  // Without this, Startup would find no getter and begin at V{}: a count from 5 to 20 would run
  // from 0.
  core->startKnown = true;
  core->duration = duration > 0 ? duration : 0;
  detail::RegisterTween(core);
  return Tween(core);
}

}  // namespace

Tween Tween::Counter(int from, int to, float duration, std::function<void(int)> onValue) {
  return MakeCounter<int>(from, to, duration, std::move(onValue));
}

Tween Tween::Counter(float from, float to, float duration, std::function<void(float)> onValue) {
  return MakeCounter<float>(from, to, duration, std::move(onValue));
}

Tween Tween::Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter, std::vector<Vec3> points,
                  float duration, PathOptions options) {
  auto core = std::make_shared<detail::PathTweener>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->points = std::move(points);
  core->resolution = options.resolution > 0 ? options.resolution : 1;
  core->constantSpeed = options.constantSpeed;
  core->duration = duration > 0 ? duration : 0;
  detail::RegisterTween(core);
  return Tween(core);
}

Tween Tween::Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch, float duration,
                   int vibrato, float elasticity) {
  auto core = std::make_shared<detail::PunchTweener>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->punch = punch;
  core->vibrato = vibrato;
  core->elasticity = std::clamp(elasticity, 0.f, 1.f);
  core->duration = duration > 0 ? duration : 0;
  detail::RegisterTween(core);
  return Tween(core);
}

// With a current value of 3 and an end value of 10, From() runs from 10 to 3 and From(true) from
// 13 to 3. A refused call only logs, so the chain goes on.
Tween& Tween::From(bool relative) {
  if (core_ && !core_->SetFrom(relative))
    Log::Warning("From() needs a value tween with a getter that has not started yet");
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (core_ && !core_->SetRelative(relative))
    Log::Warning("SetRelative() needs a value tween that has not started yet and is not a From tween");
  return *this;
}

}  // namespace eng
