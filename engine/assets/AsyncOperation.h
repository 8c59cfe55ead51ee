#pragma once
// An operation of the package manager that finishes on a later frame. Operations are stepped by
// PackageManager::Update(), once per frame on the main thread, so their results always arrive on
// the main loop; nothing runs on another thread. Slow steps are spread: one a frame. WaitForCompletion() finishes one at once (for
// tools, tests and benchmarks).
#include <functional>
#include <memory>
#include <string>

namespace eng {

enum class OperationStatus { None, Processing, Succeed, Failed };

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  virtual ~AsyncOperation() = default;

  OperationStatus Status() const { return status_; }
  bool IsDone() const { return status_ == OperationStatus::Succeed || status_ == OperationStatus::Failed; }
  bool Succeeded() const { return status_ == OperationStatus::Succeed; }
  const std::string& Error() const { return error_; }
  float Progress() const { return IsDone() ? 1.f : 0.f; }

  // Called once when the operation ends (at once if it has already ended).
  void OnCompleted(std::function<void(AsyncOperation&)> callback);
  // One step of work; the package manager calls it each frame until the operation is done.
  void Step();
  // Runs the operation to its end now; an operation that needs frames only takes one step.
  void WaitForCompletion();
  // Whether its next step takes a good part of a frame (decoding an image page): the package
  // manager steps one such operation a frame and lets the others wait their turn.
  virtual bool NextStepIsSlow() const { return false; }

 protected:
  AsyncOperation() = default;
  // Does the work (or part of it) and ends with Succeed() or Fail().
  virtual void Execute() = 0;
  // Whether WaitForCompletion may run Execute until done (false for work that needs frames).
  virtual bool CanFinishNow() const { return true; }
  void Succeed();
  void Fail(std::string error);

 private:
  void Complete();
  OperationStatus status_ = OperationStatus::Processing;
  std::string error_;
  std::function<void(AsyncOperation&)> completed_;
};

// Creates an operation and hands it to the package manager to be stepped.
template <class Op, class... Args>
std::shared_ptr<Op> StartOperation(Args&&... args);

namespace detail {
void EnqueueOperation(std::shared_ptr<AsyncOperation> op);
}

template <class Op, class... Args>
std::shared_ptr<Op> StartOperation(Args&&... args) {
  auto op = std::make_shared<Op>(std::forward<Args>(args)...);
  detail::EnqueueOperation(op);
  return op;
}

}  // namespace eng
