// The asset window's refresh after a booking on a journal of 2,000 records (half open, half
// settled, every issue in the issue table with its price file): rows rebuilt, open positions
// revalued from the price files, totals, the main list relaid out and both lists repainted
// offscreen; against the engine's steps alone (rows, revaluation, totals) in the same run. The
// window's part should cost little next to the engine's: aim within 1.5 times.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/support/bench_folder.h"
#include "bench/support/price_folder.h"
#include "issuedata/engine/issue_table.h"
#include "journal/asset_wnd.h"
#include "journal/engine/deal_book.h"
#include "platform/afx/app_init.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/profile.h"
#include "platform/win/registry_store.h"
#include "settings/sys_env.h"

namespace {

constexpr int kRecords = CDealBook::kMaxRecords;

BrandId IssueAt(int i) { return BrandId{static_cast<WORD>(2000 + i), 0, 0}; }

struct Journal {
  BenchFolder scratch;  // declared first: removed after the window has saved its settings
  ApplicationProfile profile;  // the settings the window loads and saves, in the scratch folder
  // The windows are never closed: closing, the view saves its settings, which at exit would
  // convert texts after the thread's converters have gone.
  CWnd& frame = *new CWnd;
  CAssetWnd* view = nullptr;
  // Outside the market's hours: every open position is valued from its issue's price file.
  BenchPriceFolder prices{kRecords, IssueAt, BenchRandomWalk()};
};

Journal& TheJournal() {
  static Journal j;
  static const bool ready = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_journal";
    static char* argv[] = {name, nullptr};
    AfxInitLayer(argc, argv);
    SetRegistryFolder(j.scratch.path());
    j.profile.SetRegistryKey("PELTRAX", "bench");
    std::snprintf(g_szJournalFolder, sizeof g_szJournalFolder, "%sDealing/", j.scratch.c_str());
    std::snprintf(theIssueTable.PriceFolder, sizeof theIssueTable.PriceFolder, "%s", j.prices.root());
    for (int i = 0; i < kRecords; ++i) {
      AllocIssueSlot(static_cast<SHORT>(i));
      IssueEntryTable[i]->code = IssueAt(i).code;
    }
    theIssueTable.IssueCount = kRecords;
    j.frame.CreateEx(0, kAfxWndClass, "frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1024, 768}, nullptr, 0);
    j.view = new CAssetWnd(&j.frame, &j.profile);
    g_dealBook.AllocForm(0);
    CommissionForm& f = *g_dealBook.Form(0);
    f.id = 1;
    f.rows[0] = {0, 1000000, 1.0, 0};
    g_dealBook.formCount = 1;
    for (int i = 0; i < kRecords; ++i) {
      TradeRecord r{};
      r.code = static_cast<WORD>(2000 + i);
      std::strcpy(r.name, "ベンチ");
      r.shares = 100 + i;
      r.flags = TradeFlags::CashBuy | TradeFlags::CashSell | TradeFlags::Withheld |
                (i % 2 == 0 ? TradeFlags::Open : TradeFlags::Settled);
      r.buyDate = 20260105;
      r.buyPrice = 400 + i % 200;
      r.buyFormId = r.settleFormId = 1;
      r.settleDate = 20260210;
      r.settlePrice = 450 + i % 250;
      g_dealBook.RecomputeRecord(r);
      g_dealBook.StoreRecord(r, -1);
    }
    j.view->MoveWindow(0, 0, 1024, 768);
    g_dealBook.BuildRows();
    j.view->Refresh();
    PumpPendingMessages();
    return true;
  }();
  benchmark::DoNotOptimize(ready);
  return j;
}

void BM_RefreshAfterBooking(benchmark::State& state) {
  Journal& j = TheJournal();
  for (auto _ : state) {
    g_dealBook.BuildRows();
    j.view->Refresh();
  }
}
BENCHMARK(BM_RefreshAfterBooking)->Unit(benchmark::kMillisecond);

void BM_EngineStepsAlone(benchmark::State& state) {
  TheJournal();
  for (auto _ : state) {
    g_dealBook.BuildRows();
    g_dealBook.RevalueOpenPositions();
    g_dealBook.ComputeTotals();
  }
}
BENCHMARK(BM_EngineStepsAlone)->Unit(benchmark::kMillisecond);

}  // namespace
