#pragma once
#include <functional>
// Tweens: the running tweens. Tweens::Step (frame step 6, after Time::Advance) moves every tween
// by the frame's game time, or real time for tweens set to update in real time. A tween starts
// moving in the frame after the one it was made in; a finished tween is killed (OnComplete, then
// OnKill). A tween whose target or link is destroyed (or being destroyed) dies at its next step
// without a call to its setter or to any of its callbacks, which usually reach into that object.
// Killing is safe anywhere, from a tween's own callback too: dead tweens leave the list once
// nothing is running them.
#include <memory>

#include "engine/core/Object.h"

namespace eng {

namespace detail {
class TweenCore;
void RegisterTween(std::shared_ptr<TweenCore> core);
void KillTween(TweenCore* core, bool complete);
}  // namespace detail

class Tweens {
 public:
  static void Step();
  // Kills the tweens whose target is `target` (completing them first: end values and OnComplete).
  // Tweens inside a sequence are the sequence's; kill the sequence. Returns how many were killed.
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  // Kills every tween but those whose target `keep` accepts (tweens without a target all go).
  static int KillAllExcept(const std::function<bool(const Object* target)>& keep, bool complete = false);
  static bool IsTweening(const Object* target);
  // Drops every tween without calling anything (shutdown, end of a test).
  static void Clear();
  // Live tweens; a sequence counts as one.
  static int Count();
};

}  // namespace eng
