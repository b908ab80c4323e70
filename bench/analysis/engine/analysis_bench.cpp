// The analysis calculation pass over 4,000 issues' daily price files with the default periods,
// timed in turns with reading the same files alone, and with reading them and computing the
// chart's indicator block, on the disk and in memory; then a search and a ranking over the result.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/engine/bda_mgr.h"
#include "bench/support/bench_folder.h"
#include "bench/support/paired_ratio.h"
#include "chart/engine/chart_indicators.h"
#include "chart/engine/chart_kenri_hosei.h"
#include "chart/engine/price_series_fill.h"
#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/pricebase.h"
#include "platform/win/calendar.h"

namespace {

constexpr int kIssues = 4000;
constexpr int kBars = 190;

// Consecutive calendar days from 2025-01-01 as YYYYMMDD.
LONG DayAfter(int n) { return DateOfDayNumber(DayNumberOf(2025, 1, 1) + n); }

// 4,000 issues with 190 daily bars each (a deterministic random walk) in a price root on the disk
// and one in memory, the issue table and the display list over them, and the program's default
// periods.
struct Market {
  BenchFolder disk{BenchPlace::Disk}, ram{BenchPlace::Ram};
  LONG lastDay = DayAfter(kBars - 1);

  Market() {
    std::uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int>((seed >> 16) & 0x7FFF);
    };
    for (int k = 0; k < kIssues; ++k) {
      const int index = theIssueTable.AddIssueSlot();
      IssueEntry* issue = IssueEntryTable[index];
      issue->code = static_cast<WORD>(1300 + k);
      std::snprintf(issue->name, sizeof issue->name, "銘柄%d", k);
      CurrentGroupList[index]->issueIndex = static_cast<WORD>(index);
      PriceBlock block{};
      int close = 500 + next() % 2000;
      for (int i = 0; i < kBars; ++i) {
        const int open = close;
        close = std::max(1, close + next() % 41 - 20);
        block.records[i] = {DayAfter(i), open, std::max(open, close) + next() % 10,
                            std::max(1, std::min(open, close) - next() % 10), close,
                            static_cast<float>(1000 + next() * 10), 1.0f};
      }
      block.count = kBars;
      const BrandId id{issue->code, 0, 0};
      for (const BenchFolder* root : {&disk, &ram}) {
        PriceFileControl control{};
        PBS_CreateEnptyFile(root->c_str(), id);
        PBS_WriteBrandDataSel(root->c_str(), id, &block, 1);
        PBS_ReadBrandPoint(root->c_str(), id, &control);
        control.dayFirst = 1;
        control.dayLast = kBars;
        PBS_WriteBrandPoint(root->c_str(), id, &control);
      }
    }
    theIssueTable.CodedIssueCount = theIssueTable.IssueCount;
    theIssueTable.CurrentGroupCount = theIssueTable.IssueCount;
    Use(BenchPlace::Ram);
    CCalcPeriodSet{}.SetDefaults(&g_calcPeriodDay, 0);
    ChartKenriHosei = 1;
  }

  // The price root of the place, which the issue table then names.
  const char* Use(BenchPlace place) {
    const char* root = place == BenchPlace::Disk ? disk.c_str() : ram.c_str();
    std::snprintf(theIssueTable.PriceFolder, sizeof theIssueTable.PriceFolder, "%s", root);
    return root;
  }

  static void RestoreDisplayList() {
    for (int k = 0; k < kIssues; ++k) CurrentGroupList[k]->issueIndex = static_cast<WORD>(k);
    theIssueTable.CurrentGroupCount = kIssues;
    theIssueTable.CurrentGroupPos = 0;
  }
};

Market& TheMarket() {
  static Market market;
  return market;
}

// Every file read and the whole indicator block computed.
void ReadFilesAndIndicatorBlock(const char* root) {
  static PriceBlock block;
  static KChartSeries series;
  static CKChartIndicators indicators;
  indicators.SetPeriods(g_calcPeriodDay);
  for (int k = 0; k < kIssues; ++k) {
    PBS_ReadBrandDataSel(root, BrandId{static_cast<WORD>(1300 + k), 0, 0}, &block, 1);
    series.count = static_cast<std::int16_t>(block.count);
    CopyBarsAsStored(block, 0, block.count, series);
    AdjustSeriesForRights(series, 1.0f);
    indicators.CalcAll(0, series);
    benchmark::DoNotOptimize(indicators.rsi.value[series.count - 1]);
  }
}

// Every price file read as the pass reads it, nothing computed.
void PriceFileReadsAlone(const char* root) {
  static PriceBlock block;
  for (int k = 0; k < kIssues; ++k) {
    PBS_ReadBrandDataSel(root, BrandId{static_cast<WORD>(1300 + k), 0, 0}, &block, 1);
    benchmark::DoNotOptimize(block.records[block.count - 1].close);
  }
}

// The pass timed in turns with a baseline over the same price root.
void PassOver(benchmark::State& state, BenchPlace place, void (*baseline)(const char*)) {
  Market& market = TheMarket();
  const char* root = market.Use(place);
  CBDAMgr mgr(0, kIssues, -1);
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(
                           10,
                           [&] {
                             mgr.mStartBDAnalyze(0, static_cast<DWORD>(market.lastDay));
                             benchmark::DoNotOptimize(mgr.AnalyzeIssues());
                           },
                           [&] { baseline(root); }));
  }
}

void BM_CalculationPassOverReadsAndIndicatorBlock(benchmark::State& state, BenchPlace place) {
  PassOver(state, place, ReadFilesAndIndicatorBlock);
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_CalculationPassOverReadsAndIndicatorBlock, ->Iterations(1)->Unit(benchmark::kMillisecond));

void BM_CalculationPassOverPriceFileReads(benchmark::State& state, BenchPlace place) {
  PassOver(state, place, PriceFileReadsAlone);
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_CalculationPassOverPriceFileReads, ->Iterations(1)->Unit(benchmark::kMillisecond));

void BM_SearchAndRanking(benchmark::State& state) {
  Market& market = TheMarket();
  CBDAMgr mgr(0, kIssues, -1);
  mgr.mStartBDAnalyze(0, static_cast<DWORD>(market.lastDay));
  mgr.AnalyzeIssues();
  BDAListItems table;
  table.SetDefault();
  BDACondition condition;
  condition.Init();
  condition.SetItem(3, 5.0, -5.0);
  condition.SetItem(14, 90.0, 20.0);
  for (auto _ : state) {
    Market::RestoreDisplayList();
    benchmark::DoNotOptimize(mgr.data->Search(&condition, &table, 1));
    mgr.data->SortRows(14, 1, 0);
  }
  state.counters["kept"] = theIssueTable.CurrentGroupCount;
}
BENCHMARK(BM_SearchAndRanking)->Unit(benchmark::kMillisecond);

void BM_RankingAll(benchmark::State& state) {
  Market& market = TheMarket();
  CBDAMgr mgr(0, kIssues, -1);
  mgr.mStartBDAnalyze(0, static_cast<DWORD>(market.lastDay));
  mgr.AnalyzeIssues();
  for (auto _ : state) {
    Market::RestoreDisplayList();
    mgr.data->SortRows(3, 0, 0);
  }
}
BENCHMARK(BM_RankingAll)->Unit(benchmark::kMillisecond);

}  // namespace
