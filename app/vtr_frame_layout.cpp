// The main frame's layout: children in the client area, the view switch, the window placement,
// the size grip and the minimum size.

#include "analysis/engine/bda_mgr.h"
#include "issuedata/engine/center_current.h"
#include "app/vtr_frame.h"
#include "platform/win/message_queue.h"
#include "platform/win/user.h"
#include "platform/win/window_placement_text.h"
#include "journal/asset_wnd.h"
#include "libs/paintkit/paintkit.h"
#include "platform/afx/dc.h"
#include "platform/afx/screen.h"
#include "platform/afx/win_app.h"
#include "realtime/issue_list_wnd.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/market_overview_wnd.h"
#include "realtime/verar_eduvi_wnd.h"
#include "resources/frame_commands.h"
#include "widgets/sizing_limit.h"

namespace {

constexpr int kGripSize = 26;
constexpr int kStatusHeight = 26;
// Highest position allowed for the frame's top edge. OnMove watches for it and
// ApplyWindowPlacement enforces it.
constexpr LONG kTopLimit = 108;
constexpr int kMinWidth = 400;
constexpr int kMinHeight = 300;

// Invalidate is added because a move to an unchanged rectangle need not repaint the window. The
// pointer must not be null.
void MoveAndInvalidate(CWnd* wnd, const CRect& rect) {
  wnd->MoveWindow(&rect, TRUE);
  wnd->Invalidate();
}

}  // namespace

// Each rectangle is cut from those before it, so the order matters. Take a 1000 by 700 client,
// bars of 60 and 30, an info panel of 200, and a status window in a frame that is not maximised:
// the view gets (60,30)-(800,674), the status strip (60,674)-(974,700). If the view then uses only
// 500 of its width, its right edge becomes 560 and the info panel runs from 560 to 1000.
void CVtr_Frame::ArrangeChildren() {
  GetClientRect(&m_rcClient);
  m_rcMainBar = m_rcClient;
  m_rcMainBar.right = m_rcClient.left + BarThickness(m_pMainBar);
  MoveBar(m_pMainBar, m_rcMainBar);
  m_rcViewBar = m_rcClient;
  m_rcViewBar.left = m_rcMainBar.right;
  m_rcViewBar.bottom = m_rcClient.top + BarThickness(m_pViewBar);
  MoveBar(m_pViewBar, m_rcViewBar);
  m_rcView = m_rcClient;
  m_rcView.left = m_rcMainBar.right;
  m_rcView.top = m_rcViewBar.bottom;
  // The group selector is refilled on every arrangement, which also refreshes g_pBDAMgr when it
  // exists and shows no search result.
  FillGroupCombo();
  if (IsZoomed()) {
    // An empty rectangle at the corner: nothing is painted, no point hits it, and its left edge
    // still lets the status strip reach the full width.
    m_rcGrip = CRect(m_rcClient.right, m_rcClient.bottom, m_rcClient.right, m_rcClient.bottom);
  } else {
    m_rcGrip = CRect(m_rcClient.right - kGripSize, m_rcClient.bottom - kGripSize, m_rcClient.right,
                     m_rcClient.bottom);
  }
  if (g_pImportManager != nullptr) {
    m_rcStatus = CRect(m_rcMainBar.right, m_rcClient.bottom - kStatusHeight, m_rcGrip.left, m_rcClient.bottom);
    g_pImportManager->MoveWindow(&m_rcStatus, TRUE);
    m_rcView.bottom = m_rcStatus.top;
  } else {
    m_rcStatus = CRect();
    // Without a status strip the grip is narrowed to zero width, so it is neither drawn nor hit,
    // and the view keeps the full height.
    m_rcGrip.left = m_rcClient.right;
  }
  m_rcView.right -= m_infoPanelWidth;
  // Must come before m_rcInfo is set, because the view may pull in m_rcView.right and the info
  // panel takes what is left.
  LayOutShownView();
  m_rcInfo = CRect(m_rcView.right, m_rcView.top, m_rcClient.right, m_rcView.bottom);
  MoveInfoPanel(m_rcInfo);
  UpdateWindow();
  // The centring request serves one arrangement only. SwitchView sets it, LayOutShownView passes
  // it to the board, and later arrangements pass 0 until the next switch.
  g_bCenterCurrent = 0;
}

