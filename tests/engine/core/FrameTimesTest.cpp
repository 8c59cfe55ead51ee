// The frame-time summary logged at exit: quantiles of the recorded frames and the line's form.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FrameTimes.h"

using eng::FrameTimes;

TEST(FrameTimes, MedianAndP99OfTheRecordedFrames) {
  FrameTimes t;
  EXPECT_EQ(t.Summary(), "Frame time: 0 frames, median 0.00 ms, p99 0.00 ms, worst 0.00 ms, 0 over 16.7 ms");
  // 98 cheap frames (2.0 and 2.1 ms), one of 9 ms and one of 40 ms: the median is the 50th frame,
  // the p99 the 99th.
  for (int i = 0; i < 98; ++i) t.Add(2.0e-3 + (i % 2) * 1.0e-4);
  t.Add(9.0e-3);
  t.Add(40.0e-3);
  EXPECT_EQ(t.count(), 100);
  EXPECT_NEAR(t.QuantileMs(0.5), 2.1, 1e-6);
  EXPECT_NEAR(t.QuantileMs(0.49), 2.0, 1e-6);
  EXPECT_NEAR(t.QuantileMs(0.99), 9.0, 1e-6);
  EXPECT_NEAR(t.QuantileMs(1.0), 40.0, 1e-6);
  EXPECT_EQ(t.Summary(), "Frame time: 100 frames, median 2.10 ms, p99 9.00 ms, worst 40.00 ms, 1 over 16.7 ms");
}

// The worst frame is kept exactly, not to its bin, and a frame counts as missed only when it is
// longer than one refresh of a 60 Hz display.
TEST(FrameTimes, WorstFrameAndFramesOverOneRefresh) {
  struct Case {
    std::vector<double> frames;
    double worstMs;
    int64_t missed;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{1.0e-3, 16.7e-3, 3.0e-3}, 16.7, 0},     // exactly one refresh still makes it
      {{16.71e-3, 2.0e-3, 16.69e-3}, 16.71, 1},
      {{0.6, 20.0e-3, 1.0e-3, 17.0e-3}, 600.0, 3},  // beyond the last bin still counts exactly
      {{-0.5, 1.234e-3}, 1.234, 0},
  };
  for (const Case& c : cases) {
    FrameTimes t;
    for (double f : c.frames) t.Add(f);
    EXPECT_NEAR(t.WorstMs(), c.worstMs, 1e-9);
    EXPECT_EQ(t.Missed(), c.missed);
  }
  FrameTimes t;
  t.Add(18.457e-3);
  EXPECT_EQ(t.Summary(), "Frame time: 1 frames, median 18.45 ms, p99 18.45 ms, worst 18.46 ms, 1 over 16.7 ms");
}

TEST(FrameTimes, HugeAndNegativeTimesStayInRange) {
  FrameTimes t;
  t.Add(-1);   // a clock that went back counts as free
  t.Add(30);   // a stall of half a minute lands in the last bin
  EXPECT_NEAR(t.QuantileMs(0.5), 0, 1e-6);
  EXPECT_GE(t.QuantileMs(1.0), 499);
  EXPECT_GT(FrameTimes::ThreadCpuSeconds(), 0);
}
