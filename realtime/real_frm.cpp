/*
 * Runs the window round one intraday chart: it sizes itself to the chart, passes its look to the
 * view and turns tool bar and key commands into changes of that look. Size changes, moves and
 * activation go through Relayout, which sets the title and window size and then lays the view out.
 * The width and ratio commands leave the window's size alone and take the shorter way through
 * RedrawView. The frame's m_look is the master copy, written over the view's at each layout.
 */
#include "realtime/real_frm.h"

#include <cstdio>
#include <cstring>

#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/market_name.h"
#include "platform/afx/dc.h"
#include "platform/win/text.h"
#include "realtime/engine/real_data_file.h"
#include "realtime/real_dump_dlg.h"
#include "resources/real_chart_commands.h"
#include "resources/real_chart_resources.h"
#include "widgets/chart_frame_class.h"

namespace {

constexpr char kRealFrameClass[] = "RealFrm";
constexpr UINT kButtons[] = {ID_REAL_SIZE1,     ID_REAL_SIZE2,      ID_REAL_SIZE3, ID_REAL_WIDTH,
                             ID_REAL_RATIO_UP, ID_REAL_RATIO_DOWN, ID_REAL_DUMP,  ID_REAL_PRINT};
// The top edge a chart may not take: the main window's bars lie above it.
constexpr int kLowestTop = 108;

}  // namespace

std::string RealChartTitle(BYTE flags, WORD code, const char* name) {
  char market[8] = "";
  FormatMarketName(market, flags);
  // The name need not end within its 12 bytes. If byte 12 is the first half of a double-byte
  // character, the cut falls to 11 so that no half character is shown.
  const std::string_view full(name, strnlen(name, 12));
  char title[48];
  std::snprintf(title, sizeof title, "%.4s %04d %.*s", market, code, static_cast<int>(Cp932CutLength(full, 12)),
                full.data());
  return title;
}

BEGIN_MESSAGE_MAP(CRealFrm, CFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_MOVE()
ON_WM_SIZE()
ON_WM_ACTIVATE()
ON_WM_PAINT()
ON_COMMAND_RANGE(ID_REAL_SIZE1, ID_REAL_SIZE3, OnSizeCommand)
ON_COMMAND(ID_REAL_WIDTH, OnToggleWidth)
ON_COMMAND(ID_REAL_RATIO_UP, OnRatioUp)
ON_COMMAND(ID_REAL_RATIO_DOWN, OnRatioDown)
ON_COMMAND(ID_REAL_DUMP, OnDumpList)
ON_COMMAND(ID_REAL_PRINT, OnPrint)
ON_COMMAND_RANGE(ID_REAL_CURSOR_TOGGLE, ID_REAL_CURSOR_LAST, OnCursorCommand)
END_MESSAGE_MAP()

CRealFrm::CRealFrm() = default;

// The frame owns the view object, made in OnCreate; it stays null if creation stopped before that.
CRealFrm::~CRealFrm() { delete m_view; }

BOOL CRealFrm::CreateChart() {
  return LoadFrame(kRealChartResource, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN);
}

BOOL CRealFrm::PreCreateWindow(CREATESTRUCT& cs) {
  PrepareChartFrameClass(cs, kRealFrameClass, kRealChartResource);
  return TRUE;
}

// Returning -1 makes the window's creation fail. Until the view is made m_view is null, which the
// move, size and activate handlers test for.
int CRealFrm::OnCreate(LPCREATESTRUCT cs) {
  if (CFrameWnd::OnCreate(cs) == -1) return -1;
  if (!m_toolBar.Create(this, kRealChartResource, kButtons, SIZE{27, 26}, SIZE{20, 20}, kRealToolBarHeight)) return -1;
  m_view = new CRealView;
  if (!m_view->Create(this)) return -1;
  return 0;
}

void CRealFrm::OnDestroy() {
  // Gives the slot back however the window is closed, by the user or by the store.
  g_realDataFile.ReleaseChartSlot(m_slot);
  CFrameWnd::OnDestroy();
}

int CRealFrm::Relayout() {
  if (m_view == nullptr) return 2;
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  const IssueEntry* entry = m_issue >= 0 && m_issue < kMaxIssues ? IssueEntryTable[m_issue] : nullptr;
  const std::string title = RealChartTitle(m_flags, m_code, entry != nullptr ? entry->name : "");
  SetWindowText(title.c_str());
  const RealChartGeometry& g = RealGeometry(m_look.size);
  // MoveWindow sends move and size messages at once; the flag keeps OnMove and OnSize from calling
  // Relayout again inside this one.
  m_inRelayout = true;
  // Window size less client size is what caption and borders take: a window 506 wide with a client
  // area of 500 adds 6 to the chart's width.
  MoveWindow(m_x, m_y, g.clientWidth + window.Width() - client.Width(),
             RealViewHeight(g) + kRealToolBarHeight + window.Height() - client.Height());
  m_toolBar.MoveWindow(0, 0, g.clientWidth, kRealToolBarHeight);
  m_inRelayout = false;
  const int result = LayOutView();
  m_view->m_title = title.c_str();
  return result;
}

void CRealFrm::BringToFront() {
  if (IsIconic()) {
    // Restoring sends a size message, and OnSize then lays the chart out with the data that came
    // in meanwhile.
    ShowWindow(SW_RESTORE);
  } else {
    BringWindowToTop();
    SetForegroundWindow();
  }
}

void CRealFrm::OnMove(int, int) {
  if (m_inRelayout || m_view == nullptr) return;
  CRect window;
  GetWindowRect(&window);
  m_x = window.left;
  // A top of 50 becomes 108, clear of the main window's bars; a negative top is kept. Relayout
  // then moves the window to the stored position.
  m_y = window.top >= 0 && window.top < kLowestTop ? kLowestTop : window.top;
  Relayout();
}

void CRealFrm::OnSize(UINT type, int, int) {
  if (m_inRelayout || m_view == nullptr || type == SIZE_MINIMIZED) return;
  Relayout();
}

void CRealFrm::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CFrameWnd::OnActivate(state, other, minimized);
  if (state != WA_INACTIVE && !minimized && !m_inRelayout && m_view != nullptr) Relayout();
}

