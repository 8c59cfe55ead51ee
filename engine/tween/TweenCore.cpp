/*
 * Turns a position in time into a loop, eased progress and callbacks, while subclasses apply the
 * values through Startup, Render and RenderStart. Goto starts the tween once its delay is over,
 * renders, then fires onUpdate, onStepComplete and onComplete in that order, and stops as soon as
 * a callback has killed the tween.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::detail {

double TweenCore::Span() const {
  if (Endless()) return std::numeric_limits<double>::infinity();
  return delay + duration * loops;
}

void TweenCore::Goto(double to, bool callbacks) {
  to = std::max(0.0, to);
  const double from = position;
  if (to < delay) {  // back inside its delay: only a sequence rewinding it does that
    position = to;
    if (started && from >= delay) RenderStart();
    completed = false;
    return;
  }
  if (!started) {
    started = true;
    Startup();  // may settle the loops, hence the span below
    if (callbacks && !Fire(onStart)) return;
  }
  const double span = Span();
  to = std::min(to, span);
  position = to;
  const double a = std::max(0.0, from - delay), b = to - delay;
  Render(a, b, callbacks);
  const bool atEnd = !Endless() && to >= span;
  if (!callbacks) {
    completed = atEnd;
    return;
  }
  if (killed || !Fire(onUpdate)) return;
  // Fires once per loop finished in this move: with duration 1, going from 0.4 to 2.3 fires twice.
  // Moving backwards fires none.
  if (onStepComplete && b > a)
    for (long n = LoopsDone(b) - LoopsDone(a); n > 0; --n)
      if (!Fire(onStepComplete)) return;
  if (!atEnd) {
    completed = false;
  } else if (!completed) {
    // Set before the call, so a later Goto to the end does not fire onComplete again.
    completed = true;
    Fire(onComplete);
  }
}

void TweenCore::JumpToEnd() {
  if (Endless()) {
    double t = std::max(0.0, position - delay);
    // With duration 2 and 3 seconds played, n is 2, and a yo-yo makes it 3. Storing n in loops
    // makes Span finite for the Goto below.
    long n = duration > 0 ? static_cast<long>(std::floor(t / duration)) + 1 : 1;
    if (loopType == LoopType::Yoyo && n % 2 == 0) ++n;  // end on a forward loop: at the end values
    loops = static_cast<int>(n);
  }
  Goto(Span(), false);
}

void TweenCore::Rewind() {
  if (!started) return;
  // started stays true, so a replay runs neither Startup nor onStart again.
  position = 0;
  completed = false;
  RenderStart();
}

bool TweenCore::LinksAlive() const { return Alive(target) && Alive(link); }

void TweenCore::ReleaseFunctions() {
  curve = nullptr;
  onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}

float TweenCore::EaseAt(double progress) const {
  if (curve) return curve(static_cast<float>(progress));
  // Exact ends, so that a finished tween sits exactly on its end value.
  if (progress <= 0) return 0;
  if (progress >= 1) return 1;
  return ease(static_cast<float>(progress));
}

float TweenCore::FractionAt(double t) const {
  long loop;
  double progress;
  if (duration <= 0) {
    loop = Endless() ? 0 : loops - 1;
    progress = 1;
  } else if (!Endless() && t >= duration * loops) {
    // At the exact end, floor would give a loop past the last one at progress 0, which is a start
    // value.
    loop = loops - 1;
    progress = 1;
  } else {
    loop = static_cast<long>(std::floor(t / duration));
    progress = std::clamp((t - loop * duration) / duration, 0.0, 1.0);
  }
  // Duration 2 and t 3.5 give loop 1 at progress 0.75, turned round to 0.25.
  if (loopType == LoopType::Yoyo && (loop & 1)) progress = 1 - progress;
  return EaseAt(progress);
}

long TweenCore::LoopsDone(double t) const {
  if (duration <= 0) return t >= 0 ? (Endless() ? 1 : loops) : 0;
  long n = static_cast<long>(std::floor(t / duration));
  return Endless() ? n : std::min<long>(n, loops);
}

}  // namespace eng::detail
