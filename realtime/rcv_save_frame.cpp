/*
 * Shows a small window that waits until the day's quotes can be saved, then posts a save request
 * to its owner, either from the timer or on the user's answer. Bit 0 of m_pending permits one
 * save; whichever path sends it clears the bit, so the other cannot send it again. The text in
 * m_text is what every repaint draws, and the message handlers change it before drawing.
 */
#include "realtime/rcv_save_frame.h"

#include <cstdio>
#include <cstring>

#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/running_data_job.h"
#include "libs/paintkit/paintkit.h"
#include "platform/afx/dc.h"
#include "platform/afx/message_box.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/clock.h"
#include "realtime/engine/quote_state.h"
#include "realtime/maint_info_wnd.h"
#include "resources/realtime_dialog_resources.h"

namespace {

constexpr char kRcvSaveClass[] = "RcvSaveFrame";
constexpr char kWaitingText[] = "＝＝＝ 受信データ保存 ＝＝＝\n\n(１７時以降に保存します。)";
constexpr char kQuestion[] =
    "データを保存しますか？\n\n保存する場合・・・・・・・[ はい ]\n保存しない場合・・・・・[ いいえ ]\n受信を続ける場合・・・[ キャンセル ]";

// Quotes are final from 17:00 until 08:30 of the next morning.
bool QuotesFinal(const SYSTEMTIME& now) {
  // Minutes since midnight: 17:00 is 1020 and 08:30 is 510. The span crosses midnight, hence the
  // "or": 08:29 gives 509 and passes, 08:30 does not.
  const int t = now.wHour * 60 + now.wMinute;
  return t >= 1020 || t < 510;
}

}  // namespace

BEGIN_MESSAGE_MAP(CRcvSaveFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_BN_CLICKED(IDC_RCV_SAVE, OnSaveButton)
ON_MESSAGE(WM_RCV_SHOW_DAY, OnShowDay)
ON_MESSAGE(WM_RCV_STOPPED, OnStopped)
ON_MESSAGE(WM_RCV_ENDED, OnEnded)
END_MESSAGE_MAP()

CRcvSaveFrame::CRcvSaveFrame(CMaintInfoWnd* owner, int pending) : m_owner(owner), m_pending(pending) {
  // Copying one byte less than the size leaves the last byte at its initial zero, so the text
  // stays terminated.
  std::strncpy(m_text, kWaitingText, sizeof m_text - 1);
  LOGFONT lf{};
  lf.lfHeight = 12;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  std::strncpy(lf.lfFaceName, "ＭＳ ゴシック", LF_FACESIZE - 1);
  m_font.CreateFontIndirect(&lf);
  // Text and font are ready by now because OnPaint uses both once the window is visible. The class
  // name is null here; PreCreateWindow fills it in.
  CreateEx(0, nullptr, "受信データ保存", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE,
           RECT{0, 120, 200, 300}, nullptr, 0);
  SetTimer(kRcvSaveTimer, 1000);
}

CRcvSaveFrame::~CRcvSaveFrame() {
  // Destroyed here, while the object is still this frame, so that its WM_DESTROY runs.
  if (m_hWnd != 0) DestroyWindow();
  m_font.DeleteObject();
}

BOOL CRcvSaveFrame::PreCreateWindow(CREATESTRUCT& cs) {
  static const WNDCLASS wc{CS_DBLCLKS, kRcvSaveClass, static_cast<CBrush*>(GetStockObject(LTGRAY_BRUSH)), nullptr,
                           IDI_RCV_SAVE};
  AfxRegisterClass(&wc);
  cs.lpszClass = kRcvSaveClass;
  // Keeps the frame's background fill from painting over the button.
  cs.style |= WS_CLIPCHILDREN;
  return TRUE;
}

int CRcvSaveFrame::OnCreate(LPCREATESTRUCT cs) {
  if (CFrameWnd::OnCreate(cs) == -1) return -1;
  if (!m_button.Create("今直ぐ保存または中断", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                       RECT{0, 0, 170, 24}, this, IDC_RCV_SAVE)) {
    // Returning -1 from WM_CREATE makes the window's creation fail.
    return -1;
  }
  return 0;
}

void CRcvSaveFrame::OnSize(UINT, int cx, int cy) {
  (void)cy;
  m_textRect = CRect(12, 22, cx - 12, 76);
  // Keeps the button 12 pixels from the right edge: a client width of 194 puts it from 12 to 182.
  m_button.MoveWindow(cx - 182, 102, 170, 24);
}

void CRcvSaveFrame::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  GD_Draw3DBox(&dc, client.left + 10, 20, client.right - 10, 70, GD_RAISED, kGdDefault, kGdDefault, kGdDefault,
               kGdDefault);
  DrawMessage(&dc, DT_NOPREFIX);
}

