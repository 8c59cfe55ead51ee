#pragma once
#include <type_traits>
// The waits a task can co_await. Each ends at the earliest in the frame after the one it began in,
// when Tasks::Step runs (frame step 5):
//   co_await NextFrame();              the next frame
//   co_await Delay(0.5f);              half a second of game time (frozen while the time scale is 0)
//   co_await DelayRealtime(0.5f);      half a second of real time
//   co_await WaitUntil([&] { ... });   until the predicate holds: checked at once, then every frame
//   co_await WaitWhile([&] { ... });   while the predicate holds
#include "engine/task/Coroutine.h"
#include <exception>
#include <utility>

#include "engine/task/TaskRecord.h"

namespace eng {

namespace detail {
// Registers the wait with the task's record. False (do not suspend) when the coroutine does not run
// inside a detached task, which is logged: nothing would ever resume it.
bool ArmWait(TaskRecord* record, coro::coroutine_handle<> h, WaitKind kind, double seconds);
bool ArmPredicate(TaskRecord* record, coro::coroutine_handle<> h, bool (*fn)(void*), void* object);

inline void RethrowWaitError(TaskRecord* record) {
  if (record && record->waitError) std::rethrow_exception(std::exchange(record->waitError, nullptr));
}
}  // namespace detail

class WaitAwaiter {
 public:
  WaitAwaiter(detail::WaitKind kind, double seconds) : kind_(kind), seconds_(seconds) {}
  bool await_ready() const noexcept { return false; }  // always lasts until a later frame
  template <class P>
  bool await_suspend(coro::coroutine_handle<P> h) {
    record_ = h.promise().record;
    return detail::ArmWait(record_, h, kind_, seconds_);
  }
  void await_resume() const { detail::RethrowWaitError(record_); }

 private:
  detail::WaitKind kind_;
  double seconds_;
  detail::TaskRecord* record_ = nullptr;
};

template <class F, bool Negate>
class PredicateAwaiter {
 public:
  explicit PredicateAwaiter(F fn) : fn_(std::move(fn)) {}
  bool await_ready() { return Holds(); }
  template <class P>
  bool await_suspend(coro::coroutine_handle<P> h) {
    record_ = h.promise().record;
    return detail::ArmPredicate(record_, h, &Check, this);
  }
  void await_resume() const { detail::RethrowWaitError(record_); }

 private:
  bool Holds() { return static_cast<bool>(fn_()) != Negate; }
  static bool Check(void* self) { return static_cast<PredicateAwaiter*>(self)->Holds(); }

  F fn_;
  detail::TaskRecord* record_ = nullptr;
};

inline WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame, 0}; }
inline WaitAwaiter Delay(double seconds) { return {detail::WaitKind::GameTime, seconds}; }
inline WaitAwaiter DelayRealtime(double seconds) { return {detail::WaitKind::RealTime, seconds}; }
// GCC 12 destroys the awaiter of a co_await expression twice when it is built from a temporary, so
// a predicate that owns something (a captured shared_ptr, string or std::function) would be freed
// twice. Predicates must therefore be trivially destructible: capture by reference (the referenced
// locals live in the coroutine frame) or capture plain pointers and values.
template <class F>
PredicateAwaiter<F, false> WaitUntil(F predicate) {
  static_assert(std::is_trivially_destructible_v<F>,
                "WaitUntil: capture by reference or plain values; owning captures are freed twice by GCC 12");
  return PredicateAwaiter<F, false>(std::move(predicate));
}
template <class F>
PredicateAwaiter<F, true> WaitWhile(F predicate) {
  static_assert(std::is_trivially_destructible_v<F>,
                "WaitWhile: capture by reference or plain values; owning captures are freed twice by GCC 12");
  return PredicateAwaiter<F, true>(std::move(predicate));
}

}  // namespace eng
