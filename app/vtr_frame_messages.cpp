// The main frame's numbered messages and the requests that the views, the charts and the
// real-time market send the frame as window messages.
#include "analysis/engine/bda_mgr.h"
#include "app/vtr_frame.h"
#include "platform/win/message_queue.h"
#include "platform/win/user.h"
#include "issuedata/engine/issue_table.h"
#include "journal/asset_wnd.h"
#include "realtime/alarm_log_dlg.h"
#include "realtime/issue_list_wnd.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/engine/real_data_file.h"
#include "realtime/verar_eduvi_wnd.h"
#include "settings/issue_table_settings.h"
#include "settings/sys_env.h"

namespace {

// Scroll codes of the WM_VSCROLL that a wheel turn becomes.
constexpr WPARAM kScrollLineUp = 0;
constexpr WPARAM kScrollLineDown = 1;

struct NumberedMessage {
  int number;
  const char* text;
  const char* caption;
};

// ShowMessage searches this table from the top and takes the first match, so a number must appear
// only once.
const NumberedMessage kMessages[] = {
    {201, "これ以上株価チャートを開くことはできません。", "株価チャート"},
    {202, "株価チャートの表示に失敗しました。", "株価チャート"},
    {211, "ザラバチャートのデータはありません。", "ザラバチャート"},
    {212, "ザラバチャートの表示に失敗しました。\nもう一度確認して下さい。", "ザラバチャート"},
    {213, "これ以上ザラバチャートを開くことはできません。", "ザラバチャート"},
    {214,
     "ザラバデータファイルのオープンに失敗しました。\n\nザラバデータは，記録されません。\nファイルが壊れてしまったか，或いは，ディスクの残り容量が\n不足している可能性があります。確認して下さい。\n",
     "ザラバチャート"},
    {221,
     "銘柄辞書ファイル読み込み時にメモリの確保し失敗しました。\n\nメモリ不足の可能性があります\n一旦、「Tesvane」BrenlowバージョンとWindowsを終了して、もう一度「Tesvane」Brenlowバージョンを単独で\n起動させご確認ください。",
     "「Tesvane」Brenlowバージョン"},
    {222,
     "銘柄辞書ファイルの読み込みに失敗しました。\n\n銘柄辞書ファイルが壊れてしまったか、或いは株価データ記録先フォルダの設定が\n間違っている可能性があります。\n株価データ記録先フォルダの設定を確認後、「Tesvane」Brenlowバージョンを再起動してご確認ください。",
     "「Tesvane」Brenlowバージョン"},
    {223, "指定された銘柄は銘柄辞書に登録されていません。", "「Tesvane」Brenlowバージョン"},
    {224, "登録データがありません。", "「Tesvane」Brenlowバージョン"},
    {225, "データの無いセルを指定しました。", "「Tesvane」Brenlowバージョン"},
    {226, "指定された銘柄は銘柄辞書に登録されていないか、\n空のセルを指定しました。", "「Tesvane」Brenlowバージョン"},
};

}  // namespace

// Returns the box's answer. An unlisted number shows nothing and returns 0, which no button gives.
int CVtr_Frame::ShowMessage(int number) {
  for (const NumberedMessage& m : kMessages) {
    if (m.number == number) return MessageBox(m.text, m.caption, MB_OK | MB_ICONEXCLAMATION);
  }
  return 0;
}

// An open alarm log receives every alarm. The selection follows the alarm only when bit 0x4 of
// AlarmCtrl is set and the board is the view shown; otherwise the user's current position stays as
// it is.
int CVtr_Frame::OnAlarmNotify(int issue, int direction) {
  if (g_pAlarmLogWnd != nullptr) g_pAlarmLogWnd->AddAlarm(issue, direction);
  if ((SysEnv::Alarm::AlarmCtrl & 0x4) && (m_viewFlags & kViewBoard) && g_pVerarEduviView != nullptr) {
    SHORT position = theIssueTable.FindGroupPos(static_cast<WORD>(issue));
    // A negative position means the issue was not found in the group, and the selection then stays
    // put.
    if (position >= 0) SelectGroupPosition(position);
  }
  return 1;
}