// The issue list and the board report the width they use and m_rcView shrinks to it; the other
// views fill the rectangle. A view that does not exist leaves m_rcView unchanged.
void CVtr_Frame::LayOutShownView() {
  switch (ShownViewBit(m_viewFlags)) {
    case kViewIssueList:
      if (g_pIssueListView != nullptr) {
        CSize used = g_pIssueListView->Layout(m_rcView);
        m_rcView.right = m_rcView.left + used.cx;
        MoveAndInvalidate(g_pIssueListView, m_rcView);
      }
      break;
    case kViewAnalysis:
      if (g_pBDAMgr != nullptr) g_pBDAMgr->MoveWindow(m_rcView, TRUE);
      break;
    case kViewBoard:
      if (g_pVerarEduviView != nullptr) {
        g_pVerarEduviView->m_bCenter = g_bCenterCurrent;
        CSize used = g_pVerarEduviView->Layout(m_rcView);
        m_rcView.right = m_rcView.left + used.cx;
        MoveAndInvalidate(g_pVerarEduviView, m_rcView);
      }
      break;
    case kViewMarket:
      if (g_pMarketView != nullptr) MoveAndInvalidate(g_pMarketView, m_rcView);
      break;
    case kViewAsset:
      if (g_pAssetView != nullptr) MoveAndInvalidate(g_pAssetView, m_rcView);
      break;
    default:
      break;
  }
}

// Hides the view by moving it to an empty rectangle; the window itself lives on. The view is found
// through m_viewFlags, so call this before the flags change.
void CVtr_Frame::HideShownView() {
  const CRect none;
  switch (ShownViewBit(m_viewFlags)) {
    case kViewIssueList:
      if (g_pIssueListView != nullptr) g_pIssueListView->MoveWindow(&none, TRUE);
      break;
    case kViewAnalysis:
      if (g_pBDAMgr != nullptr) g_pBDAMgr->MoveWindow(none, TRUE);
      break;
    case kViewBoard:
      if (g_pVerarEduviView != nullptr) g_pVerarEduviView->MoveWindow(&none, TRUE);
      break;
    case kViewMarket:
      if (g_pMarketView != nullptr) g_pMarketView->MoveWindow(&none, TRUE);
      break;
    case kViewAsset:
      if (g_pAssetView != nullptr) g_pAssetView->MoveWindow(&none, TRUE);
      break;
    default:
      break;
  }
}

void CVtr_Frame::OnViewCommand(UINT id) {
  switch (id) {
    case ID_VIEW_ISSUE_LIST:
      SwitchView(kViewIssueList);
      break;
    case ID_VIEW_BOARD:
      SwitchView(kViewBoard);
      break;
    case ID_VIEW_ANALYSIS:
      SwitchView(kViewAnalysis);
      break;
    case ID_VIEW_MARKET:
      SwitchView(kViewMarket);
      break;
    default:
      break;  // the asset view comes with the frame's commands
  }
}

void CVtr_Frame::SwitchView(DWORD viewBit) {
  StartPelgrinIfMissing();
  bool exists = false;
  switch (viewBit) {
    case kViewIssueList:
      exists = g_pIssueListView != nullptr;
      break;
    case kViewAnalysis:
      exists = g_pBDAMgr != nullptr;
      break;
    case kViewBoard:
      exists = g_pVerarEduviView != nullptr;
      break;
    case kViewMarket:
      exists = g_pMarketView != nullptr;
      break;
    case kViewAsset:
      exists = g_pAssetView != nullptr;
      break;
    default:
      break;
  }
  // A view that was not created leaves the present one on screen and the flags untouched.
  if (!exists) return;
  HideShownView();
  // Replaces the view bits and keeps the other flags.
  m_viewFlags = (m_viewFlags & ~kViewBits) | viewBit;
  if (viewBit == kViewBoard) g_pVerarEduviView->m_bCenter = 1;
  g_bCenterCurrent = 1;
  ArrangeChildren();
  UpdateViewButtons();
}

// Mode 1 gives the default rectangle; other modes keep the current one, pushed down if it is too
// high. In both cases the window ends up shown in its normal state.
void CVtr_Frame::ApplyWindowPlacement(int mode) {
  CRect window;
  GetWindowRect(&window);
  RECT work = AfxWorkArea();
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  if (mode == 1) {
    // Right and bottom are the work area's width and height, so with 1920 by 1040 the window is
    // 1920 wide and 932 high.
    wp.rcNormalPosition = CRect(0, kTopLimit, work.right - work.left, work.bottom - work.top);
  } else {
    wp.rcNormalPosition = window;
    if (window.top < kTopLimit) {
      wp.rcNormalPosition.top = kTopLimit;
      // The height is kept: a window from 50 to 650 moves to 108 to 708.
      wp.rcNormalPosition.bottom = kTopLimit + window.Height();
    }
  }
  wp.ptMinPosition = POINT{0, kTopLimit};
  wp.ptMaxPosition = POINT{0, kTopLimit};
  wp.showCmd = SW_SHOWNORMAL;
  SetWindowPlacement(&wp);
}

