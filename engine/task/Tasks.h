#pragma once
// Tasks: the scheduler of detached tasks. Start runs a task at once up to its first wait; from then
// on Tasks::Step (frame step 5, after Time::Advance) resumes every task whose wait has ended.
// A task bound to an owner is cancelled (its frames destroyed, its locals' destructors run) as soon
// as the owner is destroyed or its destruction has been asked for; the owner is checked before
// every resume. An exception that escapes a detached task is logged as an error with the task's
// name, and the frame goes on.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"
#include "engine/task/Wait.h"

namespace eng {

class Tasks {
 public:
  // Without a name the task is named after the place that started it ("File.cpp:42").
  static TaskHandle Start(Task<void> task, Object* owner = nullptr, std::string name = "",
                          const char* file = __builtin_FILE(), int line = __builtin_LINE());
  // Calls fn after `seconds` of game time (or of real time), unless the owner is gone by then.
  static TaskHandle DelayCall(double seconds, std::function<void()> fn, Object* owner = nullptr,
                              bool realtime = false,
                              const char* file = __builtin_FILE(), int line = __builtin_LINE());

  // Resumes the tasks whose waits have ended. Tasks started during Step resume from the next frame.
  static void Step();
  // Cancels every task (shutdown, end of a test).
  static void Clear();
  // Tasks still running.
  static int Count();
};

}  // namespace eng
