// The stock board's creation, layout, painting and the repaints from quotes, blinking and
// settings.
#include "realtime/verar_eduvi_wnd.h"

#include <algorithm>
#include <bitset>

#include "issuedata/engine/issue_table.h"
#include "platform/afx/dc.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/user.h"
#include "realtime/engine/board_flash.h"
#include "realtime/engine/board_layout.h"
#include "resources/frame_commands.h"

CVerarEduviWnd* g_pVerarEduviView = nullptr;

namespace {

constexpr UINT_PTR kBlinkTimer = 1;
// Each tick switches the phase, so a full blink takes one second.
constexpr UINT kBlinkMs = 500;

// Double clicks reach the board; it paints every pixel itself, so nothing is erased.
const char* BoardClass() {
  // The static initializer registers the class once, on the first call; later calls just return
  // the name.
  static const char* const name = [] {
    static const WNDCLASS wc{CS_DBLCLKS, "TesvaneStockBoard", nullptr, nullptr, 0};
    AfxRegisterClass(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

// Null for a position outside the group, an empty group slot, an issue index beyond the table or
// an empty table slot.
IssueEntry* EntryAt(LONG position) {
  if (position < 0 || position >= theIssueTable.CurrentGroupCount || CurrentGroupList[position] == nullptr) {
    return nullptr;
  }
  const WORD issue = CurrentGroupList[position]->issueIndex;
  return issue < kMaxIssues ? IssueEntryTable[issue] : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVerarEduviWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_VSCROLL()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_DESTROY()
  ON_COMMAND(ID_BOARD_ISSUE_INFO, OnIssueInfo)
  ON_COMMAND(ID_TOGGLE_MARK, OnToggleSelect)
  ON_COMMAND(ID_STOCK_CHART, OnOpenChart)
  ON_COMMAND(ID_INTRADAY_CHART, OnIntradayChart)
  ON_COMMAND_RANGE(ID_BOARD_HOME_PAGE, ID_INTERIM_PAGE, OnListCommand)
END_MESSAGE_MAP()

CVerarEduviWnd::CVerarEduviWnd(CWnd* frame) {
  // Creation sends WM_CREATE, so OnCreate has measured the fonts before the scroll bar exists.
  // Both windows start empty and get their size from Layout.
  Create(BoardClass(), nullptr, WS_CHILD | WS_VISIBLE, CRect(), frame, 0);
  m_scrollBar.Create(SBS_VERT | WS_CHILD | WS_VISIBLE, CRect(), this, 0);
  SetTimer(kBlinkTimer, kBlinkMs);
}

CVerarEduviWnd::~CVerarEduviWnd() = default;

int CVerarEduviWnd::OnCreate(CREATESTRUCT* cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  Measure();
  return 0;
}

void CVerarEduviWnd::OnDestroy() {
  CWnd::OnDestroy();
  KillTimer(kBlinkTimer);
}

void CVerarEduviWnd::OnSysColorChange() {
  Default();
  m_backgroundRequest = 1;
}

void CVerarEduviWnd::Measure() {
  CClientDC dc(this);
  m_painter.m_fonts.Measure(&dc);
}

// Takes the current position and the count afresh from the shared table, then builds the cell and
// label sizes before fitting the grid, which needs them.
CSize CVerarEduviWnd::Layout(CRect view) {
  CWnd* frame = GetParent();
  // Returns before anything is changed, so a pending m_bCenter request survives until the frame is
  // restored.
  if (frame != nullptr && frame->IsIconic()) return CSize(0, 0);
  CBoardLayout& b = g_boardLayout;
  m_scrollBarWidth = GetSystemMetrics(SM_CXVSCROLL);
  m_grid.current = theIssueTable.CurrentGroupPos;
  m_grid.count = theIssueTable.CurrentGroupCount;
  Measure();
  b.BuildCell(b.cellSize);
  b.BuildLabel(b.cellSize);
  FitBoardGrid(m_grid, view.Width() - m_scrollBarWidth - b.labelWidth, view.Height(), b.cellWidth, b.cellHeight);
  // Only whole columns are used. A view 700 wide with a bar of 17, labels of 30 and cells of 120
  // fits 5 columns, uses 647 and leaves 53.
  const int used = static_cast<int>(m_grid.columns * b.cellWidth + m_scrollBarWidth + b.labelWidth);
  m_rcClient = CRect(0, 0, used, view.Height());
  m_rcCells = CRect(0, 0, used - m_scrollBarWidth, view.Height());
  m_scrollBar.MoveWindow(m_rcCells.right, 0, m_scrollBarWidth, view.Height(), TRUE);
  SetUpBoardScroll(m_grid, m_bCenter != 0);
  m_scrollBar.SetScrollRange(0, static_cast<int>(m_grid.scrollMax), FALSE);
  m_scrollBar.SetScrollPos(static_cast<int>(m_grid.scrollPos), FALSE);
  m_scrollBar.EnableWindow(m_grid.scrollMax > 0);
  // A centring request holds for one layout.
  m_bCenter = 0;
  return CSize(used, view.Height());
}

// Sets the request that Layout consumes. While the frame is iconic Layout returns an empty size,
// and the result is 0.
int CVerarEduviWnd::CenterOnCurrent(CRect view) {
  m_bCenter = 1;
  const CSize used = Layout(view);
  RepaintAll();
  return used.cx != 0 && used.cy != 0 ? 1 : 0;
}

void CVerarEduviWnd::RepaintAll() {
  // FALSE skips erasing, since OnPaint covers the cells itself; UpdateWindow then paints at once
  // instead of waiting for the message queue.
  InvalidateRect(nullptr, FALSE);
  UpdateWindow();
}

template <typename Fn>
void CVerarEduviWnd::ForEachVisibleCell(Fn fn) const {
  if (!m_grid.HasCells()) return;
  const CBoardLayout& b = g_boardLayout;
  // A shifted board starts one row earlier and above the top edge. With first 20, 5 columns and 30
  // hidden, the walk starts at position 15 and y -30.
  const bool shifted = (m_grid.partial & (kBoardPartialRow | kBoardShifted)) == (kBoardPartialRow | kBoardShifted);
  LONG start = shifted ? m_grid.first - m_grid.columns : m_grid.first;
  LONG y = shifted ? -m_grid.hiddenPart : 0;
  // The cut row counts as one more row, whether it stands at the top or the bottom.
  const LONG rows = m_grid.rows + ((m_grid.partial & kBoardPartialRow) ? 1 : 0);
  for (LONG r = 0; r < rows; ++r, y += b.cellHeight) {
    for (LONG c = 0; c < m_grid.columns; ++c) {
      const LONG position = start + r * m_grid.columns + c;
      if (position < 0 || position >= m_grid.count) continue;
      // fn returns true to end the whole walk, false to go on.
      if (fn(position, b.labelWidth + c * b.cellWidth, y)) return;
    }
  }
}

void CVerarEduviWnd::OnPaint() {
  CPaintDC dc(this);
  CBoardLayout& b = g_boardLayout;
  // Rebuilt from the stored size at each paint, so the cells follow a new setting even before the
  // next layout.
  b.BuildCell(b.cellSize);
  b.BuildLabel(b.cellSize);
  m_painter.BuildBackground(&dc);
  m_backgroundRequest = 0;
  if (!m_grid.HasCells()) {
    dc.FillSolidRect(&m_rcCells, GetSysColor(COLOR_BTNFACE));
    return;
  }
  LONG start = m_grid.first;
  LONG y = 0;
  if ((m_grid.partial & kBoardPartialRow) && (m_grid.partial & kBoardShifted)) {
    start = m_grid.first - m_grid.columns;
    y = -m_grid.hiddenPart;
    // No row lies above the first one, so the shift is dropped for good and painting starts at the
    // top.
    if (start < 0) {
      m_grid.partial = static_cast<WORD>(m_grid.partial & ~kBoardShifted);
      start = m_grid.first;
      y = 0;
    }
  }
  const CRect update(dc.m_rcPaint);
  m_painter.m_takeHeaderShots = false;
  const LONG rows = m_grid.rows + ((m_grid.partial & kBoardPartialRow) ? 1 : 0);
  for (LONG r = 0; r < rows; ++r, y += b.cellHeight) {
    // Rows and cells outside what is to be painted are skipped: a scroll paints only its new row.
    if (y >= update.bottom || y + b.cellHeight <= update.top) continue;
    if (update.left < b.labelWidth) m_painter.PaintLabel(&dc, 0, y);
    for (LONG c = 0; c < m_grid.columns; ++c) {
      const LONG x = b.labelWidth + c * b.cellWidth;
      if (x >= update.right || x + b.cellWidth <= update.left) continue;
      const LONG position = start + r * m_grid.columns + c;
      m_painter.m_x = x;
      m_painter.m_y = y;
      // Places after the last issue in the final rows get plain background, which also wipes what
      // stood there before.
      if (position < m_grid.count) {
        m_painter.Paint(&dc, position, BoardPaint::Full);
        // The cell shows its issue as it is now: a change quoted while it was out of sight needs
        // no repaint from the next batch.
        if (IssueEntry* e = EntryAt(position)) e->status = static_cast<WORD>(e->status & ~ISSUE_CHANGED);
      } else {
        m_painter.Paint(&dc, -1, BoardPaint::Background);
      }
    }
  }
  // Comes after the cells, because their full paint would overwrite the current header.
  DrawCurrent(&dc, true);
  m_painter.m_takeHeaderShots = true;
}

void CVerarEduviWnd::DrawCurrent(bool on) {
  CClientDC dc(this);
  DrawCurrent(&dc, on);
}

void CVerarEduviWnd::DrawCurrent(CDC* dc, bool on) {
  const BoardGrid& g = m_grid;
  if (!g.HasCells() || g.current < 0 || g.current >= g.count) return;
  // Lets through one row before and one after the full page, as the cut row may stand at either
  // end.
  if (g.current < g.first - g.columns || g.current > g.first + g.cellsPerPage + g.columns - 1) return;
  const CBoardLayout& b = g_boardLayout;
  // Integer division rounds toward zero, so the row above needs its own case: with first 20 and 5
  // columns, position 17 would give -3 / 5 = 0 rather than -1.
  const LONG row = g.current >= g.first ? (g.current - g.first) / g.columns : -1;
  const bool shifted = (g.partial & kBoardPartialRow) && (g.partial & kBoardShifted);
  m_painter.m_x = b.labelWidth + g.current % g.columns * b.cellWidth;
  // In the shifted state row 0 starts below the visible part of the cut row. With cells 100 high
  // and 30 hidden it starts at 70, and row -1 at -30, the same place that OnPaint uses.
  m_painter.m_y = row * b.cellHeight + (shifted ? b.cellHeight - g.hiddenPart : 0);
  m_painter.Paint(dc, g.current, on ? BoardPaint::HeaderOn : BoardPaint::HeaderOff);
}

void CVerarEduviWnd::RedrawChanged(const UpdatedIssueList& list) {
  // Bounds the count to the list's capacity before the array is read.
  const int count = std::clamp<int>(list.count, 0, kUpdatedIssueCapacity);
  if (m_hWnd == 0 || !m_grid.HasCells() || count == 0) return;
  // A set of issue indexes makes the test per cell a single lookup instead of a search through the
  // batch.
  std::bitset<kMaxIssues> listed;
  for (int i = 0; i < count; ++i) {
    if (list.issue[i] < kMaxIssues) listed.set(list.issue[i]);
  }
  // Everything but the background and the current header: the current marking comes after.
  constexpr UINT kChangedParts = 0xFEFE;
  // One window DC for the whole batch.
  CClientDC dc(this);
  // The current header is taken off before the cells are repainted and put back after the last
  // one.
  DrawCurrent(&dc, false);
  ForEachVisibleCell([&](LONG position, LONG x, LONG y) {
    const IssueEntry* e = EntryAt(position);
    if (e == nullptr || !listed.test(CurrentGroupList[position]->issueIndex) || !(e->status & ISSUE_CHANGED)) {
      return false;
    }
    m_painter.m_x = x;
    m_painter.m_y = y;
    m_painter.Paint(&dc, position, kChangedParts);
    return false;
  });
  // Only once every cell is painted: an issue the group lists twice is repainted in both.
  ForEachVisibleCell([&](LONG position, LONG, LONG) {
    IssueEntry* e = EntryAt(position);
    if (e != nullptr && listed.test(CurrentGroupList[position]->issueIndex)) {
      // Clears just the change bit; RepaintFlashing still reads the high, low and current bits.
      // Issues out of sight keep theirs until OnPaint shows them.
      e->status = static_cast<WORD>(e->status & ~ISSUE_CHANGED);
    }
    return false;
  });
  DrawCurrent(&dc, true);
}

void CVerarEduviWnd::RedrawIssue(int issue) {
  if (m_hWnd == 0) return;
  CClientDC dc(this);
  ForEachVisibleCell([&](LONG position, LONG x, LONG y) {
    if (CurrentGroupList[position]->issueIndex != issue) return false;
    m_painter.m_x = x;
    m_painter.m_y = y;
    m_painter.Paint(&dc, position, BoardPaint::AlarmLamp);
    // Ends the walk at the first match, so a second cell of the same issue is not repainted here.
    return true;
  });
}

void CVerarEduviWnd::RepaintFlashing() {
  CClientDC dc(this);
  const bool dataFlash = g_boardLayout.dataFlash == 1;
  ForEachVisibleCell([&](LONG position, LONG x, LONG y) {
    const IssueEntry* e = EntryAt(position);
    // A zero counter means that the entry isn't blinking, so a tick costs little on a quiet board.
    if (e == nullptr || e->flashCounter == 0) return false;
    UINT flags = BoardPaint::Lamps;
    // With data flashing on, the changed prices blink along with the lamps; only the parts named
    // by the status bits are added.
    if (dataFlash) {
      flags |= BoardPaint::Lines;
      if (e->status & ISSUE_HIGH_CHANGED) flags |= BoardPaint::HighLow;
      if (e->status & ISSUE_CURRENT_CHANGED) flags |= BoardPaint::CurrentLine;
      // A new low repaints two parts: an entry with just this bit gets Lamps, Lines, OpenLow and
      // HighLow.
      if (e->status & ISSUE_LOW_CHANGED) flags |= BoardPaint::OpenLow | BoardPaint::HighLow;
    }
    m_painter.m_x = x;
    m_painter.m_y = y;
    m_painter.Paint(&dc, position, flags);
    return false;
  });
}

void CVerarEduviWnd::OnTimer(UINT_PTR id) {
  if (id == kBlinkTimer) {
    CBoardLayout& b = g_boardLayout;
    if (b.blinkPhase == 1) {
      b.blinkPhase = 0;
      RepaintFlashing();
      // Counts down once per full blink, after phase 0 has been painted. Entries at zero are
      // skipped from then on, so the picture they keep is that of phase 0.
      CountDownBoardFlashes();
    } else {
      b.blinkPhase = 1;
      RepaintFlashing();
    }
  }
  CWnd::OnTimer(id);
}

int CVerarEduviWnd::CellSize() const { return static_cast<int>(g_boardLayout.cellSize); }

void CVerarEduviWnd::SetCellSize(int size) {
  // Only stores the size. m_grid keeps the columns and rows of the old one until Layout runs, so a
  // layout has to follow.
  g_boardLayout.cellSize = size;
  m_backgroundRequest = 1;
}

void CVerarEduviWnd::ToggleVolumeTime() {
  WORD& v = g_boardLayout.volumeOrTime;
  v = v == 0 ? 1 : 0;
  RepaintAll();
}

void CVerarEduviWnd::ToggleChangeBase() {
  DWORD& mode = g_boardLayout.displayMode;
  // Exactly one of the two base bits is set afterwards, and the other mode bits are kept. If
  // neither was set, the previous close is chosen.
  if (mode & BoardMode::PreviousClose) {
    mode = (mode & ~BoardMode::PreviousClose) | BoardMode::TodaysOpen;
  } else {
    mode = (mode & ~BoardMode::TodaysOpen) | BoardMode::PreviousClose;
  }
  RepaintAll();
}

void CVerarEduviWnd::OnToggleSelect() {
  // Covers an empty group and a position without an issue, so that nothing is marked there.
  if (EntryAt(m_grid.current) == nullptr) return;
  ToggleBoardMark(m_grid.current);
  // Redrawing the header of this one cell is enough, as no other mark has changed.
  DrawCurrent(true);
}
