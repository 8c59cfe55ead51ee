/*
 * Failure reports from the whole storage layer meet in one process-wide state. Storage failures
 * pass through the general report, which drops repeats, logs, then calls the handler.
 */
#include "engine/storage/StorageFlush.h"

#include <utility>

#include "engine/core/Log.h"

namespace eng {
namespace {

struct FailureState {
  StorageFlush::FailureHandler handler;
  std::string last;
  std::string lastStorage;
};

FailureState& State() {
  static FailureState state;
  return state;
}

}  // namespace

void StorageFlush::SetFailureHandler(FailureHandler handler) {
  FailureState& s = State();
  s.handler = std::move(handler);
  if (s.handler && !s.last.empty()) s.handler(s.last);
}

void StorageFlush::ReportFailure(const std::string& reason) {
  FailureState& s = State();
  // Only the latest reason is compared: reports A, A, B, A reach the handler three times.
  if (reason == s.last) return;
  s.last = reason;
  Log::Errorf("What the game writes cannot be kept after this run: {}", reason);
  if (s.handler) s.handler(reason);
}

const std::string& StorageFlush::LastFailure() { return State().last; }

void StorageFlush::ReportStorageFailure(const std::string& reason) {
  // Stored before reporting, so the handler can already read it through LastStorageFailure.
  State().lastStorage = reason;
  ReportFailure(reason);
}

const std::string& StorageFlush::LastStorageFailure() { return State().lastStorage; }

void StorageFlush::Reset() { State() = {}; }

}  // namespace eng
