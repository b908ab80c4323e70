// The frame's load (tests/app/frame_load.h) for a whole trading day of the virtual clock: 09:00 to
// 15:00, a block of 4,000 issues every second (TESVANE_LOAD_MINUTES runs that many minutes from
// 09:00). Its counters: the longest 10 ms tick of the first block and of the rest, the 99th
// percentile of the rest, the rest's times on the processor (median, 99.9th percentile, longest,
// and the ticks over 10 ms), the real time of the longest second, and the blocks not applied whole
// before the next one came (the aim: none, and no tick over 10 ms on the processor); and the
// process's resident size when the load starts, when it ends and at its peak.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/app/frame_layer.h"
#include "bench/support/bench_folder.h"
#include "issuedata/engine/issue_table.h"
#include "realtime/reception_state.h"
#include "resources/panel_pictures.h"
#include "tests/app/frame_load.h"
#include "tests/app/frame_profile.h"

namespace {

constexpr int kTradingDayMinutes = 6 * 60;

// The process's resident size in KiB, now ("VmRSS") or at its peak ("VmHWM").
double ResidentKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size()));
  }
  return 0;
}

// The info panel's picture files are looked for beside the program, and a copy of the benchmark
// without them would show a box for each (and time those) instead of the load: the first one
// missing, or an empty text.
std::string MissingPanelPicture() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  for (const PanelPictureFile& file : PanelPictureFiles()) {
    if (!std::filesystem::is_regular_file(folder / file.name, error)) return (folder / file.name).string();
  }
  return {};
}

// Boxes take the answers the run queues; one it did not expect is counted and printed.
int g_unexpectedBoxes = 0;

void BM_FrameLoadTradingDay(benchmark::State& state) {
  if (const std::string missing = MissingPanelPicture(); !missing.empty()) {
    state.SkipWithError(("the info panel's pictures are not beside the program (no " + missing +
                         "): copy the build's bench folder's .bmp files with it").c_str());
    return;
  }
  StartFrameLayer();
  testhooks::SetFailureReporter([](const std::string& message) {
    ++g_unexpectedBoxes;
    std::fprintf(stderr, "%s\n", message.c_str());
  });
  for (auto _ : state) {
    VirtualClock clock;
    FrameProfile profile;
    profile.Prepare();
    profile.PutMarket0Dictionary(LoadCodes());
    clock.SetLocal(2026, 12, 14, 9, 0, 0);
    auto* frame = new TimedFrame;
    if (!profile.CreateFrame(frame) || theIssueTable.IssueCount < kLoadIssues) {
      state.SkipWithError("the frame did not open with the load's issues");
      break;
    }
    testhooks::Reset();
    g_bReceiving = 1;
    state.counters["resident_start_KiB"] = ResidentKiB("VmRSS:");
    const LoadOutcome outcome = RunFrameLoad(*frame, clock, 60 * LoadMinutes(kTradingDayMinutes));
    state.counters["resident_end_KiB"] = ResidentKiB("VmRSS:");
    state.counters["resident_peak_KiB"] = ResidentKiB("VmHWM:");
    const TickFigures figures = FigureTicks(frame->ticks);
    std::fprintf(stderr, "%s\n", DescribeLoad(outcome, figures).c_str());
    state.counters["first_block_ms"] = figures.firstMs;
    state.counters["longest_ms"] = figures.laterMs;
    state.counters["longest_its_cpu_ms"] = figures.laterCpuMs;
    state.counters["p99_ms"] = figures.p99Ms;
    state.counters["cpu_median_ms"] = figures.cpuMedianMs;
    state.counters["cpu_p999_ms"] = figures.cpuP999Ms;
    state.counters["longest_cpu_ms"] = figures.longestCpuMs;
    state.counters["cpu_over_10ms"] = figures.cpuOver10Ms;
    state.counters["longest_second_ms"] = outcome.longestSecondMs;
    state.counters["not_whole"] = outcome.notWhole;
    g_bReceiving = 0;
    profile.Release();
  }
  if (g_unexpectedBoxes > 0) state.SkipWithError("a box came that the run did not answer");
}
BENCHMARK(BM_FrameLoadTradingDay)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
