// The stock board's partial repaints against a full repaint of the same 200 visible cells (size 0,
// 20 columns by 10 rows over 400 issues): a quote batch that changed 10 % of the visible cells
// (aim under 0.2 times the full repaint) and a scroll by one row, which moves the picture and
// paints the uncovered row (aim under 0.3 times).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "issuedata/engine/issue_table.h"
#include "platform/afx/app_init.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/scroll_bar.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/text.h"
#include "realtime/engine/board_layout.h"
#include "realtime/verar_eduvi_wnd.h"

namespace {

constexpr int kIssues = 400;

// The windows are never closed: at exit the layer's statics, made after them, have gone first.
struct Board {
  CWnd& frame = *new CWnd;
  CVerarEduviWnd* view = nullptr;
};

// The layer, the quoted issues as the current group, and the board laid out and painted once.
Board& TheBoard() {
  static Board b;
  static const bool ready = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_realtime_board";
    static char* argv[] = {name, nullptr};
    AfxInitLayer(argc, argv);
    for (int i = 0; i < kIssues; ++i) {
      AllocIssueSlot(static_cast<SHORT>(i));
      IssueEntry& e = *IssueEntryTable[i];
      e.code = static_cast<WORD>(1300 + i);
      e.flags = static_cast<BYTE>(i % 6);
      CopyToZeroField(e.name, "東洋自動車");
      e.status = ISSUE_HAS_QUOTE;
      e.open = 1000 + i;
      e.high = 1050 + i;
      e.low = 990 + i;
      e.current = 1020 + i;
      e.pctClose = static_cast<SHORT>(i % 40 - 20);
      e.changeClose = i % 40 - 20;
      e.hasTime = 1;
      e.quoteTime = 10 << 8 | 30;
      *CurrentGroupList[i] = GroupListEntry{static_cast<WORD>(i), 0};
    }
    theIssueTable.IssueCount = kIssues;
    theIssueTable.CurrentGroupCount = kIssues;
    theIssueTable.CurrentGroupPos = 0;
    g_boardLayout.cellSize = 0;
    const CRect view(0, 0, 20 * 54 + 16 + 16, 10 * 108);
    b.frame.CreateEx(0, kAfxWndClass, "frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1200, 1100}, nullptr, 0);
    b.view = new CVerarEduviWnd(&b.frame);
    const CSize used = b.view->Layout(view);
    b.view->MoveWindow(0, 0, used.cx, used.cy);
    b.view->Invalidate(FALSE);
    b.view->UpdateWindow();
    return b.view->Grid().cellsPerPage == 200;
  }();
  if (!ready) abort();
  return b;
}

void BM_FullRepaint(benchmark::State& state) {
  Board& b = TheBoard();
  for (auto _ : state) {
    b.view->Invalidate(FALSE);
    b.view->UpdateWindow();
  }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

// Every tenth visible cell changed by the batch.
void BM_QuoteBatchOfTenPercent(benchmark::State& state) {
  Board& b = TheBoard();
  const LONG first = b.view->Grid().first;
  UpdatedIssueList batch{};
  for (LONG p = first; p < first + 200; p += 10) batch.issue[batch.count++] = CurrentGroupList[p]->issueIndex;
  for (auto _ : state) {
    for (LONG p = first; p < first + 200; p += 10) IssueEntryTable[p]->status |= ISSUE_CHANGED;
    b.view->RedrawChanged(batch);
  }
}
BENCHMARK(BM_QuoteBatchOfTenPercent)->Unit(benchmark::kMicrosecond);

// One row down, then one row back up: each iteration is one scroll.
void BM_OneRowScroll(benchmark::State& state) {
  Board& b = TheBoard();
  bool down = true;
  for (auto _ : state) {
    b.view->SendMessage(WM_VSCROLL, down ? SB_LINEDOWN : SB_LINEUP, 0);
    down = !down;
  }
}
BENCHMARK(BM_OneRowScroll)->Unit(benchmark::kMicrosecond);

}  // namespace
