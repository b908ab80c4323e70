// The maintenance list after an edit: 9,999 records sorted again and their lines listed in the
// dialog's list box until the list's view knows of them all, against the same edit, the same sort
// and formatting the same lines: what the list box adds.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>

#include "bench/support/paired_ratio.h"
#include "issuedata/brand_maint_dlg.h"
#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/issue_table.h"
#include "platform/afx/app_init.h"
#include "platform/afx/list_controls.h"
#include "platform/afx/resources.h"
#include "resources/brand_maint_resources.h"

namespace {

constexpr int kRecords = 9999;

// The engine over 9,999 issues of the five markets, published as a run publishes it.
CBrandMaint& Engine() {
  static CBrandMaint* maint = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_issuedata";
    static char* argv[] = {name, nullptr};
    AfxInitLayer(argc, argv);
    AfxAddResourceSet(BrandMaintResources());
    theIssueTable.ManagedMarkets = 0x2F;
    auto* engine = new CBrandMaint(0);
    static constexpr BYTE kMarkets[5] = {0, 1, 2, 3, 5};
    for (int i = 0; i < kRecords; ++i) {
      BrandEditRecord& r = *engine->records[engine->NewRecord()];
      r.code = static_cast<WORD>(1000 + i % 9000);
      r.flags = static_cast<BYTE>(kMarkets[i / 2000] | 0x08 | (i % 7 == 0 ? 0x10 : 0));
      std::snprintf(r.name, sizeof r.name, "%s", i % 2 ? "東洋機械工業" : "日本化学");
      std::snprintf(r.reading, sizeof r.reading, "%s", "ﾄｰﾖｰｷｶｲ");
    }
    g_pBrandMaint = engine;
    return engine;
  }();
  return *maint;
}

// An edit moves one record to another market, so the sort has work to do.
void EditOneRecord(CBrandMaint& maint, int round) {
  BrandEditRecord& r = *maint.records[round % kRecords];
  r.flags ^= 0x01;
}

// An edit, the sort and the refill; the selection asked for afterwards brings the view up to date
// with the rows, as the dialog's next step does.
void Refill(CBrandMaint& maint, CBrandMaintDlg& dlg, int round) {
  EditOneRecord(maint, round);
  maint.SortRecords();
  dlg.FillList();
  benchmark::DoNotOptimize(static_cast<CListBox*>(dlg.GetDlgItem(IDC_MAINT_LIST))->GetCurSel());
}

void FormatLines(CBrandMaint& maint) {
  char line[kMaintLineBytes];
  for (int i = 0; i < maint.recordCount; ++i) {
    FormatMaintLine(*maint.records[i], line);
    benchmark::DoNotOptimize(line);
  }
}

// The work any refill does: the edit, the sort it asks for and every line formatted.
void SortAndFormat(CBrandMaint& maint, int round) {
  EditOneRecord(maint, round);
  maint.SortRecords();
  FormatLines(maint);
}

void BM_RefillListAfterEdit(benchmark::State& state) {
  CBrandMaint& maint = Engine();
  CBrandMaintDlg dlg(nullptr);
  dlg.Create(IDD_BRAND_MAINT, nullptr);
  int round = 0;
  for (auto _ : state) Refill(maint, dlg, round++);
  dlg.DestroyWindow();
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_RefillListAfterEdit)->Unit(benchmark::kMillisecond);

void BM_FormatLinesAlone(benchmark::State& state) {
  CBrandMaint& maint = Engine();
  for (auto _ : state) FormatLines(maint);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_FormatLinesAlone)->Unit(benchmark::kMillisecond);

// The aim: the refill over the edit, the sort and the formatting, 40 pairs.
void BM_RefillOverSortAndFormatting(benchmark::State& state) {
  CBrandMaint& maint = Engine();
  CBrandMaintDlg dlg(nullptr);
  dlg.Create(IDD_BRAND_MAINT, nullptr);
  int round = 0;
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(40, [&] { Refill(maint, dlg, round++); }, [&] { SortAndFormat(maint, round++); }));
  }
  dlg.DestroyWindow();
}
BENCHMARK(BM_RefillOverSortAndFormatting)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
