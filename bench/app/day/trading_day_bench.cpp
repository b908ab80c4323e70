// The trading day of both real programs, as the test runs it, on the optimised build: the resident
// memory of the main program and of the companion at 09:30 and at 17:00, after the day's quotes
// and the after-close import. Neither should grow by more than 5 %. Runs on the X display in
// TESVANE_X_DISPLAY; the day takes about a minute and a quarter.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tests/support/day/trading_day.h"
#include "tests/support/scratch_folder.h"

namespace {

double Growth(long before, long after) { return before > 0 ? 100.0 * (after - before) / before : 0; }

void BM_TradingDayMemory(benchmark::State& state) {
  for (auto _ : state) {
    if (XDisplayName().empty()) {
      state.SkipWithError("no X display (TESVANE_X_DISPLAY)");
      return;
    }
    ScratchFolder scratch;
    TradingDay day(TESVANE_BIN_DIR, scratch.path() + "/");
    std::string why;
    XInput x;
    if (!day.Prepare(why) || !x.Ready()) {
      state.SkipWithError(why.empty() ? "no X input" : why.c_str());
      return;
    }
    const TradingDayRecord r = day.Run(x, 240000);
    if (r.ranOutOfTime || !r.endedEarly.empty() || r.importMinute == 0) {
      state.SkipWithError("the day did not run to its import");
      return;
    }
    state.counters["program_KiB_0930"] = static_cast<double>(r.programKiB0930);
    state.counters["program_KiB_1700"] = static_cast<double>(r.programKiB1700);
    state.counters["program_growth_pct"] = Growth(r.programKiB0930, r.programKiB1700);
    state.counters["companion_KiB_0930"] = static_cast<double>(r.companionKiB0930);
    state.counters["companion_KiB_1700"] = static_cast<double>(r.companionKiB1700);
    state.counters["companion_growth_pct"] = Growth(r.companionKiB0930, r.companionKiB1700);
  }
}
BENCHMARK(BM_TradingDayMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
