// Two sides of a comparison timed in turns within one run: each pair times the measured side and
// then its baseline, so the machine's load of the moment weighs on both alike; the aim is read from
// the per-pair ratios (measured over baseline), their least and their median.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <vector>

struct PairedRatio {
  double min = 0;
  double median = 0;
  double measuredSeconds = 0;  // the median pair's measured side
  double baselineSeconds = 0;  // and its baseline
};

template <class Measured, class Baseline>
PairedRatio MeasurePairs(int pairs, Measured measured, Baseline baseline) {
  // <chrono> is out of reach of CP932 sources: the monotonic clock straight.
  auto now = [] {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  auto seconds = [&now](auto&& work) {
    const double start = now();
    work();
    return now() - start;
  };
  struct Pair {
    double ratio, measured, baseline;
  };
  std::vector<Pair> all;
  for (int i = 0; i < pairs; ++i) {
    const double m = seconds(measured);
    const double b = seconds(baseline);
    all.push_back(Pair{m / b, m, b});
  }
  std::sort(all.begin(), all.end(), [](const Pair& a, const Pair& b) { return a.ratio < b.ratio; });
  const Pair& mid = all[all.size() / 2];
  return PairedRatio{all.front().ratio, mid.ratio, mid.measured, mid.baseline};
}

// The ratios as the benchmark's counters.
inline void ReportPairs(benchmark::State& state, const PairedRatio& r) {
  state.counters["ratio_min"] = r.min;
  state.counters["ratio_median"] = r.median;
  state.counters["measured_ms"] = r.measuredSeconds * 1e3;
  state.counters["baseline_ms"] = r.baselineSeconds * 1e3;
}
