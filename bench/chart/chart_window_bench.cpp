// 100 issues in a row, each opened in a chart window offscreen (read, computed, laid out and
// drawn) and closed again, against the same issues' price files read and their indicator blocks
// computed alone. Both run in the same process on the same files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <memory>

#include "app/engine/calc_period.h"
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

void BM_ReadAndComputeIssues(benchmark::State& state) {
  BenchPriceFolder& folder = Issues();
  auto series = std::make_unique<KChartSeries>();
  auto block = std::make_unique<CKChartIndicators>();
  PriceBlock ring{};
  for (auto _ : state) {
    for (int i = 0; i < kIssues; ++i) {
      PBS_ReadBrandDataSel(folder.root(), IssueAt(i), &ring, kDailyRingFirst);
      FillSeriesFromBlock(*series, ring, 1, 1.0f);
      AdjustSeriesForRights(*series, 1.0f);
      block->SetPeriods(g_calcPeriodDay);
      block->CalcAll(0, *series);
    }
    benchmark::DoNotOptimize(block->kagi.flags[189]);
  }
  state.SetItemsProcessed(state.iterations() * kIssues);
}
BENCHMARK(BM_ReadAndComputeIssues)->Unit(benchmark::kMillisecond);

void BM_OpenDrawAndCloseChartWindows(benchmark::State& state) {
  Issues();
  for (auto _ : state) {
    for (int i = 0; i < kIssues; ++i) {
      if (g_chartWindowList.OpenChart(static_cast<WORD>(i)) != kChartOpened) state.SkipWithError("not opened");
      g_chartWindowList.frames[0]->m_pView->UpdateWindow();
      g_chartWindowList.CloseAll();
    }
  }
  PumpPendingMessages();
  state.SetItemsProcessed(state.iterations() * kIssues);
}
BENCHMARK(BM_OpenDrawAndCloseChartWindows)->Unit(benchmark::kMillisecond);

}  // namespace
