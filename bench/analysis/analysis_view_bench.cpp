// A query run over 4,000 issues (calculation, search, high and low, ranking) with the analysis
// view's list set up and repainted in full offscreen, against the same run's engine passes alone.
// Both run in the same process on the same files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>

#include "analysis/bda_frame_wnd.h"
#include "analysis/engine/bda_mgr.h"
#include "analysis/engine/bda_options.h"
#include "bench/support/price_folder.h"
#include "issuedata/engine/issue_table.h"
#include "platform/afx/app_init.h"
#include "platform/afx/resources.h"
#include "platform/afx/wnd_class.h"
#include "resources/analysis_view_resources.h"
#include "settings/calc_period.h"

namespace {

constexpr int kIssues = 4000;
constexpr DWORD kLastDay = 20231010;  // the random walk's last bar

BrandId IssueAt(int i) { return BrandId{static_cast<WORD>(3000 + i), 0, 0}; }

// The price folder, the issue table over it, the default periods, options and query.
void Prepare() {
  static BenchPriceFolder folder(kIssues, IssueAt, BenchRandomWalk());
  static const bool ready = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_analysis";
    static char* argv[] = {name, nullptr};
    AfxInitLayer(argc, argv);
    AfxAddResourceSet(AnalysisViewResources());
    std::snprintf(theIssueTable.PriceFolder, sizeof theIssueTable.PriceFolder, "%s", folder.root());
    for (int i = 0; i < kIssues; ++i) {
      const int index = theIssueTable.AddIssueSlot();
      IssueEntryTable[index]->code = IssueAt(i).code;
      std::snprintf(IssueEntryTable[index]->name, sizeof IssueEntryTable[index]->name, "銘柄%d", i);
    }
    theIssueTable.CodedIssueCount = kIssues;
    CCalcPeriodSet().SetDefaults(&g_calcPeriodDay, kCalcPeriodDay);
    g_BDAOptions = DefaultBDAOptions();
    g_BDAQuery.Reset();
    g_BDAQuery.search[0].SetItem(14, 100.0, 0.0);
    g_BDAQuery.rankItem = 14;
    g_BDAQuery.rankOrder = 1;
    return true;
  }();
  benchmark::DoNotOptimize(ready);
}

// One query run: the calculation, then the search, high-and-low and ranking steps, which also set
// up and repaint the pane when there is one.
void RunQuery(CBDAMgr& mgr) {
  for (int k = 0; k < kIssues; ++k) CurrentGroupList[k]->issueIndex = static_cast<WORD>(k);
  theIssueTable.CurrentGroupCount = kIssues;
  theIssueTable.CurrentGroupPos = 0;
  mgr.mStartBDAnalyze(0, kLastDay);
  benchmark::DoNotOptimize(mgr.AnalyzeIssues());
  mgr.RunQuery(2 | 4 | 8, 0, kLastDay, 0);
}

void BM_QueryEnginePasses(benchmark::State& state) {
  Prepare();
  CBDAMgr mgr(0, kIssues, -1);
  for (auto _ : state) RunQuery(mgr);
  state.counters["listed"] = theIssueTable.CurrentGroupCount;
}
BENCHMARK(BM_QueryEnginePasses)->Unit(benchmark::kMillisecond);

void BM_QueryRunWithFullListRepaint(benchmark::State& state) {
  Prepare();
  CWnd host;
  host.Create(kAfxWndClass, nullptr, WS_POPUP | WS_VISIBLE, CRect(0, 0, 1280, 1024), nullptr, 0);
  CBDAMgr mgr(host.GetSafeHwnd(), kIssues, -1);
  auto* pane = new CBDAFrameWnd(mgr.data, mgr.query, &host);
  mgr.pane = pane;
  mgr.MoveWindow(CRect(0, 0, 1280, 1024), TRUE);
  for (auto _ : state) {
    RunQuery(mgr);
    // Every visible cell painted again, not only what the passes invalidated.
    pane->m_pList->Invalidate(TRUE);
    pane->m_pList->UpdateWindow();
  }
  state.counters["listed"] = theIssueTable.CurrentGroupCount;
  mgr.Destroy();
}
BENCHMARK(BM_QueryRunWithFullListRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
