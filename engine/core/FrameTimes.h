#pragma once
// The CPU time each frame of a run costs (updates, tasks, tweens, layout and drawing; not the
// sleep that waits for the next frame), kept as a histogram of 10 us bins so that a session of
// any length costs the same memory, with the worst frame and the count of frames that missed a
// 60 Hz display's refresh beside it. Summary() is the line the game logs at exit:
// "Frame time: 5400 frames, median 2.41 ms, p99 4.02 ms, worst 9.13 ms, 0 over 16.7 ms".
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FrameTimes {
 public:
  FrameTimes();
  // CPU time of the calling thread, in seconds.
  static double ThreadCpuSeconds();
  // Work a frame does for whoever watches the run, not for the game (writing screenshots), is
  // left out of that frame's figure: LeaveOut adds its seconds, TakeLeftOut hands them over once.
  static void LeaveOut(double seconds) { s_leftOut += seconds; }
  static double TakeLeftOut() {
    const double s = s_leftOut;
    s_leftOut = 0;
    return s;
  }
  void Add(double seconds);
  int64_t count() const { return count_; }
  // The longest frame, in milliseconds; 0 without frames.
  double WorstMs() const { return worst_ * 1000.0; }
  // Frames longer than one refresh of a 60 Hz display.
  int64_t Missed() const { return missed_; }
  // The q-quantile (0..1) in milliseconds, to 10 us below; 0 without frames.
  double QuantileMs(double q) const;
  std::string Summary() const;

 private:
  static constexpr double kBinSeconds = 10e-6;
  static constexpr size_t kBins = 50'000;  // the last bin holds everything from 0.5 s up
  static constexpr double kRefreshSeconds = 16.7e-3;
  std::vector<uint32_t> bins_;
  int64_t count_ = 0;
  double worst_ = 0;
  int64_t missed_ = 0;
  static inline double s_leftOut = 0;
};

}  // namespace eng
