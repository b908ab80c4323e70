/*
 * Lays out and drives the analysis view, passing most requests on to the list and the information
 * pane it creates in OnCreate. A size change, a pane switch or a new display font goes through
 * RecalcLayout, which only computes rectangles, and then MoveChildren, which applies them. The
 * children hold pointers to the frame's font objects, so those objects are refilled in place and
 * must outlive the children. The pane, condition-row and narrow-column switches live here as
 * flags, and their toggle methods can also reapply the current state.
 */
#include "analysis/bda_frame_wnd.h"

#include <algorithm>
#include <iterator>

#include "analysis/engine/bda_options.h"
#include "issuedata/engine/issue_table.h"
#include "libs/paintkit/paintkit.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "resources/analysis_commands.h"
#include "resources/frame_commands.h"

namespace {

constexpr int kBarHeight = 5;

// The frame's navigation commands 1700-1706 as the list's keys (1704 moves nothing).
UINT KeyOfCommand(UINT id) {
  switch (id) {
    case ID_KEY_DOWN: return VK_DOWN;
    case ID_KEY_LEFT: return VK_LEFT;
    case ID_KEY_PAGE_DOWN: return VK_NEXT;
    case ID_KEY_PAGE_UP: return VK_PRIOR;
    case ID_KEY_RIGHT: return VK_RIGHT;
    case ID_KEY_UP: return VK_UP;
    default: return 0;
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CBDAFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CBDAFrameWnd::CBDAFrameWnd(CBDAData* data, CBDAQuery* query, CWnd* parent)
    : m_pParent(parent), m_pData(data), m_pQuery(query), m_infoShown(g_BDAOptions.showInfo != 0),
      m_condShown(g_BDAOptions.showCond != 0) {
  // The fonts must exist before Create, which runs OnCreate before it returns; the list and the
  // pane receive the fonts' addresses there.
  m_dispFont.CreateFontIndirect(&g_BDAOptions.dispFont);
  m_uiFont.CreateFont(-13, 0, 0, 0, 400, 0, 0, 0, 128, 3, 2, 1, 48, "ＭＳ Ｐゴシック");
  m_printFont.CreateFontIndirect(&g_BDAOptions.printFont);
  Create(kAfxWndClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(), parent, 0);
}

// The children go first: the fonts they point to are members, destroyed only after this body.
CBDAFrameWnd::~CBDAFrameWnd() {
  delete m_pList;
  delete m_pInfo;
}

int CBDAFrameWnd::OnCreate(LPCREATESTRUCT cs) {
  // Returning -1 from WM_CREATE makes the window creation fail.
  if (CWnd::OnCreate(cs) == -1) return -1;
  m_pList = new CBDAListWnd(m_pData, m_pQuery, &m_dispFont, &m_printFont, this);
  m_pInfo = new CBDAInfoWnd(m_pQuery, &m_dispFont, this);
  m_pList->Init();
  m_pInfo->Create();
  return 0;
}

// With a client 600 high and a pane of 101, the pane takes 0-101, the bar 101-106 and the list
// 106-600. With the pane hidden its rectangle is empty, which makes MoveChildren hide it, and the
// list starts at 5.
void CBDAFrameWnd::RecalcLayout() {
  CRect client;
  GetClientRect(&client);
  if (m_infoShown && m_pInfo != nullptr) {
    const int h = m_pInfo->GetHeight();
    m_rcInfo = CRect(client.left, client.top, client.right, h);
    m_rcBar = CRect(client.left, h, client.right, h + kBarHeight);
  } else {
    m_rcInfo = CRect();
    m_rcBar = CRect(client.left, client.top, client.right, kBarHeight);
  }
  m_rcList = CRect(client.left, m_rcBar.bottom, client.right, client.bottom);
  if (m_pList != nullptr) m_pList->SetFont(&m_dispFont, FALSE);
}

void CBDAFrameWnd::MoveChildren() {
  if (m_pInfo != nullptr) {
    m_pInfo->MoveWindow(&m_rcInfo, TRUE);
    m_pInfo->ShowWindow(m_rcInfo.Width() > 0 && m_rcInfo.Height() > 0 ? SW_SHOW : SW_HIDE);
  }
  if (m_pList != nullptr) m_pList->MoveWindow(&m_rcList, TRUE);
}

void CBDAFrameWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  RecalcLayout();
  MoveChildren();
}

void CBDAFrameWnd::Move(const RECT& rect, BOOL repaint) {
  if (m_hWnd != 0) MoveWindow(&rect, repaint);
}

void CBDAFrameWnd::Repaint() {
  if (m_hWnd == 0) return;
  Invalidate(FALSE);
  UpdateWindow();
  if (m_pList != nullptr) {
    m_pList->Invalidate(FALSE);
    m_pList->UpdateWindow();
  }
  RepaintInfo();
}

void CBDAFrameWnd::RepaintInfo() {
  if (!m_infoShown || m_pInfo == nullptr || m_pInfo->m_hWnd == 0) return;
  // Erased, unlike the list, because the pane writes its texts with a transparent background.
  m_pInfo->Invalidate(TRUE);
  m_pInfo->UpdateWindow();
}

void CBDAFrameWnd::OnPaint() {
  CPaintDC dc(this);
  GD_Draw3DBox(&dc, m_rcBar, m_barPressed ? GD_SUNKEN : GD_RAISED, kGdDefault, kGdDefault, kGdDefault, kGdDefault);
}

// Updates at once, so the pressed look follows the mouse without waiting for the next paint
// message.
void CBDAFrameWnd::RepaintBar() {
  InvalidateRect(&m_rcBar, FALSE);
  UpdateWindow();
}

void CBDAFrameWnd::OnLButtonDown(UINT flags, CPoint point) {
  if (m_pParent != nullptr) m_pParent->SetFocus();
  if (!m_rcBar.PtInRect(point)) {
    CWnd::OnLButtonDown(flags, point);
    return;
  }
  // From here until the button is released the capture brings mouse messages in from outside the
  // bar as well; m_barPressed tells whether the pointer is over it.
  m_barCaptured = TRUE;
  m_barPressed = TRUE;
  RepaintBar();
  SetCapture();
}

void CBDAFrameWnd::OnMouseMove(UINT flags, CPoint point) {
  if (!m_barCaptured) {
    CWnd::OnMouseMove(flags, point);
    return;
  }
  const BOOL inside = m_rcBar.PtInRect(point);
  // Repaints only when the pointer enters or leaves the bar, not on every move.
  if (inside == m_barPressed) return;
  m_barPressed = inside;
  RepaintBar();
}

void CBDAFrameWnd::OnLButtonUp(UINT flags, CPoint point) {
  if (m_barCaptured) {
    // Cleared before the toggle, whose own repaint would otherwise draw the bar still pressed.
    m_barCaptured = FALSE;
    m_barPressed = FALSE;
    // The switch is kept in the options, as the menu command keeps it, for the profile to store.
    if (m_rcBar.PtInRect(point)) g_BDAOptions.showInfo = ToggleInfoPane(TRUE, TRUE) ? 1 : 0;
    RepaintBar();
    ReleaseCapture();
  }
  CWnd::OnLButtonUp(flags, point);
}

// The two arguments are independent: toggle flips the flag, apply lays the frame out again, and
// with both FALSE the call just reports the state. Without a window only the flag changes, and the
// next OnSize picks it up.
BOOL CBDAFrameWnd::ToggleInfoPane(BOOL toggle, BOOL apply) {
  if (toggle) m_infoShown = !m_infoShown;
  if (apply && m_hWnd != 0) {
    RecalcLayout();
    MoveChildren();
    Invalidate(TRUE);
    UpdateWindow();
  }
  return m_infoShown;
}

BOOL CBDAFrameWnd::ToggleConditionRows(BOOL toggle, BOOL apply) {
  if (toggle) m_condShown = !m_condShown;
  if (apply && m_pList != nullptr) m_pList->ShowConditionRows(m_condShown, TRUE);
  return m_condShown;
}

void CBDAFrameWnd::SetQueryColumns(const BDAListItems& items) {
  if (m_pList == nullptr) return;
  m_pList->ClearColumns();
  SHORT n = 0;
  for (int j = 0; j < 26; ++j) {
    const BYTE item = items.order[j];
    // Empty slots are skipped, so the columns close up: an order of 5, 0, 12 gives column 0 item 5
    // and column 1 item 12, and n ends at 2.
    if (item == 0) continue;
    m_pList->SetColumn(n, item, m_narrow ? g_BDAOptions.cellWidthPaint : g_BDAOptions.cellWidth[item]);
    ++n;
  }
  // The name column is grid column 0.
  m_pList->SetColumn(-1, 0, g_BDAOptions.cellWidth[0]);
  m_pList->SetColumnCount(n, FALSE);
}

// Items count from 1 and rows from 0, so the caller must pass 26 entries.
void CBDAFrameWnd::SetQueryColors(const BDAItemRow* rows) {
  if (m_pList == nullptr) return;
  for (int k = 1; k <= 26; ++k) m_pList->SetItemColors(static_cast<BYTE>(k), rows[k - 1].highColor, rows[k - 1].lowColor);
}

// With toggle FALSE the widths of the current view are applied again. The name column keeps its
// own width in both views.
void CBDAFrameWnd::ToggleNarrowColumns(BOOL toggle) {
  DWORD narrow[kBdaCellWidths];
  std::fill(std::begin(narrow), std::end(narrow), g_BDAOptions.cellWidthPaint);
  narrow[0] = g_BDAOptions.cellWidth[0];
  const BOOL mode = toggle ? !m_narrow : m_narrow;
  if (m_pList != nullptr) m_pList->ApplyColumnWidths(mode ? narrow : g_BDAOptions.cellWidth);
  m_narrow = mode;
}

void CBDAFrameWnd::SetListColors(COLORREF text, COLORREF line, COLORREF back) {
  if (m_pList != nullptr) m_pList->SetColors(text, line, back);
}

// The row height and the pane height both depend on the font, so the layout is measured again
// before the children move. Refilling the same CFont keeps the pointers held by the list and the
// pane valid.
void CBDAFrameWnd::SetDisplayFont(const LOGFONT* font) {
  m_dispFont.DeleteObject();
  m_dispFont.CreateFontIndirect(font);
  RecalcLayout();
  if (m_pList != nullptr) m_pList->UpdateRowHeight();
  MoveChildren();
}

void CBDAFrameWnd::SetPrintFont(const LOGFONT* font) {
  m_printFont.DeleteObject();
  m_printFont.CreateFontIndirect(font);
}

// The row count and the cursor only invalidate the list: a query run sets both, then repaints
// the pane once.
void CBDAFrameWnd::SetRowCount(SHORT count) {
  if (m_pList != nullptr) m_pList->SetRowCount(count, FALSE);
}

void CBDAFrameWnd::ReselectCurrentCell() {
  if (m_pList != nullptr) m_pList->SelectCell(m_pList->m_current.column, m_pList->m_current.row, FALSE);
}

void CBDAFrameWnd::ScrollToRow(LONG row, BOOL firstColumn) {
  if (m_pList == nullptr) return;
  m_pList->ScrollToRow(row, TRUE);
  // The cursor row is read after the scroll, so this changes the column and keeps the row the
  // scroll left.
  if (firstColumn) m_pList->SelectCell(m_pList->m_firstCol, m_pList->m_current.row, TRUE);
}

void CBDAFrameWnd::OnKeyCommand(UINT id) {
  if (m_pList == nullptr || id < ID_KEY_DOWN || id > ID_KEY_UP) return;
  if (const UINT key = KeyOfCommand(id)) m_pList->OnKeyMove(key);
  // Turns the grid row into a position in the display list: row 7 under five fixed rows is entry
  // 2. This runs even for the command that moves nothing.
  theIssueTable.CurrentGroupPos = m_pList->m_current.row - m_pList->m_fixedRows;
}

void CBDAFrameWnd::PostToggleMark() {
  // Posted, not sent, so the list handles the command from the message queue after this call has
  // returned.
  if (m_pList == nullptr || m_pList->m_hWnd == 0) return;
  ::PostMessage(m_pList->m_hWnd, WM_COMMAND, ID_ANALYSIS_LIST_TOGGLE_MARK, 0);
}
