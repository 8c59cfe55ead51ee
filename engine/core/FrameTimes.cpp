/*
 * Turns per-frame times into a fixed-size histogram and reads quantiles back from it. Add fills
 * the bins and running totals; Summary walks the bins twice, for the median and p99.
 */
#include "engine/core/FrameTimes.h"

#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <cmath>

namespace eng {

FrameTimes::FrameTimes() : bins_(kBins, 0) {}

double FrameTimes::ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void FrameTimes::Add(double seconds) {
  // In this argument order a NaN also becomes 0, so the bin index below stays valid.
  seconds = std::max(0.0, seconds);
  worst_ = std::max(worst_, seconds);
  if (seconds > kRefreshSeconds) ++missed_;
  double b = seconds / kBinSeconds + 1e-6;  // 2.1 ms is bin 210, not 209.99
  size_t bin = b >= static_cast<double>(kBins - 1) ? kBins - 1 : static_cast<size_t>(b);
  ++bins_[bin];
  ++count_;
}

double FrameTimes::QuantileMs(double q) const {
  if (count_ == 0) return 0;
  // The smallest bin by which at least q of the frames are counted.
  int64_t need = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(std::clamp(q, 0.0, 1.0) * count_)));
  // With 3 frames and q = 0.5, need is ceil(1.5) = 2: the second shortest frame's bin. The minimum
  // of 1 stops q = 0 from matching an empty bin 0.
  int64_t seen = 0;
  for (size_t i = 0; i < kBins; ++i) {
    seen += bins_[i];
    if (seen >= need) return static_cast<double>(i) * kBinSeconds * 1000.0;
  }
  return static_cast<double>(kBins - 1) * kBinSeconds * 1000.0;
}

std::string FrameTimes::Summary() const {
  return fmt::format("Frame time: {} frames, median {:.2f} ms, p99 {:.2f} ms, worst {:.2f} ms, {} over 16.7 ms",
                     count_, QuantileMs(0.5), QuantileMs(0.99), WorstMs(), missed_);
}

}  // namespace eng
