// 100 issues in a row, each opened in a chart window offscreen (read, computed, laid out and
// drawn) and closed again, against the same issues' price files read and their indicator blocks
// computed alone, and against those reads and computations with a plain window created, shown,
// painted with a plain program's draw of a whole chart and closed each. Both sides run Qt's event loop after
// each close, as the program's loop would, so that closed windows are deleted as they go. All run
// in the same process on the same files. Then the resident memory of ten charts opened and closed
// three times.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "bench/chart/full_chart.h"
#include "bench/chart/plain_draw.h"
#include "bench/support/paired_ratio.h"
#include "bench/support/price_folder.h"
#include "chart/chart_frm.h"
#include "chart/chart_view.h"
#include "chart/chart_window_list.h"
#include "chart/engine/chart_indicators.h"
#include "chart/engine/chart_settings.h"
#include "chart/engine/price_series_fill.h"
#include "issuedata/engine/issue_table.h"
#include "platform/afx/app_init.h"
#include "platform/afx/message_pump.h"
#include "settings/calc_period.h"

namespace {

constexpr int kIssues = 100;

BrandId IssueAt(int i) { return BrandId{static_cast<WORD>(3000 + i), 0, 0}; }

// The price folder, the issue table's entries for it and the program's chart settings.
BenchPriceFolder& Issues() {
  static BenchPriceFolder folder(kIssues, IssueAt, BenchRandomWalk());
  static const bool ready = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_chart";
    static char* argv[] = {name, nullptr};
    AfxInitLayer(argc, argv);
    std::snprintf(theIssueTable.PriceFolder, sizeof theIssueTable.PriceFolder, "%s", folder.root());
    std::snprintf(theIssueTable.SystemFolder, sizeof theIssueTable.SystemFolder, "%s", folder.root());
    for (int i = 0; i < kIssues; ++i) {
      AllocIssueSlot(static_cast<SHORT>(i));
      IssueEntryTable[i]->code = IssueAt(i).code;
    }
    theIssueTable.IssueCount = kIssues;
    g_chartDispSettings = DefaultChartSettings(false);
    g_chartPrintSettings = DefaultChartSettings(true);
    CCalcPeriodSet().SetDefaults(&g_calcPeriodDay, kCalcPeriodDay);
    CCalcPeriodSet().SetDefaults(&g_calcPeriodWeek, kCalcPeriodWeek);
    CCalcPeriodSet().SetDefaults(&g_calcPeriodMonth, kCalcPeriodMonth);
    return true;
  }();
  benchmark::DoNotOptimize(ready);
  return folder;
}

// What opening the issues needs before anything is drawn: each price file read and its block
// computed; with a plain draw, each followed by a plain window painted with the plain program's
// draw of a whole chart.
class ReadAndCompute {
 public:
  void Run(PlainDrawing* plain) {
    for (int i = 0; i < kIssues; ++i) {
      PBS_ReadBrandDataSel(Issues().root(), IssueAt(i), &ring_, kDailyRingFirst);
      FillSeriesFromBlock(*series_, ring_, 1, 1.0f);
      AdjustSeriesForRights(*series_, 1.0f);
      block_->SetPeriods(g_calcPeriodDay);
      block_->CalcAll(0, *series_);
      if (plain == nullptr) continue;
      unpainted_ += OpenPaintAndClosePlainWindow(*plain) ? 0 : 1;
    }
    benchmark::DoNotOptimize(block_->kagi.flags[189]);
  }
  // How many plain windows closed without having been painted once.
  int Unpainted() const { return unpainted_; }

 private:
  int unpainted_ = 0;
  std::unique_ptr<KChartSeries> series_ = std::make_unique<KChartSeries>();
  std::unique_ptr<CKChartIndicators> block_ = std::make_unique<CKChartIndicators>();
  PriceBlock ring_{};
};

void OpenDrawAndClose(benchmark::State& state) {
  for (int i = 0; i < kIssues; ++i) {
    if (g_chartWindowList.OpenChart(static_cast<WORD>(i)) != kChartOpened) state.SkipWithError("not opened");
    g_chartWindowList.frames[0]->m_pView->UpdateWindow();
    g_chartWindowList.CloseAll();
    RunQtEventLoop();
  }
}

void BM_ReadAndComputeIssues(benchmark::State& state) {
  Issues();
  ReadAndCompute work;
  for (auto _ : state) work.Run(nullptr);
  state.SetItemsProcessed(state.iterations() * kIssues);
}
BENCHMARK(BM_ReadAndComputeIssues)->Unit(benchmark::kMillisecond);

void BM_OpenDrawAndCloseChartWindows(benchmark::State& state) {
  Issues();
  for (auto _ : state) OpenDrawAndClose(state);
  PumpPendingMessages();
  state.SetItemsProcessed(state.iterations() * kIssues);
}
BENCHMARK(BM_OpenDrawAndCloseChartWindows)->Unit(benchmark::kMillisecond);

// The aim: the 100 opens over the reads, computations, plain draws and plain windows of the same
// issues, 15 pairs.
void BM_OpensOverReadComputeAndPlainDraw(benchmark::State& state) {
  Issues();
  const std::unique_ptr<PlainDrawing> plain = RecordFullChart(Issues().root(), IssueAt(0));
  ReadAndCompute baseline;
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(15, [&] { OpenDrawAndClose(state); }, [&] { baseline.Run(plain.get()); }));
  }
  if (baseline.Unpainted() > 0) state.SkipWithError("a plain window closed unpainted");
  PumpPendingMessages();
}
BENCHMARK(BM_OpensOverReadComputeAndPlainDraw)->Iterations(1)->Unit(benchmark::kMillisecond);

// The process's resident size in KiB.
double ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
  }
  return 0;
}

// Ten charts open at once, then all closed and their windows gone, three times: the resident size
// with the ten open (the peak) and after each close. What the closed charts freed should be given
// back, so the sizes after the closes stay level.
void BM_TenChartsOpenedAndClosedThrice(benchmark::State& state) {
  Issues();
  for (auto _ : state) {
    double peak = 0;
    for (int round = 1; round <= 3; ++round) {
      for (int i = 0; i < kChartSlots; ++i) {
        if (g_chartWindowList.OpenChart(static_cast<WORD>(i * 7 + round)) != kChartOpened) state.SkipWithError("not opened");
        g_chartWindowList.frames[i]->m_pView->UpdateWindow();
      }
      PumpPendingMessages();
      peak = std::max(peak, ResidentKiB());
      g_chartWindowList.CloseAll();
      PumpPendingMessages();
      state.counters["closed_" + std::to_string(round) + "_KiB"] = ResidentKiB();
    }
    state.counters["open_peak_KiB"] = peak;
  }
}
BENCHMARK(BM_TenChartsOpenedAndClosedThrice)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
