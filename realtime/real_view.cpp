/*
 * Draws an intraday chart into an off-screen bitmap and shows the part of it that the scroll bar
 * selects, with frame, prices, read-out and a cursor line painted round and over it. Layout turns
 * m_block into m_plot, draws the bitmap and settles scroll position and cursor; it must run after
 * a change of data or look. Painting then copies from the bitmap, so scrolling does not draw the
 * curve again. The cursor line is XORed on the window, and m_cursorLineX remembers where it
 * stands, or is -1 when none is drawn.
 */
#include "realtime/real_view.h"

#include <algorithm>
#include <cstdio>

#include "libs/paintkit/paintkit.h"
#include "platform/win/user.h"
#include "realtime/color_palette.h"
#include "realtime/real_chart_painter.h"
#include "resources/real_chart_commands.h"

namespace {

constexpr int kLineScroll = 5;
// Each label is padded to 5 characters because PaintReadOut passes that fixed length.
const char* const kModeLabels[5] = {"AUTO ", "10%  ", " 5%  ", " 2.5%", " 1%  "};

}  // namespace

int RealViewHeight(const RealChartGeometry& g) {
  return g.topMargin + g.bitmapHeight + GetSystemMetrics(SM_CYHSCROLL);
}

BEGIN_MESSAGE_MAP(CRealView, CWnd)
ON_WM_PAINT()
ON_WM_HSCROLL()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CRealView::Create(CWnd* frame) {
  // Created without a size; Layout gives the view and its scroll bar their places.
  if (!CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, kRealToolBarHeight, 0, kRealToolBarHeight), frame, 1)) {
    return FALSE;
  }
  m_scrollBar.Create(SBS_HORZ | WS_CHILD | WS_VISIBLE, CRect(), this, 1);
  return TRUE;
}

void CRealView::MakeFonts() {
  const RealChartGeometry& g = RealGeometry(m_look.size);
  // The old fonts are released first, as Layout makes them anew each time.
  m_font.DeleteObject();
  m_smallFont.DeleteObject();
  GD_CreateMyFont(&m_font, g.labelHeight / 2, g.labelHeight);
  GD_CreateMyFont(&m_smallFont, g.labelWidthUnit / 2, g.labelWidthUnit);
}

// The visible plot in client coordinates; bitmap column m_scrollPos appears at its left edge.
CRect CRealView::PlotRect() const {
  const RealChartGeometry& g = RealGeometry(m_look.size);
  return CRect(g.leftMargin, g.topMargin, g.leftMargin + g.visiblePlotWidth, g.topMargin + g.plotHeight);
}

int CRealView::Layout() {
  const RealChartGeometry& g = RealGeometry(m_look.size);
  const bool oneDay = m_look.oneDay == 1;
  MakeFonts();
  MoveWindow(0, kRealToolBarHeight, g.clientWidth, RealViewHeight(g));
  m_scrollBar.MoveWindow(g.leftMargin, g.topMargin + g.bitmapHeight, g.visiblePlotWidth, GetSystemMetrics(SM_CYHSCROLL));
  // With nothing to plot, the bitmap, cursor and scroll state stay untouched.
  if (BuildRealPlot(m_block, m_look.mode, BitmapPlotFrame(g, oneDay), m_plot) == 0) return 1;
  if (!DrawBitmap()) return 2;
  m_scrollMax = std::max(0, g.BitmapWidth(oneDay) - g.visiblePlotWidth);
  int position;
  // The first layout puts the cursor on the last record. Later ones convert the old scroll
  // position to the new scale, which needs the size and width of the previous layout, so
  // m_laidSize and m_laidOneDay are updated only after this.
  if (!m_laidOut) {
    position = FirstRealScrollPosition(g, oneDay, m_plot.dayCount);
    m_cursor = m_plot.count - 1;
  } else {
    position = RescaledRealScrollPosition(m_scrollPos, m_laidSize, m_look.size, m_laidOneDay == 1, oneDay, m_scrollMax);
  }
  // The new plot may have fewer records than the one the cursor was set on.
  m_cursor = std::clamp(m_cursor, 0, m_plot.count - 1);
  m_prevCursor = m_cursor;
  m_scrollPos = std::clamp(position, 0, m_scrollMax);
  // The range is set without a redraw because SetScrollPos redraws the bar.
  m_scrollBar.SetScrollRange(0, m_scrollMax, FALSE);
  m_scrollBar.SetScrollPos(m_scrollPos);
  m_laidOut = true;
  m_laidSize = m_look.size;
  m_laidOneDay = m_look.oneDay;
  Invalidate(FALSE);
  return 0;
}

