#pragma once
// The part every tween shares: timing (delay, duration, loops), ease, links to the objects it
// lives with, callbacks, and Goto, which moves it to a position in time and applies the values
// there. Positions are absolute (time since the start, delay included) rather than accumulated
// steps, so a sequence places its steps exactly and nothing drifts. Internal to engine/tween;
// game code uses Tween, Sequence and Tweens.
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace eng::detail {

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Settings, made before the tween starts.
  EaseFunction ease = EaseFunctionOf(kDefaultEase);
  std::function<float(float)> curve;  // a custom ease; replaces `ease` when set
  double delay = 0;
  double duration = 0;  // of one loop
  int loops = 1;        // -1: endless
  LoopType loopType = LoopType::Restart;
  bool realtime = false;  // steps by real time instead of game time
  Ref<Object> target;     // matched by Tweens::Kill(target); the tween dies with it
  Ref<Object> link;       // the tween dies with it too, but Kill(target) does not match it
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  double position = 0;  // 0 .. Span()
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool paused = false;
  bool nested = false;  // owned and played by a sequence
  int64_t bornFrame = 0;

  bool Endless() const { return loops < 0; }
  double Span() const;  // delay + all loops; infinite when endless

  // Moves to `to` and applies the values there. Callbacks off: only values change (a jump).
  void Goto(double to, bool callbacks);
  // Jumps to the end without callbacks; an endless tween ends at the end of its current forward loop.
  void JumpToEnd();
  // Back to the start values, as if it had not run (a sequence restarting its loop).
  void Rewind();

  // False once an object it is linked to is gone or being destroyed.
  virtual bool LinksAlive() const;
  virtual void MarkKilled() { killed = true; }
  // Drops every function it holds (captures included), once it is dead and nothing runs it.
  virtual void ReleaseFunctions();
  virtual bool IsSequence() const { return false; }
  // Value tweens only: false where they do not apply.
  virtual bool SetFrom(bool /*relative*/) { return false; }
  virtual bool SetRelative(bool /*on*/) { return false; }

  static bool Alive(const Ref<Object>& r) { return !r.WasSet() || r.IsUsable(); }

 protected:
  virtual void Startup() {}
  // `from` and `to` are positions after the delay, 0 .. duration * loops.
  virtual void Render(double from, double to, bool callbacks) = 0;
  virtual void RenderStart() = 0;

  float EaseAt(double progress) const;
  // Eased progress at a position after the delay, turned round on the backward loops of a yo-yo.
  float FractionAt(double t) const;

 private:
  long LoopsDone(double t) const;
  bool Fire(const std::function<void()>& fn) {  // false once a callback has killed the tween
    if (fn) fn();
    return !killed;
  }
};

}  // namespace eng::detail
