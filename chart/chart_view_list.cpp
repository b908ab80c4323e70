// The chart view's list mode: the price list it owns, shown over the whole view in place of the
// chart, rebuilt with the series, and its two settings sheets.
#include <algorithm>

#include "chart/chart_list_wnd.h"
#include "chart/chart_view.h"

bool CKChartView::CreateList() {
  m_pList = new CKListWnd(this);
  if (m_pList->GetSafeHwnd() == 0) return false;
  m_pList->ShowWindow(SW_HIDE);
  m_pList->SetData(&m_series, &m_indicators, &m_layout.m_barKind);
  m_pList->SetDisplayWords(*m_pSettings);
  return true;
}

void CKChartView::RefreshList() {
  if (m_pList != nullptr) m_pList->Refresh(m_printSettings, m_layout.m_cursorBar + 1);
}

void CKChartView::PlaceList() {
  if (m_listMode == 0 || m_pList == nullptr) return;
  CRect client;
  GetClientRect(&client);
  m_pList->MoveWindow(&client);
}

void CKChartView::ShowList(bool list) {
  if (m_pList == nullptr || (m_listMode != 0) == list) return;
  m_pList->SetDisplayWords(*m_pSettings);
  if (list) {
    m_listMode = 1;
    // The list opens on the chart's cursor bar.
    m_pList->m_currentBar = kListNoBar;
    RefreshList();
    PlaceList();
    m_hScroll.ShowWindow(SW_HIDE);
    m_pList->ShowWindow(SW_SHOW);
    m_pList->CenterCurrentRow();
    m_pList->SetFocus();
    return;
  }
  m_listMode = 0;
  m_pList->ShowWindow(SW_HIDE);
  m_hScroll.ShowWindow(SW_SHOW);
  const int bar = m_pList->BarOfCurrentRow();
  if (bar >= 0) m_layout.m_cursorBar = static_cast<std::int16_t>(bar);
  Relayout();
  // The cursor bar comes into view.
  if (bar >= 0 && (bar < m_layout.m_firstVisible || bar >= m_layout.m_firstVisible + m_layout.m_visibleCount)) {
    m_layout.m_firstVisible = static_cast<std::int16_t>(std::max(bar - m_layout.m_visibleCount + 1, 0));
    Relayout();
  }
  Invalidate();
}

void CKChartView::OnListDispSettings() {
  if (m_pList->RunSettingsSheet(&m_pList->m_dispSettings, Frame(), 0) == FALSE) return;
  m_changed |= kChangedListDisp;
  ApplySettings(kApplyPanes);
  Relayout();
  RefreshList();
}

void CKChartView::OnListPrintColors() {
  if (m_pList->RunSettingsSheet(&m_pList->m_printSettings, Frame(), kListSheetPrint | 0x2) != FALSE)
    m_changed |= kChangedListPrint;
}

void CKChartView::KeepListSettings(WORD bits) {
  if (bits == kChangedListDisp) {
    m_pList->StoreScreenProfile(&g_listSettings);
    g_chartDispSettings = m_dispSettings;
  } else {
    m_pList->StorePrintProfile(&g_listSettings);
  }
}
