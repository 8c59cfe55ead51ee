#pragma once
// Sequence: tweens and callbacks on one timeline, played as one tween (loops, delay, target, real
// time and callbacks as any tween). Build it before it starts (it starts in the next frame):
//   Sequence::Create().Append(a).Join(b).AppendInterval(0.5f).AppendCallback(fn).SetLoops(-1)
// Append puts a tween at the end; Join runs it with the tween added last; Insert at a time.
// A step's own delay and loops count in its length. The steps are the sequence's: they follow its
// time (game or real), and the whole sequence dies when any step's target or link is destroyed.
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

namespace detail {
class SequenceCore;
}

class Sequence : public TweenHandle<Sequence> {
 public:
  using TweenHandle::TweenHandle;
  static Sequence Create();

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& Prepend(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

  // Length of one pass (without the sequence's delay and loops).
  double Duration() const;

  // A sequence goes into another sequence, or into a Tween field, as a Tween.
  operator Tween() const { return Tween(core_); }

 private:
  detail::SequenceCore* seq() const;
};

}  // namespace eng
