#pragma once
// TaskHandle: what Tasks::Start gives back. It outlives the task and keeps telling how it ended.
#include <memory>
#include <string>

namespace eng {

namespace detail {
struct TaskRecord;
}

enum class TaskState { Running, Finished, Cancelled };

class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::shared_ptr<detail::TaskRecord> record) : record_(std::move(record)) {}

  // An empty handle reads as a task that has finished.
  TaskState State() const;
  bool IsRunning() const { return State() == TaskState::Running; }
  bool IsDone() const { return !IsRunning(); }  // finished or cancelled
  bool IsCancelled() const { return State() == TaskState::Cancelled; }
  const std::string& Name() const;
  // Stops the task: its coroutine frames are destroyed, so the destructors of its locals run. From
  // inside the task itself this takes effect when it next suspends.
  void Cancel();

 private:
  std::shared_ptr<detail::TaskRecord> record_;
};

}  // namespace eng
