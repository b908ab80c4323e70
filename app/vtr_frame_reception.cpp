// The main frame's side of reception: the timers that start the companion program, log in and
// start reception, restart it, start it at 08:30 and the automatic import on weekdays, and sort
// the stock board; the start, stop and toggle of reception, and the end of reception after hours.
// The watchdog and the quote batches are the reception's (QuoteReception).
#include <cstdio>

#include "app/frame_clock.h"
#include "app/sys_env_sheet.h"
#include "app/vtr_frame.h"
#include "issuedata/engine/center_current.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/start_mode.h"
#include "platform/win/messages.h"
#include "platform/win/message_queue.h"
#include "platform/win/shown_boxes.h"
#include "platform/win/user.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/norrow_link.h"
#include "realtime/reception_state.h"
#include "settings/issue_table_settings.h"
#include "settings/sys_env.h"

namespace {

constexpr UINT kRestartMs = 60000;
constexpr int kMorningStart = 8 * 60 + 30;  // 08:30, the minute of the morning start
constexpr int kMarketClose = 17 * 60;       // from 17:00 a block's end stops reception
constexpr int kImportWindowMinutes = 5;
constexpr const char* kStartFailedText = "受信を開始できませんでした";

// Common\MarketFlg is 0 until the first-run set-up is done.
bool FirstRunUnfinished() { return theIssueTable.MarketFlagSetting == 0; }

// A box's loop serves what is posted to the frame meanwhile, a WM_CLOSE too, which destroys and
// deletes the frame: after a box a handler goes on only while its window is there.
bool Closed(HWND frame) { return !::IsWindow(frame); }

}  // namespace

void CVtr_Frame::OnTimer(UINT_PTR id) {
  const HWND self = m_hWnd;
  m_tTimerNow = SecondsSince1970();
  switch (id) {
    case kClockTimer:
      OnClockTimer();
      break;
    case kSortTimer:
      OnSortTimer();
      break;
    case kStartCompanionTimer:
      OnStartCompanionTimer();
      break;
    case kLoginTimer:
      OnLoginTimer();
      break;
    case kStartReceptionTimer:
      KillTimer(kStartReceptionTimer);
      if (g_pNorrowLink->IsLoggedIn() && !FirstRunUnfinished()) {
        g_dMarketVolumeSum = 0;
        OnStartReceive();
        if (!Closed(self)) m_reception.ArmWatchdog();
      }
      break;
    case kLoginAnswerTimer:
      if (g_pNorrowLink->LoginUnanswered()) EndLoginWait(false);
      break;
    case kRestartTimer:
      // A block still being applied is abandoned; the next one starts anew. The watchdog keeps
      // running: only a block from the companion resets it, so a companion that answers a restart
      // with nothing is still ended after 150 s.
      KillTimer(kRestartTimer);
      m_reception.AbandonQuoteBlock();
      if (g_bReceiving == 1) StartReception(true);
      break;
    default:
      m_reception.OnTimer(id);
      break;
  }
  if (!Closed(self)) CFrameWnd::OnTimer(id);
}

void CVtr_Frame::OnClockTimer() {
  const LocalMinute now = LocalMinuteAt(m_tTimerNow);
  const int t = now.minuteOfDay;
  using namespace SysEnv::Receive;
  if (AutoReceive == 1 && AutoReceiveMode == 0 && now.IsWeekday() && g_pImportManager != nullptr &&
      !g_pImportManager->ImportWaiting()) {
    const int a = (AutoTime >> 8 & 0xFF) * 60 + (AutoTime & 0xFF);
    if (a <= t && t < a + kImportWindowMinutes) {
      // Once in the five minutes after the configured time.
      if (m_bAutoImportStarted == 0) {
        g_nStartMode = 0;
        g_pImportManager->StartImport();
        m_bAutoImportStarted = 1;
      }
    } else {
      m_bAutoImportStarted = 0;
    }
  }
  if (now.IsWeekday() && t == kMorningStart && g_bReceiving == 0) {
    const HWND self = m_hWnd;
    g_dMarketVolumeSum = 0;
    const bool awaitsLogin = StartReception(false);
    if (Closed(self)) return;
    // Wanted from now on, whatever the start's result: the watchdog restarts what did not start.
    auto wanted = [this] {
      if (g_bReceptionEnabled) {
        m_reception.ArmWatchdog();
        g_bReceiving = 1;
        g_nReceiveState = 1;
      }
      UpdateReceiveButton();
    };
    if (awaitsLogin) {
      AwaitLogin(wanted, wanted);
    } else {
      wanted();
    }
  }
}