// The position is stored first because CenterOnCurrent is given only a rectangle, not a position.
// No range check is made here. In the market and asset views the position is stored and nothing
// scrolls.
void CVtr_Frame::SelectGroupPosition(int position) {
  theIssueTable.CurrentGroupPos = position;
  if (m_viewFlags & kViewIssueList) {
    if (g_pIssueListView != nullptr) g_pIssueListView->ScrollTo(position);
  } else if (m_viewFlags & kViewAnalysis) {
    if (g_pBDAMgr != nullptr) g_pBDAMgr->ScrollToIssue(position);
  } else if (m_viewFlags & kViewBoard) {
    if (g_pVerarEduviView != nullptr) g_pVerarEduviView->CenterOnCurrent(m_rcView);
  }
}

// For messages that need an answer but no action.
LRESULT CVtr_Frame::OnNothing(WPARAM, LPARAM) { return 1; }

LRESULT CVtr_Frame::OnAlarmNotifyMessage(WPARAM issue, LPARAM direction) {
  return OnAlarmNotify(static_cast<int>(issue), static_cast<int>(direction));
}

// Chart issues are found again first, then the analysis is told. ArrangeChildren comes last and
// also refills the group selector, so its names are read after both have been updated.
LRESULT CVtr_Frame::OnDictionaryChanged(WPARAM, LPARAM) {
  g_realDataFile.RefindChartIssues();
  if (g_pBDAMgr != nullptr) g_pBDAMgr->OnDictionaryChanged(SysEnv::Common::ActiveDat);
  ArrangeChildren();
  return 1;
}

LRESULT CVtr_Frame::OnSetGrade(WPARAM grade, LPARAM) {
  SetInfoPanelGrade(static_cast<int>(grade));
  return 1;
}

LRESULT CVtr_Frame::OnArrangeRequest(WPARAM, LPARAM) {
  ArrangeChildren();
  return 1;
}

// The result is 1 even when the code is not in the group, so the sender cannot tell from it
// whether anything was selected.
LRESULT CVtr_Frame::OnSelectIssueCode(WPARAM issue, LPARAM) {
  SHORT position = theIssueTable.FindGroupPos(static_cast<WORD>(issue));
  if (position >= 0) SelectGroupPosition(position);
  return 1;
}

// Only the board redraws a single issue; the info panel is redrawn whichever view is shown and
// whichever issue changed.
LRESULT CVtr_Frame::OnRedrawIssue(WPARAM issue, LPARAM) {
  if ((m_viewFlags & kViewBoard) && g_pVerarEduviView != nullptr) {
    g_pVerarEduviView->RedrawIssue(static_cast<int>(issue));
  }
  RedrawInfoPanel();
  return 1;
}

LRESULT CVtr_Frame::OnAlarmLogClosed(WPARAM, LPARAM) {
  CloseAlarmLog();
  return 1;
}

LRESULT CVtr_Frame::OnImportReceived(WPARAM, LPARAM) {
  if (g_pImportManager != nullptr) g_pImportManager->SetReceivedFlag();
  return 1;
}

// Applies the stored position again, which brings the current issue back into sight after the user
// has scrolled away from it.
LRESULT CVtr_Frame::OnSelectCurrentIssue(WPARAM, LPARAM) {
  SelectGroupPosition(theIssueTable.CurrentGroupPos);
  return 0;
}

BOOL CVtr_Frame::OnMouseWheel(UINT flags, short delta, CPoint point) {
  // Only the sign of the turn counts: 120 and 240 both scroll one line up, -120 one line down. A
  // delta of 0 falls on the down side.
  const WPARAM code = delta <= 0 ? kScrollLineDown : kScrollLineUp;
  // Stays null in the market view, or when the shown view does not exist, and then nothing is
  // scrolled.
  CWnd* target = nullptr;
  if (m_viewFlags & kViewIssueList) {
    target = g_pIssueListView;
  } else if (m_viewFlags & kViewAnalysis) {
    target = g_pBDAMgr != nullptr ? g_pBDAMgr->ListWindow() : nullptr;
  } else if (m_viewFlags & kViewBoard) {
    target = g_pVerarEduviView;
  } else if (m_viewFlags & kViewAsset) {
    target = g_pAssetView != nullptr ? g_pAssetView->ListWindow() : nullptr;
  }
  // The object can exist while its window does not, so the handle is tested too. The scroll is
  // posted, so the view handles it after this method has returned.
  if (target != nullptr && target->m_hWnd != 0) target->PostMessage(WM_VSCROLL, code, 0);
  return CFrameWnd::OnMouseWheel(flags, delta, point);
}
