/*
 * Runs an operation through repeated Execute calls until Succeed or Fail sets the final status and
 * fires the stored callback.
 */
#include "engine/assets/AsyncOperation.h"

namespace eng {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (IsDone()) {
    if (callback) callback(*this);
    return;
  }
  completed_ = std::move(callback);
}

void AsyncOperation::Step() {
  if (!IsDone()) Execute();
}

void AsyncOperation::WaitForCompletion() {
  if (!CanFinishNow()) return Step();
  while (!IsDone()) Execute();
}

void AsyncOperation::Succeed() {
  status_ = OperationStatus::Succeed;
  Complete();
}

void AsyncOperation::Fail(std::string error) {
  error_ = std::move(error);
  status_ = OperationStatus::Failed;
  Complete();
}

void AsyncOperation::Complete() {
  // The status is already final here, so a callback registered from inside cb runs at once instead
  // of being stored.
  if (auto cb = std::move(completed_)) cb(*this);
}

}  // namespace eng