void CVtr_Frame::OnSortTimer() {
  using namespace SysEnv::RealSort;
  if (RSortAuto != 1 || (m_viewFlags & kViewBoard) == 0 || theIssueTable.GroupListReady != 1) return;
  if (m_tTimerNow - m_tLastSort < RSortInt) return;
  theIssueTable.Resort();
  if (RSortRun == 1) g_bCenterCurrent = 1;
  ArrangeChildren();
  m_tLastSort = m_tTimerNow;
}

BOOL CVtr_Frame::StopReceptionOutsideHours() {
  const int t = LocalMinuteAt(m_tTimerNow).minuteOfDay;
  if (t >= kMorningStart && t < kMarketClose) return FALSE;
  OnStopReceive();
  g_bReceiving = 0;
  g_nReceiveState = 2;
  UpdateReceiveButton();
  return TRUE;
}

bool CVtr_Frame::AccountQuestionEndsStart(bool ticketToo) {
  const bool missing = ticketToo ? !g_bReceptionEnabled || SysEnv::Receive::code3 == 0 : g_strServiceId.empty();
  if (!missing) return false;
  const HWND self = m_hWnd;
  const int answer = MessageBox("株価データを受信するにはﾙﾒｸｽﾁｹｯﾄ情報が必要です。\n今すぐ設定しますか。",
                                kProductTitle, MB_YESNO | MB_ICONQUESTION);
  if (Closed(self)) return true;
  if (answer != IDYES) return false;
  OpenSettingsSheet(1);
  return Closed(self) || g_bSettingsAccepted == 0;
}

