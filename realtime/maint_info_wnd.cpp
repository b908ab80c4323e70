/*
 * Paints the status panel and keeps what it shows. Creating the window loads the font and lamp
 * pictures, and destroying it saves the notices and releases them again. The status text lives in
 * a fixed buffer that PaintStatusLine draws, both for a normal paint and for an immediate update
 * from SetStatusText. Other code reaches that update through ShowPanelStatus, which goes by way of
 * g_pImportManager.
 */
#include "realtime/maint_info_wnd.h"

#include <cstring>

#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/running_data_job.h"
#include "libs/paintkit/paintkit.h"
#include "platform/afx/dc.h"
#include "platform/afx/message_box.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/text.h"
#include "realtime/rcv_save_frame.h"
#include "settings/issue_table_settings.h"
#include "settings/sys_env.h"

CMaintInfoWnd* g_pImportManager = nullptr;

namespace {

// Pixels of this colour in a lamp picture are left undrawn, so the panel shows through around the
// lamp.
constexpr COLORREF kLampKey = RGB(0, 128, 128);
constexpr int kLampTop = 3;
constexpr char kCredit[] = "株価情報提供：LUMEX";

// The four lamps: where each stands and whether its function is on.
struct Lamp {
  int x;
  bool (*on)();
};
// The conditions are read afresh at each paint, so a changed setting shows only once the panel is
// painted again.
const Lamp kLampPlaces[] = {
    {380, [] { return SysEnv::Receive::AutoReceive == 1 && SysEnv::Receive::AutoReceiveMode == 0; }},
    {432, [] { return SysEnv::Receive::AutoQuery != 0; }},
    {484, [] { return SysEnv::RealSort::RSortAuto != 0; }},
    {536, [] { return (SysEnv::Alarm::AlarmCtrl & 0x1) != 0; }},
};
// Pairs of on and off in the order of kLampPlaces; PaintLamps computes its index from this order,
// so both tables must change together.
constexpr UINT kLampIds[8] = {IDB_LAMP_IMPORT_ON, IDB_LAMP_IMPORT_OFF, IDB_LAMP_QUERY_ON, IDB_LAMP_QUERY_OFF,
                              IDB_LAMP_SORT_ON,   IDB_LAMP_SORT_OFF,   IDB_LAMP_ALARM_ON, IDB_LAMP_ALARM_OFF};

int Middle(const CRect& client) { return (client.top + client.bottom) / 2; }

}  // namespace

BEGIN_MESSAGE_MAP(CMaintInfoWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_MESSAGE(WM_RCV_SAVE_REQUEST, OnSaveRequest)
END_MESSAGE_MAP()

CMaintInfoWnd::CMaintInfoWnd(CWnd* frame) {
  // OnCreate runs inside this call, so the font and lamps are ready when it returns. The rectangle
  // is empty until the frame sizes the panel.
  Create(kAfxWndClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(), frame, 0);
  LoadNotices();
  // Data jobs write the panel's line too (on the user-interface thread, through their dialog).
  g_pShowPanelStatus = [](const char* text) { ShowPanelStatus(text); };
}

CMaintInfoWnd::~CMaintInfoWnd() {
  // Cleared before the window goes, so no data job is offered the panel while OnDestroy runs.
  g_pShowPanelStatus = nullptr;
  // Destroyed here, while the object is still a panel, so that its WM_DESTROY saves the notices.
  if (m_hWnd != 0) DestroyWindow();
}

BOOL CMaintInfoWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CWnd::PreCreateWindow(cs);
}

int CMaintInfoWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  LOGFONT lf{};
  // A negative height asks for the height of the characters themselves, without the internal
  // leading.
  lf.lfHeight = -10;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  // The structure was zeroed, so copying at most one byte less than the field keeps the name
  // terminated.
  std::strncpy(lf.lfFaceName, "ＭＳ ゴシック", LF_FACESIZE - 1);
  m_font.CreateFontIndirect(&lf);
  for (int i = 0; i < 8; ++i) m_lamps[i].LoadBitmap(kLampIds[i]);
  return 0;
}

