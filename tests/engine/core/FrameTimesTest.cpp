// The frame-time summary logged at exit: quantiles of the recorded frames and the line's form.
#include <gtest/gtest.h>

#include "engine/core/FrameTimes.h"

using eng::FrameTimes;

TEST(FrameTimes, MedianAndP99OfTheRecordedFrames) {
  FrameTimes t;
  EXPECT_EQ(t.Summary(), "Frame time: 0 frames, median 0.00 ms, p99 0.00 ms");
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
  EXPECT_EQ(t.Summary(), "Frame time: 100 frames, median 2.10 ms, p99 9.00 ms");
}

TEST(FrameTimes, HugeAndNegativeTimesStayInRange) {
  FrameTimes t;
  t.Add(-1);   // a clock that went back counts as free
  t.Add(30);   // a stall of half a minute lands in the last bin
  EXPECT_NEAR(t.QuantileMs(0.5), 0, 1e-6);
  EXPECT_GE(t.QuantileMs(1.0), 499);
  EXPECT_GT(FrameTimes::ThreadCpuSeconds(), 0);
}
