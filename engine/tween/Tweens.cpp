/*
 * Keeps the one list of running tweens, moves them each frame and takes out the dead. Dying has
 * two stages: MarkDead only flags a tween, and Sweep removes it when the last Busy guard ends.
 * Callbacks may therefore make or kill tweens while the list is being walked. An exception from a
 * callback is logged and ends that tween alone.
 */
#include "engine/tween/Tweens.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace eng {
namespace {

struct Manager {
  std::vector<std::shared_ptr<detail::TweenCore>> active;
  std::vector<std::shared_ptr<detail::TweenCore>> spare;  // reused for the dead ones, no allocation
  int busy = 0;  // tweens are being run: the list is walked by index, nothing may leave it
  // Separate from busy, which kills raise too: only a Step inside a Step is refused.
  bool stepping = false;
  bool dirty = false;  // some tween died or went into a sequence
};

Manager& M() {
  static Manager m;
  return m;
}

void Sweep() {
  Manager& m = M();
  if (m.busy || !m.dirty) return;
  // Cleared first, so that a kill made by a destructor further down can set it again.
  m.dirty = false;
  // Moved into a local because such a destructor can enter Sweep again while this list is still
  // being walked.
  auto dead = std::move(m.spare);
  dead.clear();
  std::erase_if(m.active, [&](std::shared_ptr<detail::TweenCore>& c) {
    // Leaves the list without ReleaseFunctions, since the sequence still needs its getter, setter
    // and callbacks.
    if (c->nested) return true;  // its sequence holds it now
    if (!c->killed) return false;
    dead.push_back(std::move(c));
    return true;
  });
  // After the list is whole again: releasing captures may run destructors that make tweens.
  for (auto& c : dead) c->ReleaseFunctions();
  dead.clear();
  if (m.spare.empty()) m.spare = std::move(dead);
}

// Guards nest: a handle's Kill inside a Step callback takes busy from 1 to 2 and back, and only
// the end of Step sweeps.
struct Busy {
  Busy() { ++M().busy; }
  ~Busy() {
    if (--M().busy == 0) Sweep();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
};

void MarkDead(detail::TweenCore* c) {
  c->MarkKilled();
  M().dirty = true;
}

void LogFailure(const char* what) { Log::Error(fmt::format("A tween callback failed: {}", what)); }

bool Live(const detail::TweenCore* c) { return !c->killed && !c->nested; }

}  // namespace

namespace detail {

void RegisterTween(std::shared_ptr<TweenCore> core) {
  // Step skips a tween until the frame count has passed this value, even when a callback adds it
  // to the list during the walk.
  core->bornFrame = Time::frameCount();
  Manager& m = M();
  m.active.push_back(std::move(core));
  if (m.active.back()->nested) m.dirty = true;
}

void KillTween(TweenCore* c, bool complete) {
  if (!c || c->killed) return;
  if (c->nested) {
    Log::Warning("A tween inside a sequence is played by the sequence: kill the sequence instead");
    return;
  }
  // Holds off the sweep, so the list's reference keeps c alive even if a callback drops the last
  // handle to it.
  Busy busy;
  try {
    if (complete && !c->completed) {
      c->JumpToEnd();
      c->completed = true;
      // JumpToEnd moves without callbacks, so OnComplete is called by hand.
      if (c->onComplete) c->onComplete();
      // The inner kill has already called OnKill; going on would call it twice.
      if (c->killed) return;  // OnComplete killed it already
    }
    MarkDead(c);
    if (c->onKill) c->onKill();
  } catch (const std::exception& e) {
    // When OnComplete throws, the tween still dies, but its OnKill is skipped.
    MarkDead(c);
    LogFailure(e.what());
  } catch (...) {
    MarkDead(c);
    LogFailure("unknown exception");
  }
}

}  // namespace detail

void Tweens::Step() {
  Manager& m = M();
  if (m.stepping) return;  // a callback calling Step would move tweens twice in one frame
  Busy busy;
  m.stepping = true;
  const int64_t frame = Time::frameCount();
  const double dt = Time::deltaTime(), realDt = Time::unscaledDeltaTime();
  for (size_t i = 0; i < m.active.size(); ++i) {
    detail::TweenCore* c = m.active[i].get();
    if (!Live(c) || c->paused || c->bornFrame >= frame) continue;
    if (!c->LinksAlive()) {
      MarkDead(c);  // silently: never touch what is gone
      continue;
    }
    const double step = c->realtime ? realDt : dt;
    // A tween that has not started goes on even with a zero step, so one without a delay starts
    // and shows its first values while time is frozen.
    if (step <= 0 && c->started) continue;  // frozen time: nothing changes
    try {
      c->Goto(c->position + step, true);
      // A callback that killed the tween has already had OnKill called, hence the check on killed.
      if (c->completed && !c->killed) {
        MarkDead(c);
        if (c->onKill) c->onKill();
      }
    } catch (const std::exception& e) {
      MarkDead(c);
      LogFailure(e.what());
    } catch (...) {
      MarkDead(c);
      LogFailure("unknown exception");
    }
  }
  m.stepping = false;
}

int Tweens::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  Manager& m = M();
  Busy busy;
  int n = 0;
  const size_t end = m.active.size();  // not the ones that callbacks make meanwhile
  for (size_t i = 0; i < end; ++i) {
    detail::TweenCore* c = m.active[i].get();
    if (Live(c) && c->target.get() == target) {
      detail::KillTween(c, complete);
      ++n;
    }
  }
  return n;
}

int Tweens::KillAll(bool complete) { return KillAllExcept({}, complete); }

int Tweens::KillAllExcept(const std::function<bool(const Object* target)>& keep, bool complete) {
  Manager& m = M();
  Busy busy;
  int n = 0;
  const size_t end = m.active.size();
  for (size_t i = 0; i < end; ++i) {
    detail::TweenCore* c = m.active[i].get();
    // keep is asked only about tweens that have a target; an empty keep spares none.
    if (Live(c) && !(keep && c->target.get() && keep(c->target.get()))) {
      detail::KillTween(c, complete);
      ++n;
    }
  }
  return n;
}

bool Tweens::IsTweening(const Object* target) {
  if (!target) return false;
  // Paused tweens count as well, since Live looks only at killed and nested.
  for (const auto& c : M().active)
    if (Live(c.get()) && c->target.get() == target) return true;
  return false;
}

void Tweens::Clear() {
  Manager& m = M();
  {
    // Called from a tween callback, this guard is not the outermost, so the tweens stay listed,
    // marked dead, until the outer run ends.
    Busy busy;
    for (auto& c : m.active)
      if (!c->nested) MarkDead(c.get());
  }
}

int Tweens::Count() {
  int n = 0;
  for (const auto& c : M().active) n += Live(c.get());
  return n;
}

}  // namespace eng
