/*
 * Computes the time as system clock plus offset, or as the offset alone when manual.
 */
#include "tools/devserver/DevClock.h"

#include <chrono>

namespace devserver {

DevClock DevClock::System(std::int64_t offsetSeconds) { return DevClock(false, offsetSeconds * 1000); }

DevClock DevClock::Manual(std::int64_t startMs) { return DevClock(true, startMs); }

// std::atomic cannot be copied, so the value is loaded; the copies then advance separately.
DevClock::DevClock(const DevClock& other) : manual_(other.manual_), offsetMs_(other.offsetMs_.load()) {}

std::int64_t DevClock::NowMs() const {
  if (manual_) return offsetMs_;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + offsetMs_;
}

}  // namespace devserver
