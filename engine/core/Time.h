#pragma once
// Game time and real time. Game time advances by the frame's delta times the time scale, so a time
// scale of 0 freezes it; real (unscaled) time always advances. The App sets these once per frame.
#include <cstdint>

namespace eng {

namespace detail {
struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  float timeScale = 1;
  int64_t frameCount = 0;
};
}  // namespace detail

class Time {
 public:
  static float deltaTime() { return s_.deltaTime; }                  // game-time seconds of this frame
  static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }  // real seconds of this frame
  static double time() { return s_.time; }                           // game seconds since start
  static double unscaledTime() { return s_.unscaledTime; }           // real seconds since start
  static double realtimeSinceStartup() { return s_.unscaledTime; }
  static float timeScale() { return s_.timeScale; }
  static void setTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
  static int64_t frameCount() { return s_.frameCount; }
  // Wall-clock seconds since the process started, whatever clock drives the frames (for
  // start-up measurements).
  static double WallSecondsSinceProcessStart();

  // Called by the App at step 3 of the frame; tests may call it directly to drive time.
  static void Advance(float unscaledDelta) {
    s_.unscaledDeltaTime = unscaledDelta;
    s_.deltaTime = unscaledDelta * s_.timeScale;
    s_.unscaledTime += unscaledDelta;
    s_.time += s_.deltaTime;
    ++s_.frameCount;
  }
  static void Reset() { s_ = detail::TimeState{}; }

 private:
  static inline detail::TimeState s_{};
};

// Where the App reads the wall time from: the real clock in the game, a manual one in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double NowSeconds() = 0;
};

class RealClock final : public Clock {
 public:
  double NowSeconds() override;
};

class ManualClock final : public Clock {
 public:
  double NowSeconds() override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

}  // namespace eng
