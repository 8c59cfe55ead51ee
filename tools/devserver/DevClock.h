#pragma once
// The server's clock: the system time (or a fixed start, for tests) plus an offset that can be
// moved forward, so tests cross chip periods and move withdrawals on without waiting.
#include <atomic>
#include <cstdint>

namespace devserver {

class DevClock {
 public:
  // Unix time now, shifted by offsetSeconds.
  static DevClock System(std::int64_t offsetSeconds = 0);
  // Stands still at startMs until advanced.
  static DevClock Manual(std::int64_t startMs);

  DevClock(const DevClock& other);

  std::int64_t NowMs() const;
  void Advance(std::int64_t ms) { offsetMs_ += ms; }

 private:
  DevClock(bool manual, std::int64_t offsetMs) : manual_(manual), offsetMs_(offsetMs) {}
  bool manual_;
  std::atomic<std::int64_t> offsetMs_;
};

}  // namespace devserver
