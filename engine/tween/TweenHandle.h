#pragma once
// TweenHandle: the chainable settings and controls that Tween and Sequence share. A handle is a
// shared reference: copies control the same tween, and a handle stays safe to use after its tween
// has died (it then reads as not active and its calls do nothing).
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/Tweens.h"

namespace eng {

template <class Self>
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  Self& SetEase(Ease ease) {
    if (core_) {
      core_->ease = EaseFunctionOf(ease);
      core_->curve = nullptr;
    }
    return self();
  }
  // A custom ease (a curve from progress 0..1 to eased progress).
  Self& SetEase(std::function<float(float)> curve) {
    if (core_) core_->curve = std::move(curve);
    return self();
  }
  Self& SetDelay(float seconds) {
    if (core_) core_->delay = seconds > 0 ? seconds : 0;
    return self();
  }
  // count: loops in all (1: plays once); -1: endless.
  Self& SetLoops(int count, LoopType type = LoopType::Restart) {
    if (core_) {
      core_->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
      core_->loopType = type;
    }
    return self();
  }
  // True: steps by real time, so it runs while the game is paused (time scale 0).
  Self& SetUpdate(bool realtime) {
    if (core_) core_->realtime = realtime;
    return self();
  }
  // The object Tweens::Kill(target) finds it by; the tween dies with it.
  Self& SetTarget(Object* target) {
    if (core_) core_->target = Ref<Object>(target);
    return self();
  }
  // The tween dies with this object, but Kill(target) does not find it by it.
  Self& SetLink(Object* object) {
    if (core_) core_->link = Ref<Object>(object);
    return self();
  }
  Self& OnStart(std::function<void()> fn) { return Set(&detail::TweenCore::onStart, std::move(fn)); }
  Self& OnUpdate(std::function<void()> fn) { return Set(&detail::TweenCore::onUpdate, std::move(fn)); }
  Self& OnStepComplete(std::function<void()> fn) { return Set(&detail::TweenCore::onStepComplete, std::move(fn)); }
  Self& OnComplete(std::function<void()> fn) { return Set(&detail::TweenCore::onComplete, std::move(fn)); }
  Self& OnKill(std::function<void()> fn) { return Set(&detail::TweenCore::onKill, std::move(fn)); }

  // complete: jump to the end values and call OnComplete first.
  void Kill(bool complete = false) const { detail::KillTween(core_.get(), complete); }
  void Complete() const { Kill(true); }
  void Pause() const {
    if (core_) core_->paused = true;
  }
  void Play() const {
    if (core_) core_->paused = false;
  }

  bool Valid() const { return static_cast<bool>(core_); }
  bool IsActive() const { return core_ && !core_->killed; }
  bool IsPlaying() const { return IsActive() && !core_->paused; }
  bool IsComplete() const { return core_ && core_->completed; }
  // Seconds since it started (its delay included).
  double Elapsed() const { return core_ ? core_->position : 0; }
  // Delay plus all loops; infinite when endless.
  double FullDuration() const { return core_ ? core_->Span() : 0; }
  const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

 protected:
  Self& self() { return static_cast<Self&>(*this); }
  Self& Set(std::function<void()> detail::TweenCore::*field, std::function<void()> fn) {
    if (core_) (*core_).*field = std::move(fn);
    return self();
  }
  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace eng