void CVtr_Frame::OnStartCompanionTimer() {
  KillTimer(kStartCompanionTimer);
  if (AccountQuestionEndsStart(false)) return;
  if (FirstRunUnfinished()) {
    MessageBox("初期設定が完了しました。再起動してください。", kProductTitle, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  StartNorrow([this] { SetTimer(kLoginTimer, 100); });
}

void CVtr_Frame::OnLoginTimer() {
  KillTimer(kLoginTimer);
  if (AccountQuestionEndsStart(true)) return;
  if (FirstRunUnfinished()) {
    MessageBox("初期設定が完了しました。再起動してください。", kProductTitle, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (g_pNorrowLink->IsLoggedIn()) {
    SetTimer(kStartReceptionTimer, 1000);
    return;
  }
  // A log-in already on its way is answered for this pass too.
  const int result = g_pNorrowLink->LoginAwaited() ? 0 : g_pNorrowLink->Login(FALSE);
  if (result != 0) {
    ShowLoginTimerBox(result);
    return;
  }
  // A refusal shows nothing here: the failure report brings the service's text. A companion that
  // does not answer counts as one that does not run.
  AwaitLogin(
      [this] {
        if (g_pNorrowLink->IsLoggedIn()) SetTimer(kStartReceptionTimer, 1000);
      },
      [this] { ShowLoginTimerBox(3); });
}

void CVtr_Frame::ShowLoginTimerBox(int result) {
  const char* text = result == 1   ? "ﾙﾒｸｽﾁｹｯﾄ情報が未設定です。\n株価データは受信できません(T2)"
                     : result == 2 ? "ログインエラー状態です。\n株価データは受信できません(T2)"
                                   : "Zuduzudeが起動していません。　　\nTesvaneを再起動してください(T2)";
  MessageBox(text, kProductTitle, MB_OK | MB_ICONEXCLAMATION);
}

void CVtr_Frame::OnStartReceive() { StartReception(false); }

bool CVtr_Frame::StartReception(bool keepWatchdog) {
  if (!keepWatchdog) m_reception.StopWatchdog();
  KillTimer(kRestartTimer);
  const HWND self = m_hWnd;
  const bool noTicket = SysEnv::Receive::code3 == 0;
  if (noTicket || !g_bReceptionEnabled) {
    const int answer =
        MessageBox("ﾙﾒｸｽﾁｹｯﾄ情報が設定されていないか無効のため株価データを受信できません。\n設定しますか。",
                   kProductTitle, MB_YESNO | MB_ICONQUESTION);
    if (Closed(self)) return false;
    if (answer == IDYES) {
      OpenSettingsSheet(1);
      if (Closed(self)) return false;
    }
    const bool stillMissing = SysEnv::Receive::code3 == 0 || !g_bReceptionEnabled;
    if (stillMissing) {
      MessageBox("ﾙﾒｸｽﾁｹｯﾄ情報が設定されませんでしたので\n株価データは受信できません。", kProductTitle,
                 MB_OK | MB_ICONEXCLAMATION);
      if (Closed(self)) return false;
    }
    // A ticket that was not enabled ends this start even when the sheet enabled it.
    if (noTicket || stillMissing) {
      g_bReceiving = 0;
      UpdateReceiveButton();
      return false;
    }
  }
  if (g_pNorrowLink->IsLoggedIn()) {
    AskForQuotes(keepWatchdog);
    return false;
  }
  const int result = g_pNorrowLink->LoginAwaited() ? 0 : g_pNorrowLink->Login(FALSE);
  if (result != 0) {
    g_bReceiving = 0;
    UpdateReceiveButton();
    return false;
  }
  // A refused log-in goes on as well: the failure report that refused it says what is to be done.
  AwaitLogin([this, keepWatchdog] { AskForQuotes(keepWatchdog); },
             [this] {
               if (ReceptionNotStarted()) UpdateReceiveButton();
             });
  return true;
}

void CVtr_Frame::AskForQuotes(bool keepWatchdog) {
  if (g_pNorrowLink->StartReceive() == 0) {
    g_bReceiving = 1;
    if (!keepWatchdog) m_reception.ArmWatchdog();
    SetTimer(kRestartTimer, kRestartMs);
    EndStartFailureBox();
  } else if (!ReceptionNotStarted()) {
    return;
  }
  UpdateReceiveButton();
}

bool CVtr_Frame::ReceptionNotStarted() {
  // Cleared before the box: a start that succeeds while it is up (the watchdog's restart) holds
  // once the box has returned. A failure while the box is up says nothing new.
  g_bReceiving = 0;
  if (IsMessageBoxUp(m_hWnd, kStartFailedText)) return true;
  const HWND self = m_hWnd;
  MessageBox(kStartFailedText, kProductTitle, MB_OK | MB_ICONEXCLAMATION);
  return !Closed(self);
}

void CVtr_Frame::EndStartFailureBox() { EndMessageBoxes(m_hWnd, kStartFailedText); }

void CVtr_Frame::OnStopReceive() {
  m_reception.StopWatchdog();
  g_pNorrowLink->StopReceive(TRUE);
  ShowPanelStatus("受信を停止しました");
  g_nUpdatedIssueTotal = 0;
  g_bReceiving = 0;
  UpdateReceiveButton();
  g_dMarketVolumeSum = 0;
  m_reception.StopWatchdog();
  // A block that arrives after the stop is not applied.
  FlushNorrowMessage();
}

void CVtr_Frame::OnToggleReceive() {
  StartPelgrinIfMissing();
  if (g_pImportManager == nullptr) {
    UpdateReceiveButton();
    return;
  }
  if (g_bReceiving) {
    g_bReceiving = 0;
    g_nReceiveState = 2;
    OnStopReceive();
    UpdateReceiveButton();
    return;
  }
  const HWND self = m_hWnd;
  g_nUpdatedIssueTotal = 0;
  const bool awaitsLogin = StartReception(false);
  if (Closed(self)) return;
  auto wanted = [this] {
    if (g_bReceptionEnabled && g_pNorrowLink->GetLoginError() == 0 && g_pNorrowLink->IsLoggedIn()) g_nReceiveState = 1;
    UpdateReceiveButton();
  };
  if (awaitsLogin) {
    AwaitLogin(wanted, wanted);
  } else {
    wanted();
  }
}

