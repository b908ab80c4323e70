// The main frame's side of reception: the start-up timers that start the companion program, log
// in and start reception, the periodic restart, the start and stop of reception, the companion's
// log-in reports.
#include <cstdio>

#include "app/engine/sys_env.h"
#include "app/vtr_frame.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/messages.h"
#include "platform/win/message_queue.h"
#include "platform/win/user.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/norrow_link.h"
#include "realtime/reception_state.h"

namespace {

constexpr UINT kWatchdogMs = 150000;
constexpr UINT kRestartMs = 60000;

void ShowStatus(const char* text) {
  if (g_pImportManager != nullptr) g_pImportManager->SetStatusText(text, TRUE);
}

// Common\MarketFlg is 0 until the first-run set-up is done.
bool FirstRunUnfinished() { return theIssueTable.MarketFlagSetting == 0; }

// A box's loop serves what is posted to the frame meanwhile, a WM_CLOSE too, which destroys and
// deletes the frame: after a box a handler goes on only while its window is there.
bool Closed(HWND frame) { return !::IsWindow(frame); }

}  // namespace

void CVtr_Frame::OnTimer(UINT_PTR id) {
  const HWND self = m_hWnd;
  switch (id) {
    case 3:
      OnStartCompanionTimer();
      break;
    case 4:
      OnLoginTimer();
      break;
    case 5:
      KillTimer(5);
      if (g_pNorrowLink->IsLoggedIn() && !FirstRunUnfinished()) {
        g_dMarketVolumeSum = 0;
        OnStartReceive();
        if (!Closed(self)) SetTimer(6, kWatchdogMs);
      }
      break;
    case 7:
      OnQuoteBatchTimer();
      break;
    case 8:
      // A block still being applied is abandoned; the next one starts anew.
      KillTimer(8);
      KillTimer(6);
      StopQuoteBatches();
      if (g_bReceiving == 1) OnStartReceive();
      break;
  }
  if (!Closed(self)) CFrameWnd::OnTimer(id);
}

bool CVtr_Frame::AccountQuestionEndsStart(bool ticketToo) {
  const bool missing = ticketToo ? !g_bReceptionEnabled || SysEnv::Receive::code3 == 0 : g_strServiceId.empty();
  if (!missing) return false;
  const HWND self = m_hWnd;
  const int answer = MessageBox("株価データを受信するにはﾙﾒｸｽﾁｹｯﾄ情報が必要です。\n今すぐ設定しますか。",
                                kProductTitle, MB_YESNO | MB_ICONQUESTION);
  if (Closed(self)) return true;
  return answer == IDYES && !OpenSettingsSheet(1);
}

void CVtr_Frame::OnStartCompanionTimer() {
  KillTimer(3);
  const HWND self = m_hWnd;
  if (AccountQuestionEndsStart(false)) return;
  if (FirstRunUnfinished()) {
    MessageBox("初期設定が完了しました。再起動してください。", kProductTitle, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  StartNorrow();
  if (!Closed(self)) SetTimer(4, 100);
}

void CVtr_Frame::OnLoginTimer() {
  KillTimer(4);
  if (AccountQuestionEndsStart(true)) return;
  if (FirstRunUnfinished()) {
    MessageBox("初期設定が完了しました。再起動してください。", kProductTitle, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  int result = 0;
  for (int pass = 0; pass < 2; ++pass) {
    if (g_pNorrowLink->IsLoggedIn()) {
      SetTimer(5, 1000);
      return;
    }
    if (pass == 0) result = g_pNorrowLink->Login(FALSE);
  }
  // A refusal (0) shows nothing here: the failure report brings the service's text.
  const char* text = result == 1   ? "ﾙﾒｸｽﾁｹｯﾄ情報が未設定です。\n株価データは受信できません(T2)"
                     : result == 2 ? "ログインエラー状態です。\n株価データは受信できません(T2)"
                     : result == 3 ? "Zuduzudeが起動していません。　　\nTesvaneを再起動してください(T2)"
                                   : nullptr;
  if (text != nullptr) MessageBox(text, kProductTitle, MB_OK | MB_ICONEXCLAMATION);
}

void CVtr_Frame::OnStartReceive() {
  KillTimer(6);
  KillTimer(8);
  const HWND self = m_hWnd;
  const bool noTicket = SysEnv::Receive::code3 == 0;
  if (noTicket || !g_bReceptionEnabled) {
    const int answer =
        MessageBox("ﾙﾒｸｽﾁｹｯﾄ情報が設定されていないか無効のため株価データを受信できません。\n設定しますか。",
                   kProductTitle, MB_YESNO | MB_ICONQUESTION);
    if (Closed(self)) return;
    if (answer == IDYES) OpenSettingsSheet(1);
    const bool stillMissing = SysEnv::Receive::code3 == 0 || !g_bReceptionEnabled;
    if (stillMissing) {
      MessageBox("ﾙﾒｸｽﾁｹｯﾄ情報が設定されませんでしたので\n株価データは受信できません。", kProductTitle,
                 MB_OK | MB_ICONEXCLAMATION);
      if (Closed(self)) return;
    }
    // A ticket that was not enabled ends this start even when the sheet enabled it.
    if (noTicket || stillMissing) {
      g_bReceiving = 0;
      UpdateReceiveButton();
      return;
    }
  }
  if (!g_pNorrowLink->IsLoggedIn() && g_pNorrowLink->Login(FALSE) != 0) {
    g_bReceiving = 0;
    UpdateReceiveButton();
    return;
  }
  if (g_pNorrowLink->StartReceive() == 0) {
    g_bReceiving = 1;
    SetTimer(6, kWatchdogMs);
    SetTimer(8, kRestartMs);
  } else {
    MessageBox("受信を開始できませんでした", kProductTitle, MB_OK | MB_ICONEXCLAMATION);
    g_bReceiving = 0;
    if (Closed(self)) return;
  }
  UpdateReceiveButton();
}

void CVtr_Frame::OnStopReceive() {
  KillTimer(6);
  g_pNorrowLink->StopReceive(TRUE);
  ShowStatus("受信を停止しました");
  g_nUpdatedIssueTotal = 0;
  g_bReceiving = 0;
  UpdateReceiveButton();
  g_dMarketVolumeSum = 0;
  KillTimer(6);
  // A block that arrives after the stop is not applied.
  FlushNorrowMessage();
}

void CVtr_Frame::OnToggleReceive() {
  if (g_bReceiving) {
    OnStopReceive();
  } else {
    OnStartReceive();
  }
  StartPelgrinIfMissing();
  UpdateReceiveButton();
}

LRESULT CVtr_Frame::OnNorrowProgress(WPARAM wParam, LPARAM lParam) {
  if (wParam == kProgressSession && lParam == kLoggedIn) {
    ShowStatus("ログインしました。");
    g_pNorrowLink->SetLoggedIn(1);
    g_bLoggedInOnce = 1;
  } else if (wParam == kProgressSession && lParam == kLoggedOut) {
    ShowStatus("ログアウトしました。");
    g_pNorrowLink->SetLoggedIn(0);
  }
  return 1;
}

LRESULT CVtr_Frame::OnNorrowFailed(WPARAM, LPARAM) { return 1; }
