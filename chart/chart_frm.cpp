/*
 * Builds a chart window from a button bar and a view, shows it once an issue has loaded, and saves
 * its state when it goes. The constructor creates the window, which runs OnCreate; the manager
 * then calls Attach and ShowIssue. Closing stops the advance and lets the view confirm its
 * settings, destruction of the window saves the display settings, and the destructor frees the
 * slot.
 */
#include "chart/chart_frm.h"

#include <algorithm>

#include "chart/chart_list_wnd.h"
#include "chart/chart_view.h"
#include "chart/chart_window_list.h"
#include "platform/afx/cursor.h"
#include "platform/afx/freed_memory.h"
#include "platform/afx/win_app.h"
#include "platform/win/user.h"
#include "settings/closing_flag.h"
#include "settings/frame_messages.h"
#include "settings/sys_env.h"
#include "widgets/bitmap_button_bar.h"
#include "widgets/chart_frame_class.h"

namespace {

constexpr char kChartFrameClass[] = "KChartFrm";
constexpr UINT kProgramIcon = 1600;

}  // namespace

BEGIN_MESSAGE_MAP(CKChartFrm, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_SIZING()
ON_WM_ACTIVATE()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CKChartFrm::CKChartFrm() {
  // LoadFrame runs OnCreate before it returns, and the bar built there has rules that read the
  // screen class, so the class is set first.
  m_screenClass = ScreenClass();
  LoadFrame(kChartFrameResource, WS_OVERLAPPEDWINDOW);
}

CKChartFrm::~CKChartFrm() {
  if (m_pSlotFlag != nullptr) *m_pSlotFlag = 0;
  delete m_pBar;
  delete m_pView;
  // The last chart's close gives back what the charts freed, so opening and closing charts again
  // does not grow the program.
  if (m_pSlotFlag != nullptr && g_chartWindowList.CountOpen() == 0) ReturnFreedMemory();
}

std::int16_t CKChartFrm::ScreenClass() {
  const int w = GetSystemMetrics(SM_CXFULLSCREEN);
  // The full-screen height excludes the caption, so it is added back: a client area of 1024 by 735
  // with a caption of 19 counts as 754 high and gives class 2.
  const int h = GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION);
  if (w >= 1000 && h >= 750) return 2;
  if (w >= 800 && h >= 600) return 1;
  return 0;
}

BOOL CKChartFrm::PreCreateWindow(CREATESTRUCT& cs) {
  PrepareChartFrameClass(cs, kChartFrameClass, kProgramIcon);
  return TRUE;
}

int CKChartFrm::OnCreate(LPCREATESTRUCT cs) {
  if (CFrameWnd::OnCreate(cs) == -1) return -1;
  m_pBar = new CBitmapButtonBar(this);
  if (m_pBar->GetSafeHwnd() == 0) return -1;
  m_pView = new CKChartView;
  if (!m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, 0)) {
    delete m_pView;
    m_pView = nullptr;
    return -1;
  }
  // The settings and the bar kind must be in the view before BuildBar, which sets the buttons'
  // checks from them.
  LoadDispSettings();
  // A stored value outside the three bar kinds is pulled to the nearest one, so 7 becomes 2.
  m_pView->SetBarKind(static_cast<WORD>(std::clamp<int>(SysEnv::Common::ActiveDat, 0, 2)));
  BuildBar();
  return 0;
}

void CKChartFrm::Attach(DWORD* slotFlag, std::int16_t* openCounter) {
  m_pSlotFlag = slotFlag;
  m_pOpenCounter = openCounter;
}

DWORD CKChartFrm::ShowIssue(SHORT issueIndex) {
  if (m_pView == nullptr || !m_pView->SetIssue(static_cast<WORD>(issueIndex))) return 0;
  if (m_pView->LoadIssue() == 0) return 0;
  // Set only after a successful load, so OnDestroy saves nothing for a window whose issue never
  // loaded.
  m_shown = 1;
  m_pView->SetTitle();
  PlaceFirstShow();
  m_pView->LayOutOnce();
  return 1;
}

void CKChartFrm::PlaceFirstShow() {
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  if (m_printMode == 1) {
    wp.rcNormalPosition = RECT{0, 50, 0, 50};
  } else {
    CRect r(0, 120, 800, 600);
    r.right = std::max<LONG>(r.right, r.left + kMinFrameSize);
    r.bottom = std::max<LONG>(r.bottom, r.top + kMinFrameSize);
    // With a counter of 2 and a caption of 19 the window moves 38 right and down, to (38, 158).
    // Without a counter it stays at (0, 120).
    const int shift = (m_pOpenCounter != nullptr ? *m_pOpenCounter : 0) * GetSystemMetrics(SM_CYCAPTION);
    r.OffsetRect(shift, shift);
    wp.rcNormalPosition = r;
  }
  wp.showCmd = SW_SHOWNORMAL;
  wp.ptMinPosition = POINT{0, 0};
  // The negative position puts the sizing borders of a maximised window outside the screen.
  wp.ptMaxPosition = POINT{-GetSystemMetrics(SM_CXFRAME), -GetSystemMetrics(SM_CYFRAME)};
  SetWindowPlacement(&wp);
}

void CKChartFrm::OnSize(UINT type, int cx, int cy) {
  CFrameWnd::OnSize(type, cx, cy);
  // Size messages also arrive while the window is being created, before the view exists.
  if (m_pView == nullptr || type == SIZE_MINIMIZED) return;
  if (m_pBar != nullptr) m_pBar->MoveWindow(0, 0, cx, kChartBarHeight);
  m_pView->SetMaximised(IsZoomed() != FALSE);
  // The view gets what the bar leaves: a height of 450 gives it 420, and one below 30 gives 0, not
  // a negative height.
  m_pView->MoveWindow(0, kChartBarHeight, cx, std::max(0, cy - kChartBarHeight));
}

// The wheel scrolls the list by a line in list mode; the chart takes no wheel.
BOOL CKChartFrm::OnMouseWheel(UINT, short delta, CPoint) {
  if (m_pView != nullptr && m_pView->m_listMode != 0 && m_pView->m_pList != nullptr) {
    m_pView->m_pList->PostMessage(WM_VSCROLL, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
  }
  return TRUE;
}

void CKChartFrm::OnClose() {
  StopAdvance();
  if (!g_bClosing) {
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd != nullptr) {
      app->m_pMainWnd->PostMessage(WM_SELECT_CURRENT_ISSUE);
    }
  }
  // The view is asked before the base class closes the window, while both still exist.
  if (m_pView != nullptr) m_pView->ConfirmSaveSettings();
  CFrameWnd::OnClose();
}

void CKChartFrm::OnDestroy() {
  // Saving comes before the base handler, while the window still has a placement to read. Print
  // frames are left out.
  if (m_printMode == 0 && m_shown == 1) SaveDispSettings();
  if (m_pOpenCounter != nullptr) *m_pOpenCounter = 0;
  CFrameWnd::OnDestroy();
}