bool CRealView::DrawBitmap() {
  const RealChartGeometry& g = RealGeometry(m_look.size);
  const bool oneDay = m_look.oneDay == 1;
  const RealColorScheme& scheme = g_colorPalette.Scheme(m_look.scheme);
  CClientDC screen(this);
  m_bitmap.DeleteObject();
  // Made to match the screen DC: a fresh memory DC holds a monochrome bitmap, and one made to
  // match it would have no colours.
  if (!m_bitmap.CreateCompatibleBitmap(&screen, g.BitmapWidth(oneDay), g.bitmapHeight)) return false;
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap* oldBitmap = dc.SelectObject(&m_bitmap);
  CFont* oldFont = dc.SelectObject(&m_smallFont);
  const int width = g.BitmapWidth(oneDay);
  g_colorPalette.FillRect(dc, RECT{0, 0, width, g.bitmapHeight}, scheme.background);
  const RealChartCanvas canvas{&dc,          0,           0,           width,       BitmapPlotFrame(g, oneDay),
                               g.plotHeight + 2,          scheme.line, scheme.lunch, scheme.dayLabel,
                               scheme.curve, scheme.point, 1};
  // Later steps paint over earlier ones: the lunch bands lie at the bottom, the grid over them and
  // the curve on top.
  PaintRealTimeAxis(canvas, m_plot);
  g_colorPalette.Line(dc, 0, 0, width, 0, scheme.line, 0);
  g_colorPalette.Line(dc, 0, g.plotHeight, width, g.plotHeight, scheme.line, 0);
  PaintRealGrid(canvas, m_plot);
  PaintRealCurve(canvas, m_plot, m_look.kind, m_look.points == 1);
  // Font and bitmap leave the DC before it goes; OnPaint selects the same bitmap into another DC,
  // and a bitmap can be in just one at a time.
  dc.SelectObject(oldFont);
  dc.SelectObject(oldBitmap);
  return true;
}

CString CRealView::ReadOut() const {
  if (m_plot.count == 0) return CString();
  const RealPlotPoint& p = m_plot.points[std::clamp(m_cursor, 0, m_plot.count - 1)];
  const RealTime& t = p.time;
  char text[96];
  // The smallest chart has less room, so its read-out drops the units and the price caption.
  if (m_look.size == 0) {
    std::snprintf(text, sizeof text, "%4d/%2d/%2d %02d:%02d　%6ld", t.year, t.month, t.day, t.hour, t.minute,
                  static_cast<long>(p.price));
  } else {
    std::snprintf(text, sizeof text, "%4d年%2d月%2d日　%02d時%02d分　株価 %6ld", t.year, t.month, t.day, t.hour,
                  t.minute, static_cast<long>(p.price));
  }
  return CString(text);
}

