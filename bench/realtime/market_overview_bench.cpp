// The market overview's timer redraw over 4,000 quoted issues (the fifteen universes recounted
// from the live entries and drawn), against the same fifteen charts drawn from counts given
// beforehand, on the same window. The recount should cost little next to the drawing: aim within
// 1.5 times. Argument 0 draws bars, 1 pies.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>

#include "issuedata/engine/issue_table.h"
#include "platform/afx/app_init.h"
#include "platform/afx/dc.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "realtime/market_overview_wnd.h"
#include "settings/sys_env.h"

namespace {

using namespace SysEnv::MarketConditions;

constexpr int kIssues = 4000;

struct Overview {
  CWnd frame;
  // Declared after the frame it is constructed with, so it is destroyed first, while the frame
  // still exists.
  std::unique_ptr<CMarketOverviewWnd> view;
  // Filled once during setup; the baseline draws from these and never recounts.
  MarketCounts counts[kMarketUniverseCount] = {};
};

// The layer, the issues over every market and band, and the overview painted once.
Overview& TheOverview() {
  static Overview o;
  // The static initializer runs the setup on the first call only, so both benchmarks share one
  // window and one issue table.
  static const bool ready = [] {
    // The final 0 keeps a platform already set in the environment; this must come before the layer
    // starts.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    // Static, like argc and argv, so the strings handed to the layer outlive this lambda.
    static char name[] = "bench_realtime";
    static char* argv[] = {name, nullptr};
    AfxInitLayer(argc, argv);
    static constexpr BYTE kMarkets[] = {0, 1, 2, 3, 5};
    for (int i = 0; i < kIssues; ++i) {
      AllocIssueSlot(static_cast<SHORT>(i));
      IssueEntry& e = *IssueEntryTable[i];
      e.code = static_cast<WORD>(1300 + i * 2);
      e.flags = kMarkets[i % 5];
      e.status = ISSUE_HAS_QUOTE;
      // Cycles through -3 to 3. Seven shares no factor with the five markets, so every market gets
      // every value: issue 8 is in market 3 with 8 % 7 - 3 = -2.
      e.pctClose = static_cast<SHORT>(i % 7 - 3);
      // Runs from 3 down to -1 in step with the market: market 0 always has 3, market 5 always -1.
      e.pctOpen = static_cast<SHORT>(3 - i % 5);
      e.marks[MARK_STATE] = i % 11 == 0 ? 3 : 0;
    }
    theIssueTable.CodedIssueCount = kIssues;
    MktUpColor = 0x0000FF;
    MktDownColor = 0xFFFF00;
    MktSameColor = 0xFF00FF;
    MktIdleColor = 0xFFFFFF;
    MktUpdateTime = 30;
    o.frame.CreateEx(0, kAfxWndClass, "frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1024, 768}, nullptr, 0);
    o.view = std::make_unique<CMarketOverviewWnd>(&o.frame);
    o.view->MoveWindow(0, 0, 1024, 768);
    o.view->UpdateWindow();
    for (int u = 0; u < kMarketUniverseCount; ++u)
      o.view->CountUniverse(kMarketUniverseKeys[u], &o.counts[u], MktViewFlag);
    return true;
  }();
  benchmark::DoNotOptimize(ready);
  return o;
}

void SetChartKind(const benchmark::State& state) {
  // The list bit stays set for both arguments, and only the pie bit varies.
  MktViewFlag = static_cast<BYTE>(MarketView::List | (state.range(0) != 0 ? MarketView::Pie : 0));
}

void BM_TimerRedraw(benchmark::State& state) {
  Overview& o = TheOverview();
  SetChartKind(state);
  // SendMessage returns only after the handler has run, so its work falls within the timed
  // iteration.
  for (auto _ : state) o.view->SendMessage(WM_TIMER, kMarketTimer);
}
BENCHMARK(BM_TimerRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ChartsFromGivenCounts(benchmark::State& state) {
  Overview& o = TheOverview();
  SetChartKind(state);
  // Read after TheOverview(), which sets these colours; the order must match that of the values
  // below.
  const COLORREF colors[4] = {MktUpColor, MktDownColor, MktSameColor, MktIdleColor};
  CMarketChartWnd chart;
  for (auto _ : state) {
    CClientDC dc(o.view.get());
    for (int u = 0; u < kMarketUniverseCount; ++u) {
      // The overview's own cells, so both sides draw at the same sizes.
      const RECT& r = o.view->Universe(u).cell;
      const MarketCounts& c = o.counts[u];
      const SHORT values[4] = {static_cast<SHORT>(c.up), static_cast<SHORT>(c.down), static_cast<SHORT>(c.same),
                               static_cast<SHORT>(c.idle)};
      chart.SetTarget(r.left, r.top, r.right, r.bottom, &dc);
      chart.SetStyle(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_MENUTEXT), 2, MarketUniverseLabel(kMarketUniverseKeys[u]),
                     1, "", 0, 1, 0);
      chart.SetSlices(4, values, colors);
      chart.Draw(state.range(0) != 0 ? 1 : 0);
    }
  }
}
BENCHMARK(BM_ChartsFromGivenCounts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
