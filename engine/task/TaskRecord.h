#pragma once
// The scheduler's record of one detached task: its frames, its owner and what it waits for.
// Internal to engine/task.
#include "engine/task/Coroutine.h"
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/Object.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"

namespace eng::detail {

enum class WaitKind : uint8_t { None, NextFrame, GameTime, RealTime, Until };

struct TaskRecord {
  Task<void>::Handle root;          // owns every frame of the task (nested ones through it)
  coro::coroutine_handle<> leaf;     // the innermost suspended coroutine: the one to resume
  Ref<Object> owner;
  bool hasOwner = false;
  std::string name;
  TaskState state = TaskState::Running;
  bool running = false;        // inside resume(): cancelling now would pull the frame from under it
  bool cancelPending = false;  // cancelled while running; destroyed once it suspends

  WaitKind wait = WaitKind::None;
  int64_t waitFrame = 0;  // the frame the wait began in; it ends at the earliest in the next one
  double until = 0;       // GameTime: Time::time(); RealTime: Time::unscaledTime()
  bool (*predicate)(void*) = nullptr;
  void* predicateObject = nullptr;  // lives in the waiting coroutine's frame
  std::exception_ptr waitError;     // thrown by the predicate; rethrown inside the task
};

}  // namespace eng::detail
