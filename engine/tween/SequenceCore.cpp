/*
 * Builds a sorted timeline of steps and callbacks and plays it by moving from one time to another.
 * While building, the item list, the duration and lastInsert change together, and CanChange guards
 * them. In play, Render splits the time into a loop and a position, finishes each loop it crosses
 * and sweeps to the target. A sweep stops at the callbacks on its way and brings the steps up to
 * date through Goto. A callback may kill the sequence, so killed is checked again after each one.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng::detail {

namespace {
// A frame that jumps over more loops than this plays only the last ones (a stall, not a hang).
constexpr long kMaxLoopsPerStep = 64;
}  // namespace

bool SequenceCore::CanChange() const {
  if (started || killed || nested) {
    Log::Warning("A sequence can only be built before it starts and before it goes into another sequence");
    return false;
  }
  return true;
}

bool SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween) {
  if (!CanChange()) return false;
  if (!tween || tween.get() == this || tween->nested || tween->killed || tween->started) {
    Log::Warning("Only a fresh tween (not started, killed or in another sequence) can go into a sequence");
    return false;
  }
  if (tween->Endless()) {
    Log::Warning("An endless tween inside a sequence plays one loop");
    tween->loops = 1;
  }
  // From here on the tween is refused by other sequences, and its own building calls are closed if
  // it is a sequence.
  tween->nested = true;
  at = std::max(0.0, at);
  // Read after the loop count is settled, since loops count in the span, and before the tween is
  // moved into the item.
  const double span = tween->Span();
  Add(Item{std::move(tween), nullptr, at, span, false});
  // A tween placed inside the timeline does not lengthen it: with duration 3, one second inserted
  // at 1 leaves 3.
  duration = std::max(duration, at + span);
  lastInsert = at;
  return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> fn) {
  if (!CanChange() || !fn) return false;
  at = std::max(0.0, at);
  Add(Item{nullptr, std::move(fn), at, 0, false});
  duration = std::max(duration, at);
  return true;
}

bool SequenceCore::AddInterval(double seconds) {
  if (!CanChange()) return false;
  duration += std::max(0.0, seconds);
  return true;
}

bool SequenceCore::Shift(double seconds) {
  if (!CanChange()) return false;
  seconds = std::max(0.0, seconds);
  // Moving every start by the same amount keeps the list sorted.
  for (auto& item : items_) item.start += seconds;
  duration += seconds;
  lastInsert += seconds;
  return true;
}

void SequenceCore::Add(Item item) {
  // The upper bound puts a new item behind those with the same start, which keeps insertion order
  // among ties.
  auto pos = std::upper_bound(items_.begin(), items_.end(), item.start,
                              [](double start, const Item& i) { return start < i.start; });
  items_.insert(pos, std::move(item));
}

bool SequenceCore::LinksAlive() const {
  if (!TweenCore::LinksAlive()) return false;
  for (const auto& item : items_)
    if (item.tween && !item.tween->LinksAlive()) return false;
  return true;
}

void SequenceCore::MarkKilled() {
  killed = true;
  for (auto& item : items_)
    if (item.tween) item.tween->MarkKilled();
}

void SequenceCore::ReleaseFunctions() {
  TweenCore::ReleaseFunctions();
  for (auto& item : items_) {
    item.callback = nullptr;
    if (item.tween) item.tween->ReleaseFunctions();
  }
}

void SequenceCore::Startup() {
  if (duration <= 0 && Endless()) loops = 1;  // an empty timeline would loop forever in one frame
}

// With duration 2 and 3 loops, t = 2.5 is loop 1 at 0.5, or at 1.5 on a yo-yo, whose odd loops run
// backward. At t = 6 the result is the end of loop 2, not the start of a loop 3.
void SequenceCore::Split(double t, long& loop, double& at) const {
  double r;
  if (duration <= 0) {
    loop = Endless() ? 0 : loops - 1;
    r = 0;
  } else if (!Endless() && t >= duration * loops) {
    loop = loops - 1;
    r = duration;
  } else {
    loop = static_cast<long>(std::floor(t / duration));
    r = std::clamp(t - loop * duration, 0.0, duration);
  }
  at = Backward(loop) ? duration - r : r;
}

void SequenceCore::Render(double, double to, bool callbacks) {
  long target;
  double targetAt;
  Split(to, target, targetAt);
  if (target < loop_) {  // moved back over loops (a parent rewinding us): replay from the start
    // The replay runs with callbacks off, so those already passed do not fire a second time.
    RenderStart();
    callbacks = false;
  }
  while (loop_ < target) {
    Sweep(at_, LoopEnd(loop_), callbacks);
    if (killed) return;
    long next = loop_ + 1;
    // From loop 0 to target 101, next is 1 and jumps by 98 to 99; loops 99 and 100 are then played
    // in full. The even jump keeps LoopStart on the correct side.
    if (target - next > kMaxLoopsPerStep) next += (target - next - 2) / 2 * 2;  // keeps the yo-yo phase
    loop_ = next;
    at_ = LoopStart(loop_);
    // A yo-yo turns around where it stands, so its steps keep their positions and fresh_ stays
    // false.
    if (loopType == LoopType::Restart) {
      RewindSteps();
      fresh_ = true;
    }
  }
  Sweep(at_, targetAt, callbacks);
}

void SequenceCore::RenderStart() {
  RewindSteps();
  loop_ = 0;
  at_ = 0;
  fresh_ = true;
}

void SequenceCore::RewindSteps() {
  // Latest first, so that of several steps on one value the earliest one's start value wins.
  for (size_t i = items_.size(); i-- > 0;) {
    items_[i].done = false;
    if (items_[i].tween) items_[i].tween->Rewind();
  }
}

void SequenceCore::Sweep(double a, double b, bool callbacks) {
  // Only the first sweep after a start or restart counts items exactly at its beginning; later
  // ones continue from a point already handled.
  const bool includeA = fresh_;
  fresh_ = false;
  if (b >= a)
    SweepForward(a, b, includeA, callbacks);
  else
    SweepBackward(a, b, callbacks);
  at_ = b;
}

void SequenceCore::SweepForward(double a, double b, bool includeA, bool callbacks) {
  // A fresh sweep of zero length still goes on, so that items at 0 get their turn.
  if (a == b && !includeA) return;
  if (callbacks) {
    for (size_t k = 0; k < items_.size() && !killed; ++k) {
      const Item& item = items_[k];
      if (!item.callback) continue;
      // The range excludes a and includes b: a callback at 2 fires on the sweep from 1 to 2, not
      // again from 2 to 3.
      const bool passed = (item.start > a || (includeA && item.start == a)) && item.start <= b;
      if (!passed) continue;
      // The steps before it catch up to its time first, so it sees the timeline as it is then.
      MoveForward(k, item.start, callbacks);
      if (killed) return;
      items_[k].callback();
    }
  }
  MoveForward(items_.size(), b, callbacks);
}

void SequenceCore::MoveForward(size_t count, double t, bool callbacks) {
  for (size_t i = 0; i < count && i < items_.size() && !killed; ++i) {
    Item& item = items_[i];
    if (!item.tween) continue;
    const double local = t - item.start;
    if (local < 0) continue;                       // not reached yet
    if (item.done && local >= item.span) continue;  // already at its end
    const double to = std::min(local, item.span);
    // A step that has not started goes through even at position 0, because Goto still has to start
    // it.
    if (item.tween->started && item.tween->position == to) continue;
    item.tween->Goto(to, callbacks);
    item.done = local >= item.span;
  }
}

void SequenceCore::SweepBackward(double a, double b, bool callbacks) {
  if (callbacks) {
    for (size_t k = items_.size(); k-- > 0 && !killed;) {
      const Item& item = items_[k];
      // Includes b and excludes a, the mirror of the forward range, so a callback at the turning
      // point of a yo-yo fires once per turn.
      if (!item.callback || item.start < b || item.start >= a) continue;
      MoveBackward(k, item.start, callbacks);
      if (killed) return;
      items_[k].callback();
    }
  }
  // With after at 0 no step is held back as a tie.
  MoveBackward(0, b, callbacks);
}

void SequenceCore::MoveBackward(size_t after, double t, bool callbacks) {
  for (size_t i = items_.size(); i-- > 0 && !killed;) {
    Item& item = items_[i];
    if (!item.tween) continue;
    if (i < after && item.start >= t) continue;  // ties with a callback come after it going back
    const double local = t - item.start;
    // Going back to 5, a step that ran from 1 to 3 is left alone; its turn comes once t drops
    // below 3.
    if (item.done && local >= item.span) continue;          // still past its end
    if (local <= 0 && item.tween->position <= 0) continue;  // already at its start
    const double to = std::clamp(local, 0.0, item.span);
    if (item.tween->position == to) continue;
    item.tween->Goto(to, callbacks);
    // Turns false once the step is back inside its span, so that a later forward sweep moves it
    // again.
    item.done = local >= item.span;
  }
}

}  // namespace eng::detail
