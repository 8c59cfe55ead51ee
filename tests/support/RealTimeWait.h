#pragma once
// Stepping the game on the manual clock while real-time work runs beside it: requests over
// loopback to the reference server, which take the machine's time, not the game's. Headless frames
// step without sleeping, so a budget of frames that such work had to fit in would race the
// machine's load. Here the frames stepped while a request is in flight are not counted against the
// caller's budget (which stays a measure of game time); a generous limit on the wall clock bounds
// the whole wait instead, far beyond what the work takes on a machine whose every core is busy.
#include <chrono>
#include <functional>

#include "Network/WebRequestHelper.h"

namespace support {

inline constexpr std::chrono::seconds kRealTimeLimit{180};

inline bool HttpInFlight() {
  return WebRequestHelper::Instance && WebRequestHelper::Instance->Client().InFlight() > 0;
}

// Steps (stepOne) until done() holds, or maxFrames of game time have passed with no request in
// flight, or the wall-clock limit has passed; true when done() held.
inline bool StepUntil(const std::function<bool()>& done, int maxFrames, const std::function<void()>& stepOne,
                      std::chrono::seconds limit = kRealTimeLimit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int counted = 0;
  while (counted < maxFrames && std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    const bool waiting = HttpInFlight();
    // Lets the reply arrive between frames rather than spinning through them.
    if (waiting) WebRequestHelper::Instance->Client().Wait(std::chrono::milliseconds(5));
    stepOne();
    if (!waiting) ++counted;
  }
  return done();
}

}  // namespace support