void CRcvSaveFrame::DrawMessage(CDC* dc, UINT format) {
  CFont* oldFont = dc->SelectObject(&m_font);
  const COLORREF oldColor = dc->SetTextColor(GetSysColor(COLOR_MENUTEXT));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CRect text = m_textRect;
  dc->DrawText(m_text, -1, &text, format);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldColor);
  // The old font goes back so that m_font is not still selected in a device context when the
  // destructor deletes it.
  dc->SelectObject(oldFont);
}

void CRcvSaveFrame::ShowLine(const char* text) {
  std::strncpy(m_text, text, sizeof m_text - 1);
  CClientDC dc(this);
  dc.FillSolidRect(&m_textRect, GetSysColor(COLOR_BTNFACE));
  DrawMessage(&dc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CRcvSaveFrame::OnDestroy() {
  KillTimer(kRcvSaveTimer);
  m_button.DestroyWindow();
  CFrameWnd::OnDestroy();
}

void CRcvSaveFrame::Rearm(BOOL reset) {
  // Only the low byte counts: a state of 0x0301 leaves 1 pending.
  m_pending = static_cast<int>(m_owner->m_importState & 0xFF);
  if (reset) m_statusWords[0] = m_statusWords[1] = 0;
  Invalidate();
  UpdateWindow();
}

void CRcvSaveFrame::Request(WPARAM save, LPARAM answered) {
  // Posting lets the timer or button handler return before the owner acts, which matters because
  // the owner may delete this frame.
  if (m_owner != nullptr && m_owner->m_hWnd != 0) m_owner->PostMessage(WM_RCV_SAVE_REQUEST, save, answered);
}

void CRcvSaveFrame::OnTimer(UINT_PTR id) {
  if (id != kRcvSaveTimer) return;
  KillTimer(kRcvSaveTimer);
  SYSTEMTIME now;
  GetLocalTime(&now);
  if (g_bBlockApplied == 1 && QuotesFinal(now) && (m_pending & 1) != 0) {
    Request(1, 0);
    // Bit 0 is known to be set, so the decrement clears just that bit: 1 becomes 0 and the timer
    // ends, 3 becomes 2 and later ticks send nothing.
    --m_pending;
  }
  if (m_pending != 0) SetTimer(kRcvSaveTimer, 500);
}

// The base handler is not called, so closing only asks the question and does not destroy the
// window.
void CRcvSaveFrame::OnClose() { OnSaveButton(); }

void CRcvSaveFrame::OnSaveButton() {
  // The box runs its own message loop, in which a tick could send the save while the user is still
  // deciding. Only Cancel, the default button, starts the timer again.
  KillTimer(kRcvSaveTimer);
  switch (MessageBox(kQuestion, kDataJobAppTitle, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3)) {
    case IDYES:
      // Tested after the box closes, since Rearm or ClearPending may have changed the count while
      // it was up.
      if ((m_pending & 1) != 0) {
        Request(1, 1);
        --m_pending;
      }
      break;
    case IDNO:
      Request(0, 1);
      break;
    default:  // Cancel (also Escape and the box's close): go on receiving
      SetTimer(kRcvSaveTimer, 1000);
      BringWindowToTop();
      break;
  }
}

LRESULT CRcvSaveFrame::OnShowDay(WPARAM, LPARAM) {
  // The day of the last applied quote and the owner's status line.
  m_quoteDay = theIssueTable.QuoteDay;
  std::snprintf(m_text, sizeof m_text, "受信日 %u 日\n\n%s", static_cast<unsigned>(m_quoteDay),
                m_owner != nullptr ? m_owner->StatusText() : "");
  Invalidate();
  UpdateWindow();
  return 0;
}

LRESULT CRcvSaveFrame::OnStopped(WPARAM, LPARAM) {
  ShowLine("受信停止中");
  return 0;
}

LRESULT CRcvSaveFrame::OnEnded(WPARAM, LPARAM) {
  ShowLine("受信終了");
  return 0;
}
