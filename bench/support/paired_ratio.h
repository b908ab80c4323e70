// Two sides of a comparison timed in turns within one run: each pair times the measured side and
// its baseline one after the other, so the machine's load of the moment weighs on both alike, and
// the pairs take the sides in alternate order, so neither always meets the caches the other left; the aim is read from
// the per-pair ratios (measured over baseline), their least and their median. A prepare step (files
// laid down again for a job that consumes them) runs untimed before each side. Beside the real
// time, the thread's own processor time (user and system) of each side gives a second ratio that
// other programs taking the processor away do not sway; waits on the disk are in the first only.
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
  double cpuMedian = 0;        // the median ratio of the processor times
};

template <class Measured, class Baseline, class Prepare = void (*)()>
PairedRatio MeasurePairs(int pairs, Measured measured, Baseline baseline, Prepare prepare = [] {}) {
  // <chrono> is out of reach of CP932 sources: the clocks straight.
  auto now = [](clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  struct Times {
    double real, cpu;
  };
  auto seconds = [&now, &prepare](auto&& work) {
    prepare();
    const double start = now(CLOCK_MONOTONIC), startCpu = now(CLOCK_THREAD_CPUTIME_ID);
    work();
    return Times{now(CLOCK_MONOTONIC) - start, now(CLOCK_THREAD_CPUTIME_ID) - startCpu};
  };
  struct Pair {
    double ratio, measured, baseline;
  };
  std::vector<Pair> all;
  std::vector<double> cpu;
  for (int i = 0; i < pairs; ++i) {
    Times m, b;
    if (i % 2 == 0) {
      m = seconds(measured);
      b = seconds(baseline);
    } else {
      b = seconds(baseline);
      m = seconds(measured);
    }
    all.push_back(Pair{m.real / b.real, m.real, b.real});
    cpu.push_back(m.cpu / b.cpu);
  }
  std::sort(all.begin(), all.end(), [](const Pair& a, const Pair& b) { return a.ratio < b.ratio; });
  std::sort(cpu.begin(), cpu.end());
  const Pair& mid = all[all.size() / 2];
  return PairedRatio{all.front().ratio, mid.ratio, mid.measured, mid.baseline, cpu[cpu.size() / 2]};
}

// The ratios as the benchmark's counters.
inline void ReportPairs(benchmark::State& state, const PairedRatio& r) {
  state.counters["ratio_min"] = r.min;
  state.counters["ratio_median"] = r.median;
  state.counters["measured_ms"] = r.measuredSeconds * 1e3;
  state.counters["baseline_ms"] = r.baselineSeconds * 1e3;
  state.counters["cpu_ratio_median"] = r.cpuMedian;
}
