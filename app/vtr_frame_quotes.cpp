// The frame's side of its reception: it forwards the companion's blocks, subscribes its views of
// quotes to the hand-out, and answers what reception asks of it.
#include "app/info_panel.h"
#include "app/vtr_frame.h"
#include "chart/chart_window_list.h"
#include "platform/win/message_queue.h"
#include "realtime/engine/quote_state.h"
#include "realtime/engine/real_data_file.h"
#include "realtime/issue_info_dlg.h"
#include "realtime/verar_eduvi_wnd.h"

void CVtr_Frame::SubscribeQuoteViews() {
  // The board, the intraday store and its charts, the stock charts, the issue information and the
  // info panel, in this order.
  // The board and the panel are found at each hand-out: the frame deletes them before it goes.
  m_reception.Subscribe([](const UpdatedIssueList& list) {
    if (g_pVerarEduviView != nullptr) g_pVerarEduviView->RedrawChanged(list);
  });
  m_reception.Subscribe([](const UpdatedIssueList& list) { g_realDataFile.RecordQuotes(list); });
  m_reception.Subscribe([](const UpdatedIssueList& list) { g_chartWindowList.RefreshByIssues(list); });
  m_reception.Subscribe([](const UpdatedIssueList& list) { g_issueInfoDlg.RefreshIfShown(list); });
  m_reception.Subscribe([](const UpdatedIssueList&) {
    if (g_pInfoPanel != nullptr) g_pInfoPanel->RepaintNow();
  });
}

BOOL CVtr_Frame::OnCopyData(CWnd*, COPYDATASTRUCT* data) {
  StartPelgrinIfMissing();
  m_reception.OnCopyData(data);
  return TRUE;
}

void CVtr_Frame::QuoteBlockApplied() {
  // Quotes flow: a box saying that reception could not start has outlived its cause.
  EndStartFailureBox();
  StopReceptionOutsideHours();
  g_bBlockApplied = 1;
  ArrangeChildren();
}

void CVtr_Frame::RestartCompanion() {
  // The start-up chain starts the companion again, logs in and starts reception.
  SetTimer(kStartCompanionTimer, 100);
}

void CVtr_Frame::StartReceiving() { OnStartReceive(); }

void CVtr_Frame::StopReceiving() { OnStopReceive(); }

void CVtr_Frame::SetAccountAndLogIn() {
  const HWND self = m_hWnd;
  OpenSettingsSheet(1);
  if (::IsWindow(self)) SetTimer(kLoginTimer, 100);
}