void CVtr_Frame::SaveWindowPlacement() {
  WINDOWPLACEMENT wp{};
  // Windows needs the length filled in before the call. The rectangle it returns is the restored
  // one, even while the frame is maximised or minimised.
  wp.length = sizeof wp;
  CWinApp* app = AfxGetApp();
  if (app == nullptr || !GetWindowPlacement(&wp)) return;
  app->WriteProfileString("Common", "FrmRect", WindowPlacementText(wp).c_str());
  app->WriteProfileInt("Common", "FrmShowCmd", static_cast<int>(wp.showCmd));
  app->WriteProfileInt("Common", "FrmFlgs", static_cast<int>(wp.flags));
}

void CVtr_Frame::PaintSizeGrip(CDC* dc) {
  if (m_rcGrip.IsRectEmpty()) return;
  GD_Draw3DBox(dc, m_rcGrip, m_bGripPressed ? 2 : 6, -1, -1, -1, -1);
  // Centres a 10 by 10 picture: in the 26 pixel grip it starts 8 pixels in.
  GD_DrawTransBitmap(dc, &m_gripBitmap, m_rcGrip.left + (m_rcGrip.Width() - 10) / 2,
                     m_rcGrip.top + (m_rcGrip.Height() - 10) / 2, 0, 0x808000, -1, -1);
}

void CVtr_Frame::OnPaint() {
  CPaintDC dc(this);
  PaintSizeGrip(&dc);
}

void CVtr_Frame::OnSize(UINT type, int cx, int cy) {
  CFrameWnd::OnSize(type, cx, cy);
  if (type == SIZE_MINIMIZED) {
    m_bMinimized = true;
    PostToSibling(kInfoViewerClass, kInfoViewerTitle, 0x1710, 1, 3);
    PostToSibling(kNewsViewerClass, kNewsViewerTitle, 0x1700, 1, 3);
  } else if (m_bMinimized) {
    // The flag lets the siblings hear of a restore once, not on each later resize. The last value
    // sent is 3 on minimising and 4 on restoring.
    m_bMinimized = false;
    PostToSibling(kInfoViewerClass, kInfoViewerTitle, 0x1710, 1, 4);
    PostToSibling(kNewsViewerClass, kNewsViewerTitle, 0x1700, 1, 4);
  }
  // A minimised frame reports a zero size, and arranging for that would collapse the children.
  if (cx != 0 && cy != 0) {
    ArrangeChildren();
    InvalidateRect(&m_rcGrip);
  }
  StartPelgrinIfMissing();
}

void CVtr_Frame::OnSizing(UINT side, RECT* rect) {
  CFrameWnd::OnSizing(side, rect);
  HoldSizingToMinimum(side, rect, kMinWidth, kMinHeight);
}

void CVtr_Frame::OnMove(int x, int y) {
  CFrameWnd::OnMove(x, y);
  StartPelgrinIfMissing();
  CRect window;
  GetWindowRect(&window);
  // Windows parks a minimised window at large negative coordinates, and the test on y leaves it
  // there. The placement causes another move message, but the top is then at the limit, so the
  // correction does not repeat.
  if (y >= 0 && window.top < kTopLimit) ApplyWindowPlacement(0);
}

void CVtr_Frame::OnMouseMove(UINT flags, CPoint point) {
  ::SetCursor(m_rcGrip.PtInRect(point) ? m_hSizeCursor : m_hArrowCursor);
  CFrameWnd::OnMouseMove(flags, point);
}

void CVtr_Frame::OnLButtonDown(UINT flags, CPoint point) {
  SetFocus();
  if (m_rcGrip.PtInRect(point)) {
    m_bGripPressed = 1;
    InvalidateRect(&m_rcGrip, FALSE);
    // The pressed look must be painted now, because the system command below runs its own sizing
    // loop and returns only when the sizing ends.
    UpdateWindow();
    CPoint screen = point;
    ClientToScreen(&screen);
    SendMessage(WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT, MAKELPARAM(screen.x, screen.y));
    m_bGripPressed = 0;
    InvalidateRect(&m_rcGrip, FALSE);
    UpdateWindow();
  }
  CFrameWnd::OnLButtonDown(flags, point);
}

void CVtr_Frame::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CFrameWnd::OnActivate(state, other, minimized);
  if (state != WA_INACTIVE && !minimized) ActivateBarTips();
}

// The system uses the low four bits of id itself, so they are masked off before the comparison.
void CVtr_Frame::OnSysCommand(UINT id, LPARAM lParam) {
  // A second start of the program asks this copy to come forward: restored when minimised,
  // else brought to the foreground.
  if ((id & 0xFFF0) == SC_RESTORE && !IsIconic()) {
    SetForegroundWindow();
    return;
  }
  CFrameWnd::OnSysCommand(id, lParam);
}
