// Continuous printing: the charts of several issues, one page each, through one chart frame of
// empty size that shows them in turn with the print settings' own choice of items, and goes again.
#include <algorithm>

#include "chart/chart_frm.h"
#include "chart/chart_view.h"
#include "chart/chart_window_list.h"
#include "chart/engine/chart_settings.h"

DWORD CKChartFrm::PrintChart(const WORD* issueIndexes, SHORT count) {
  if (m_pView != nullptr) m_pView->PrintContinuous(issueIndexes, count);
  return 1;
}

void CChartWindowList::PrintCharts(SHORT count) {
  if (count <= 0 || printBusy != 0) return;
  count = std::min<SHORT>(count, kChartPrintIssues);
  auto* frame = new CKChartFrm;
  if (frame->GetSafeHwnd() == 0) {
    delete frame;  // its window was never made, so nothing deletes it but us
    return;
  }
  frame->m_printMode = 1;
  printCounter = 1;
  frame->Attach(&printBusy, &printCounter);
  printFrame = frame;
  // The print settings choose the items too; the list's settings are not needed.
  GiveSettings(frame, g_chartPrintSettings);
  if (frame->ShowIssue(static_cast<SHORT>(printIssues[0])) == 1) {
    printBusy = 1;
    frame->PrintChart(printIssues, count);
  }
  // The frame is gone when its close returns; its destructor has cleared printBusy.
  frame->SendMessage(WM_CLOSE);
  printFrame = nullptr;
}
