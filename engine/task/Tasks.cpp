#include "engine/task/Tasks.h"

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/task/TaskRecord.h"

namespace eng {
namespace {

// Float frame deltas summed into the clock land a hair short of round numbers (0.7f * 2 < 1.4);
// a wait that is within this much of its end counts as ended.
constexpr double kTimeSlack = 1e-5;

struct Scheduler {
  std::vector<std::shared_ptr<detail::TaskRecord>> records;
  bool stepping = false;
  int busy = 0;  // inside Step or Clear: records are walked by index, so none may be erased
};

Scheduler& S() {
  static Scheduler s;
  return s;
}

std::string DefaultName(const char* path, int line) {
  std::string file = path ? path : "?";
  auto slash = file.find_last_of('/');
  if (slash != std::string::npos) file.erase(0, slash + 1);
  return file + ":" + std::to_string(line);
}

void DestroyFrames(detail::TaskRecord* r) {
  // Clear the handle first: the locals' destructors may call back into Tasks.
  if (auto h = std::exchange(r->root, {})) h.destroy();
  r->leaf = {};
  r->wait = detail::WaitKind::None;
}

void LogFailure(const detail::TaskRecord* r, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Task \"{}\" failed: {}", r->name, e.what()));
  } catch (...) {
    Log::Error(fmt::format("Task \"{}\" failed with an unknown exception", r->name));
  }
}

bool OwnerGone(const detail::TaskRecord* r) { return r->hasOwner && !r->owner.IsUsable(); }

void CancelRecord(detail::TaskRecord* r) {
  if (r->state != TaskState::Running) return;
  r->state = TaskState::Cancelled;
  if (r->running)
    r->cancelPending = true;
  else
    DestroyFrames(r);
}

// Runs the task until it next suspends or ends.
void Resume(detail::TaskRecord* r) {
  r->wait = detail::WaitKind::None;
  r->running = true;
  r->leaf.resume();
  r->running = false;
  if (r->root.done()) {
    if (auto error = r->root.promise().error) LogFailure(r, error);
    if (r->state == TaskState::Running) r->state = TaskState::Finished;
    DestroyFrames(r);
  } else if (r->cancelPending) {
    DestroyFrames(r);
  }
}

bool WaitEnded(detail::TaskRecord* r) {
  switch (r->wait) {
    case detail::WaitKind::NextFrame:
      return true;
    case detail::WaitKind::GameTime:
      return Time::time() + kTimeSlack >= r->until;
    case detail::WaitKind::RealTime:
      return Time::unscaledTime() + kTimeSlack >= r->until;
    case detail::WaitKind::Until:
      try {
        return r->predicate(r->predicateObject);
      } catch (...) {
        r->waitError = std::current_exception();  // rethrown where the task waits
        return true;
      }
    case detail::WaitKind::None:
      break;
  }
  return false;  // suspended on something that is not ours: nothing to do
}

void Sweep() {
  if (S().busy) return;
  auto& v = S().records;
  std::erase_if(v, [](const auto& r) { return r->state != TaskState::Running && !r->root; });
}

// One await for either clock: the browser toolchain's clang 14 crashes splitting this coroutine at
// -O2 when each branch has an await of its own.
Task<void> DelayedCall(double seconds, std::function<void()> fn, bool realtime) {
  co_await (realtime ? DelayRealtime(seconds) : Delay(seconds));
  fn();
}

}  // namespace

namespace detail {

bool ArmWait(TaskRecord* r, coro::coroutine_handle<> h, WaitKind kind, double seconds) {
  if (!r) {
    Log::Error("A task waited outside Tasks::Start; start it with Tasks::Start or co_await it from one");
    return false;
  }
  r->leaf = h;
  r->wait = kind;
  r->waitFrame = Time::frameCount();
  if (kind == WaitKind::GameTime) r->until = Time::time() + seconds;
  if (kind == WaitKind::RealTime) r->until = Time::unscaledTime() + seconds;
  return true;
}

bool ArmPredicate(TaskRecord* r, coro::coroutine_handle<> h, bool (*fn)(void*), void* object) {
  if (!ArmWait(r, h, WaitKind::Until, 0)) return false;
  r->predicate = fn;
  r->predicateObject = object;
  return true;
}

}  // namespace detail

TaskHandle Tasks::Start(Task<void> task, Object* owner, std::string name, const char* file, int line) {
  auto record = std::make_shared<detail::TaskRecord>();
  record->name = name.empty() ? DefaultName(file, line) : std::move(name);
  record->root = task.Release();
  if (!record->root) {
    record->state = TaskState::Finished;  // nothing to run
    return TaskHandle(record);
  }
  record->root.promise().record = record.get();
  record->leaf = record->root;
  if (owner) {
    record->owner = Ref<Object>(owner);
    record->hasOwner = true;
  }
  S().records.push_back(record);
  if (OwnerGone(record.get()))
    CancelRecord(record.get());
  else
    Resume(record.get());
  return TaskHandle(record);
}

TaskHandle Tasks::DelayCall(double seconds, std::function<void()> fn, Object* owner, bool realtime,
                            const char* file, int line) {
  return Start(DelayedCall(seconds, std::move(fn), realtime), owner, "", file, line);
}

void Tasks::Step() {
  auto& s = S();
  if (s.stepping) return;  // a task calling Step would resume others twice in one frame
  s.stepping = true;
  ++s.busy;
  const int64_t frame = Time::frameCount();
  // By index: tasks started meanwhile are appended (and wait for a later frame anyway).
  for (size_t i = 0; i < s.records.size(); ++i) {
    detail::TaskRecord* r = s.records[i].get();
    if (r->state != TaskState::Running || r->running) continue;
    if (OwnerGone(r)) {
      CancelRecord(r);
      continue;
    }
    if (r->waitFrame >= frame || !WaitEnded(r)) continue;
    Resume(r);
  }
  --s.busy;
  s.stepping = false;
  Sweep();
}

void Tasks::Clear() {
  auto& s = S();
  ++s.busy;
  for (size_t i = 0; i < s.records.size(); ++i) CancelRecord(s.records[i].get());
  --s.busy;
  Sweep();
}

int Tasks::Count() {
  int n = 0;
  for (const auto& r : S().records) n += r->state == TaskState::Running;
  return n;
}

TaskState TaskHandle::State() const { return record_ ? record_->state : TaskState::Finished; }

const std::string& TaskHandle::Name() const {
  static const std::string kNone;
  return record_ ? record_->name : kNone;
}

void TaskHandle::Cancel() {
  if (record_) CancelRecord(record_.get());  // the record itself is dropped at the next Step
}

}  // namespace eng