// The paint DC does nothing but validate the window; without it, WM_PAINT would keep coming.
void CRealFrm::OnPaint() { CPaintDC dc(this); }

void CRealFrm::OnSizeCommand(UINT id) {
  // The command ids must be consecutive, as their distance from the first is the size, 0 to 2.
  const WORD size = static_cast<WORD>(id - ID_REAL_SIZE1);
  if (size == m_look.size) return;
  m_look.size = size;
  Relayout();
}

int CRealFrm::LayOutView() {
  // The view draws from its own copy, so a change of m_look shows only after this.
  m_view->m_look = m_look;
  return m_view->Layout();
}

void CRealFrm::RedrawView() {
  LayOutView();
  m_view->UpdateWindow();
}

void CRealFrm::OnToggleWidth() {
  m_look.oneDay = m_look.oneDay == 1 ? 0 : 1;
  RedrawView();
}

void CRealFrm::OnRatioUp() {
  // Steps round the five modes: 3 goes to 4, and 4 back to 0, the automatic one.
  m_look.mode = m_look.mode >= 4 ? 0 : m_look.mode + 1;
  RedrawView();
}

void CRealFrm::OnRatioDown() {
  // The opposite way round: 0 goes to 4, and a value above 4 is brought back to 4 as well.
  m_look.mode = m_look.mode == 0 || m_look.mode > 4 ? 4 : m_look.mode - 1;
  RedrawView();
}

void CRealFrm::OnDumpList() {
  // An issue without an entry still gets its list, with an empty name.
  const IssueEntry* entry = m_issue >= 0 && m_issue < kMaxIssues ? IssueEntryTable[m_issue] : nullptr;
  CRealDumpDlg dialog(m_view->m_block, m_code, m_flags, entry != nullptr ? entry->name : "", this);
  dialog.DoModal();
}

void CRealFrm::OnPrint() { m_view->PrintChart(); }

void CRealFrm::OnCursorCommand(UINT id) { m_view->CursorCommand(id); }