void CMaintInfoWnd::OnDestroy() {
  DeleteSaveWindow();
  SaveNotices();
  m_font.DeleteObject();
  for (CBitmap& lamp : m_lamps) lamp.DeleteObject();
  CWnd::OnDestroy();
}

void CMaintInfoWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  GD_Draw3DBox(&dc, client, GD_RAISED, kGdDefault, kGdDefault, kGdDefault, kGdDefault);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  PaintStatusLine(&dc, client);
  PaintLamps(&dc);
  // The old font goes back before the DC is released, because m_font must not be selected anywhere
  // when OnDestroy deletes it.
  CFont* oldFont = dc.SelectObject(&m_font);
  CRect credit(client.left + 602, Middle(client) - 10, client.left + 900, Middle(client) + 10);
  dc.DrawText(kCredit, -1, &credit, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc.SelectObject(oldFont);
  dc.SetBkMode(oldMode);
}

// The caller must have set the background mode to TRANSPARENT. With a client height of 24 the
// middle is 12, so the box spans 2 to 22.
void CMaintInfoWnd::PaintStatusLine(CDC* dc, const CRect& client) {
  const int m = Middle(client);
  CRect box(client.left + 30, m - 10, client.left + 350, m + 10);
  GD_Draw3DBox(dc, box, GD_SUNKEN, kGdDefault, kGdDefault, kGdDefault, kGdDefault);
  CFont* oldFont = dc->SelectObject(&m_font);
  const COLORREF oldColor = dc->SetTextColor(GetSysColor(COLOR_MENUTEXT));
  // The text stays inside the box's edges.
  CRect text(client.left + 32, m - 10, box.right - 2, m + 10);
  dc->DrawText(m_statusText, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc->SetTextColor(oldColor);
  dc->SelectObject(oldFont);
}

void CMaintInfoWnd::PaintLamps(CDC* dc) {
  for (int i = 0; i < 4; ++i) {
    // The on picture is at the even index and the off picture follows: lamp 3 switched off takes 2
    // * 3 + 1 = 7.
    CBitmap& picture = m_lamps[2 * i + (kLampPlaces[i].on() ? 0 : 1)];
    GD_DrawTransBitmap(dc, &picture, kLampPlaces[i].x, kLampTop, 0, kLampKey, -1, -1);
  }
}

void CMaintInfoWnd::SetStatusText(const char* text, BOOL repaint) {
  const std::string_view given = text != nullptr ? text : "";
  // If byte 255 would be the first half of a two-byte character, the cut falls at 254. The
  // terminator thus lands at index 255 at the latest, the buffer's last byte.
  const std::size_t length = Cp932CutLength(given, kStatusTextMax);
  std::memcpy(m_statusText, given.data(), length);
  m_statusText[length] = '\0';
  if (!repaint || m_hWnd == 0) return;
  // Drawing directly instead of invalidating makes the text appear even while the caller is busy
  // and handles no messages.
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.SetBkMode(TRANSPARENT);
  PaintStatusLine(&dc, client);
}

void CMaintInfoWnd::LoadNotices() {
  // Without a system folder there is no file of the notices.
  if (theIssueTable.SystemFolder[0] == '\0') return;
  if (ReadMaintNotices(MaintNoticesPath(theIssueTable.SystemFolder), m_notices) == NoticeRead::Damaged) {
    AfxMessageBox("メンテナンス情報ファイルの読み込みに失敗しました。");
  }
}

void CMaintInfoWnd::SaveNotices() {
  if (theIssueTable.SystemFolder[0] == '\0') return;
  if (!WriteMaintNotices(MaintNoticesPath(theIssueTable.SystemFolder), m_notices)) {
    AfxMessageBox("メンテナンス情報ファイルの保存に失敗しました。");
  }
}

void ShowPanelStatus(const char* text) {
  if (g_pImportManager != nullptr) g_pImportManager->SetStatusText(text, TRUE);
}
