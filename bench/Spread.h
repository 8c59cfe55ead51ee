#pragma once
// Per-sample spread of a benchmark's timed loop, reported as counters next to Google Benchmark's
// own figures: median_<unit> and p99_<unit> (and max_<unit> when asked), in the samples' unit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

inline void ReportSpread(benchmark::State& state, std::vector<double>& samples, const std::string& unit,
                         bool withMax = false) {
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  state.counters["median_" + unit] = samples[samples.size() / 2];
  state.counters["p99_" + unit] = samples[samples.size() * 99 / 100];
  if (withMax) state.counters["max_" + unit] = samples.back();
}
