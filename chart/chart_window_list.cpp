/*
 * Keeps up to ten chart frames in the parallel arrays frames and openFlags. OpenChart hands a new
 * frame the address of its slot's flag, and a flag of 1 marks the frame pointer as usable, so the
 * loops over open charts test the flag before they follow the pointer.
 */
#include "chart/chart_window_list.h"

#include "chart/chart_frm.h"
#include "chart/chart_list_wnd.h"
#include "chart/chart_view.h"
#include "chart/engine/chart_settings.h"

CChartWindowList g_chartWindowList;

CChartWindowList::~CChartWindowList() { CloseAll(); }

SHORT CChartWindowList::OpenChart(WORD issueIndex) {
  int slot = 0;
  CKChartFrm* frame = nullptr;
  // A frame that got no window is deleted and the next free slot tried, so frame ends null only
  // when no attempt succeeded.
  for (; slot < kChartSlots; ++slot) {
    if (openFlags[slot] != 0) continue;
    frame = new CKChartFrm;
    if (frame->GetSafeHwnd() != 0) break;
    delete frame;  // its window was never made, so nothing deletes it but us
    frame = nullptr;
  }
  if (frame == nullptr) return kChartNoSlot;

  ++openCounter;
  frames[slot] = frame;
  frame->Attach(&openFlags[slot], &openCounter);
  GiveSettings(frame, g_chartDispSettings);
  if (CKListWnd* list = frame->m_pView != nullptr ? frame->m_pView->m_pList : nullptr) list->TakeProfile(g_listSettings);
  // The flag is set here only once the issue is shown; on failure this routine leaves it unset and
  // asks the frame to close.
  if (frame->ShowIssue(static_cast<SHORT>(issueIndex)) == 1) {
    openFlags[slot] = 1;
    return kChartOpened;
  }
  frame->SendMessage(WM_CLOSE);
  return kChartNotShown;
}

void CChartWindowList::CloseAll() {
  for (int slot = 0; slot < kChartSlots; ++slot) {
    if (openFlags[slot] == 1) frames[slot]->SendMessage(WM_CLOSE);
  }
}

void CChartWindowList::RefreshByIssues(UpdatedIssueList list) {
  // Clamped so that a count above the capacity cannot index past it; a count of 0 or less redraws
  // nothing.
  const int count = list.count > kUpdatedIssueCapacity ? kUpdatedIssueCapacity : list.count;
  for (int i = 0; i < count; ++i) {
    for (int slot = 0; slot < kChartSlots; ++slot) {
      if (openFlags[slot] != 1) continue;
      CKChartView* view = frames[slot]->m_pView;
      if (view == nullptr || view->m_issueIndex != list.issue[i] || view->m_tlineEditMode != 0) continue;
      view->RefreshRealtime(0);
    }
  }
}

void CChartWindowList::ReloadAll() {
  for (int slot = 0; slot < kChartSlots; ++slot) {
    if (openFlags[slot] != 1 || frames[slot]->m_pView == nullptr) continue;
    frames[slot]->m_pView->ReloadBars();
  }
}

DWORD CChartWindowList::CountOpen() const {
  DWORD n = 0;
  for (DWORD flag : openFlags) n += flag == 1 ? 1 : 0;
  return n;
}

void CChartWindowList::GiveSettings(CKChartFrm* frame, const ChartSettingsRec& screen) {
  if (frame->m_pView == nullptr) return;
  frame->m_pView->TakeSettings(screen, g_chartPrintSettings, g_calcPeriodDay, g_calcPeriodWeek, g_calcPeriodMonth);
}
