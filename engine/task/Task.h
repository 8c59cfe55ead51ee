#pragma once
// Task<T>: a coroutine that the frame loop resumes. A task does nothing until it is either started
// as a detached task (Tasks::Start) or co_awaited by another task; awaiting it runs it, and the
// awaiter gets its value back, or its exception rethrown. A task suspends only on the waits of
// Wait.h (NextFrame, Delay, DelayRealtime, WaitUntil) or on another task.
//
// Lambdas that are coroutines must not capture what may be gone by the time they resume: capture
// by value, or pass what they need as parameters (those are copied into the coroutine frame).
#include "engine/task/Coroutine.h"
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace eng {

namespace detail {
struct TaskRecord;
}

template <class T = void>
class Task;

namespace detail {

struct TaskPromiseBase {
  TaskRecord* record = nullptr;          // the detached task this coroutine runs in
  coro::coroutine_handle<> continuation;  // the coroutine awaiting this one; none for the root
  std::exception_ptr error;

  // Lazy: a task runs only once it is started or awaited.
  coro::suspend_always initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<P> self) noexcept {
      // Hand control straight back to the awaiter (no stack growth over long chains); the root
      // stays suspended here so that the scheduler can read its result and destroy it.
      coro::coroutine_handle<> next = self.promise().continuation;
      return next ? next : coro::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T>
struct TaskPromise : TaskPromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = coro::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) noexcept : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool Valid() const { return static_cast<bool>(h_); }
  bool IsDone() const { return h_ && h_.done(); }
  // Gives up ownership of the coroutine frame (the scheduler takes it over).
  Handle Release() noexcept { return std::exchange(h_, {}); }

  struct Awaiter {
    Handle h;
    bool await_ready() const noexcept { return !h || h.done(); }
    template <class P>
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<P> parent) noexcept {
      h.promise().record = parent.promise().record;  // runs inside the same detached task
      h.promise().continuation = parent;
      return h;  // start (or go on with) the awaited task right away
    }
    T await_resume() {
      if (!h) throw std::logic_error("co_await on an empty Task (moved from or never made)");
      if (h.promise().error) std::rethrow_exception(h.promise().error);
      if constexpr (!std::is_void_v<T>) return std::move(*h.promise().value);
    }
  };
  Awaiter operator co_await() & noexcept { return Awaiter{h_}; }
  Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

 private:
  void Reset() noexcept {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(coro::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  return Task<void>(coro::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

}  // namespace eng