void CRealView::PaintReadOut(CDC& dc) {
  const RealChartGeometry& g = RealGeometry(m_look.size);
  const RealColorScheme& scheme = g_colorPalette.Scheme(m_look.scheme);
  CRect client;
  GetClientRect(&client);
  // FillRect leaves out the bottom row, so the fill ends at topMargin - 2 and the frame line at
  // topMargin - 1 survives when the read-out is repainted alone.
  g_colorPalette.FillRect(dc, RECT{0, 0, client.right, g.topMargin - 1}, scheme.background);
  CFont* old = dc.SelectObject(&m_font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(g_colorPalette.Color(scheme.line));
  dc.SetTextAlign(TA_LEFT | TA_TOP);
  dc.TextOut(4, 2, ReadOut());
  // Shows the mode the plot was built with, and the chosen one while there is no plot.
  const int mode = m_plot.count > 0 ? m_plot.mode : m_look.mode;
  dc.SetTextAlign(TA_RIGHT | TA_TOP);
  dc.TextOut(client.right - 4, 2, kModeLabels[mode >= 0 && mode <= 4 ? mode : 0], 5);
  dc.SelectObject(old);
}

void CRealView::PaintMargins(CDC& dc) {
  const RealChartGeometry& g = RealGeometry(m_look.size);
  const RealColorScheme& scheme = g_colorPalette.Scheme(m_look.scheme);
  const CRect plot = PlotRect();
  CRect frame(plot.left, plot.top, plot.right, g.topMargin + g.bitmapHeight);
  // Moves the frame one pixel outwards so that it does not cover the bitmap's edge; it also
  // encloses the strip of time labels below the plot.
  frame.InflateRect(1, 1);
  CBrush line(g_colorPalette.Color(scheme.line));
  dc.FrameRect(&frame, &line);
  CFont* old = dc.SelectObject(&m_smallFont);
  const RealChartCanvas canvas{&dc, plot.left, plot.top, plot.Width(), BitmapPlotFrame(g, m_look.oneDay == 1),
                               0,   scheme.line, scheme.lunch, scheme.dayLabel, scheme.curve, scheme.point, 1};
  PaintRealPriceLabels(canvas, m_plot, plot.left - 3, plot.right + 3);
  dc.SelectObject(old);
}

void CRealView::OnPaint() {
  CPaintDC dc(this);
  const RealChartGeometry& g = RealGeometry(m_look.size);
  CRect client;
  GetClientRect(&client);
  g_colorPalette.FillRect(dc, client, g_colorPalette.Scheme(m_look.scheme).background);
  // The fill has wiped out the cursor line. Were the old position kept, InvertCursorLine would
  // take its call below for an erasure.
  m_cursorLineX = -1;
  if (m_plot.count == 0 || m_bitmap.IsEmpty()) return;
  CDC image;
  image.CreateCompatibleDC(&dc);
  CBitmap* old = image.SelectObject(&m_bitmap);
  dc.BitBlt(g.leftMargin, g.topMargin, g.visiblePlotWidth, g.bitmapHeight, &image, m_scrollPos, 0, SRCCOPY);
  image.SelectObject(old);
  PaintMargins(dc);
  PaintReadOut(dc);
  if (m_cursorShown) InvertCursorLine(dc);
}

// Draws the line if none is up and erases it otherwise, since XORing the same pixels twice
// restores them. Erasing uses the remembered x, so it still works when cursor or scroll position
// has changed.
void CRealView::InvertCursorLine(CDC& dc) {
  const CRect plot = PlotRect();
  int x = m_cursorLineX;
  if (x < 0) {
    if (!m_cursorShown || m_plot.count == 0) return;
    // From bitmap to client column: with the plot at 60, a point at 300 and a scroll position of
    // 100, the line stands at 260. A point scrolled out of view gets no line.
    x = plot.left + m_plot.points[m_cursor].x - m_scrollPos;
    if (x < plot.left || x >= plot.right) return;
  }
  CPen pen(PS_SOLID, 1, g_colorPalette.Color(g_colorPalette.Scheme(m_look.scheme).cursor));
  CPen* old = dc.SelectObject(&pen);
  const int rop = dc.SetROP2(R2_XORPEN);
  dc.MoveTo(x, plot.top);
  dc.LineTo(x, plot.bottom);
  dc.SetROP2(rop);
  dc.SelectObject(old);
  m_cursorLineX = m_cursorLineX < 0 ? x : -1;
}

void CRealView::SetScrollPosition(int position) {
  position = std::clamp(position, 0, m_scrollMax);
  if (position == m_scrollPos) return;
  m_scrollPos = position;
  m_scrollBar.SetScrollPos(position);
  Invalidate(FALSE);
  // Paints before returning, so OnPaint has already put the cursor line back when MoveCursorTo
  // goes on.
  UpdateWindow();
}

void CRealView::OnHScroll(UINT code, UINT pos, CScrollBar*) {
  // A page is half the visible plot, which keeps part of the previous view on screen.
  const int half = RealGeometry(m_look.size).visiblePlotWidth / 2;
  switch (code) {
    case SB_LINELEFT: SetScrollPosition(m_scrollPos - kLineScroll); break;
    case SB_LINERIGHT: SetScrollPosition(m_scrollPos + kLineScroll); break;
    case SB_PAGELEFT: SetScrollPosition(m_scrollPos - half); break;
    case SB_PAGERIGHT: SetScrollPosition(m_scrollPos + half); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: SetScrollPosition(static_cast<int>(pos)); break;
    default: break;
  }
}

// Moves the cursor to a record, limited to the plot's range, shows it and scrolls just far enough
// to make it visible.
void CRealView::MoveCursorTo(int record) {
  if (m_plot.count == 0) return;
  m_prevCursor = m_cursor;
  CClientDC dc(this);
  if (m_cursorLineX >= 0) InvertCursorLine(dc);  // erases the previous line
  m_cursor = std::clamp(record, 0, m_plot.count - 1);
  m_cursorShown = true;
  const int x = m_plot.points[m_cursor].x;
  const int visible = RealGeometry(m_look.size).visiblePlotWidth;
  if (x < m_scrollPos) {
    SetScrollPosition(x);
  } else if (x >= m_scrollPos + visible) {
    // Puts the point in the last visible column: with 500 visible and x 700, the position is 201
    // and the point falls in column 499.
    SetScrollPosition(x - visible + 1);
  }
  // If scrolling repainted the view, the line is already there, and a second call would erase it.
  if (m_cursorLineX < 0) InvertCursorLine(dc);
  PaintReadOut(dc);
}

void CRealView::OnLButtonDown(UINT, CPoint point) {
  const CRect plot = PlotRect();
  if (m_plot.count == 0 || !plot.PtInRect(point)) return;
  const int x = point.x - plot.left + m_scrollPos;
  // Finds the last record at or left of the click, relying on x not falling from record to record:
  // for points at 10, 20 and 30, a click at 25 picks the second. A click before the first point
  // picks the first.
  int record = 0;
  while (record + 1 < m_plot.count && m_plot.points[record + 1].x <= x) ++record;
  MoveCursorTo(record);
}

void CRealView::CursorCommand(UINT id) {
  if (m_plot.count == 0) return;
  switch (id) {
    case ID_REAL_CURSOR_TOGGLE:
      if (m_cursorShown) {
        CClientDC dc(this);
        if (m_cursorLineX >= 0) InvertCursorLine(dc);
        m_cursorShown = false;
      } else {
        // Going through MoveCursorTo also scrolls a cursor that is out of view back into it.
        MoveCursorTo(m_cursor);
      }
      break;
    case ID_REAL_CURSOR_LEFT: MoveCursorTo(std::max(0, m_cursor - 1)); break;
    case ID_REAL_CURSOR_FIRST: MoveCursorTo(0); break;
    case ID_REAL_CURSOR_RIGHT: MoveCursorTo(std::min(m_plot.count - 1, m_cursor + 1)); break;
    case ID_REAL_CURSOR_LAST: MoveCursorTo(m_plot.count - 1); break;
    default: break;
  }
}
