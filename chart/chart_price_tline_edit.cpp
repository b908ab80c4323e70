// The price pane's trend-line editor: the mouse draws, picks and drags lines, the commands copy,
// paste, delete and undo, and the arrow keys move the selected line.
#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/chart_price.h"
#include "chart/tline_geometry.h"
#include "platform/afx/cursor.h"
#include "platform/afx/wnd.h"
#include "resources/chart_cursor_resources.h"

namespace {

constexpr int kDrawCursorCount = 4;  // one pen cursor for each trend-line width

// How near the pointer must come to a line or an end, in pixels.
constexpr double kHitSlack = 3.0;
// A pasted line lies this many pixels above its original.
constexpr int kPasteRise = 10;

bool Contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

RECT Deflated(RECT r, int by) {
  r.left += by, r.top += by, r.right -= by, r.bottom -= by;
  return r;
}

// Whole bars in a pixel distance, rounded to the nearer bar.
int BarsIn(int dx, int barWidth) {
  if (barWidth <= 0) return 0;
  return (dx + (dx < 0 ? -barWidth / 2 : barWidth / 2)) / barWidth;
}

// The cursor over a line's part: -1 none (arrow), 0 the body, 1 or 2 an end.
void ShowPartCursor(int part) {
  SetCursor(LoadStandardCursor(part < 0 ? IDC_ARROW : part == 0 ? IDC_SIZEALL : IDC_SIZENWSE));
}

}  // namespace

void CKChartPrice::ResetTLineEditing() {
  m_tlClipboard.reset();
  m_tlAnchor = m_tlLastEnd = POINT{-1, -1};
  m_tlSelected = -1;
  m_tlDragMode = kTLineNoDrag;
  m_tlUndo = TLineUndo{};
}

void CKChartPrice::BeginNewLine(CWnd* window) {
  window->SetCapture();
  const int width = m_pSettings != nullptr ? std::clamp<int>(m_pSettings->ChartTLineWidth, 1, kDrawCursorCount) : 1;
  HCURSOR pen = LoadCursorResource(IDC_CHART_TLINE_PEN1 + width - 1);
  SetCursor(pen != nullptr ? pen : LoadStandardCursor(IDC_ARROW));
  m_tlDragMode = kTLineDrawing;
  m_tlAnchor = m_tlLastEnd = POINT{-1, -1};
}

int CKChartPrice::OnTLineButtonDown(CWnd* window, int x, int y) {
  if (!HasTLines() || m_pLayout == nullptr) return 0;
  if (m_tlSelected >= 0) {
    InvalidateTLineHandles(window, m_tlSelected);
    m_tlSelected = -1;
  }
  if (m_tlDragMode == kTLineDrawing) {
    if (Contains(Deflated(TLineArea(), 1), x, y)) {
      m_tlAnchor = POINT{x, y};
      m_tlLastEnd = POINT{-1, -1};
      return 1;
    }
    m_tlDragMode = kTLineNoDrag;
    ReleaseCapture();
    return 0;
  }
  int part = 0;
  const std::uint16_t hit = HitTestTLine(x, y, part);
  if (hit == kNoTLine) return 0;
  window->SetCapture();
  m_tlSelected = static_cast<std::int16_t>(hit);
  m_tlLastEnd = POINT{-1, -1};
  if (part == 0) {
    m_tlDragMode = kTLineMoving;
    m_tlAnchor = POINT{x, y};
  } else {
    // The anchor is the end that stays.
    const KChartTLine& line = m_tlTable.lines[hit];
    TLinePoint fixed{};
    TLineEndPoint(part == 1 ? line.date2 : line.date1, part == 1 ? line.price2 : line.price1, fixed);
    m_tlDragMode = kTLineDragEnd;
    m_tlDragPart = part;
    m_tlAnchor = POINT{static_cast<LONG>(std::lround(fixed.x)), static_cast<LONG>(std::lround(fixed.y))};
  }
  ShowPartCursor(part);
  InvalidateTLineHandles(window, m_tlSelected);
  return 1;
}

void CKChartPrice::OnTLineMouseMove(CWnd* window, int x, int y) {
  if (!HasTLines() || m_pLayout == nullptr) return;
  const bool banding = (m_tlDragMode == kTLineDrawing && m_tlAnchor.x != -1) || m_tlDragMode == kTLineDragEnd ||
                       m_tlDragMode == kTLineMoving;
  if (banding) {
    DrawTLineBand(window);  // erases the band drawn last
    m_tlLastEnd = POINT{x, y};
    DrawTLineBand(window);
    return;
  }
  if (m_tlDragMode == kTLineNoDrag) {
    int part = 0;
    ShowPartCursor(HitTestTLine(x, y, part) == kNoTLine ? -1 : part);
  }
}

int CKChartPrice::OnTLineButtonUp(CWnd* window, int x, int y) {
  const std::uint16_t mode = m_tlDragMode;
  DrawTLineBand(window);
  ReleaseCapture();
  m_tlDragMode = kTLineNoDrag;
  const POINT anchor = m_tlAnchor;
  m_tlAnchor = m_tlLastEnd = POINT{-1, -1};
  if (!HasTLines() || m_pLayout == nullptr) return 0;
  const int halfBar = m_pLayout->m_barWidth / 2;
  KChartTLine line{};
  if (mode == kTLineDrawing) {
    // Released outside the pane (or over the label strip), or where it was pressed: no line.
    const RECT area = TLineArea();
    if (anchor.x == -1 || !Contains(area, x, y) || (x == anchor.x && y == anchor.y)) return 1;
    if (m_tlTable.Full()) return 0;
    POINT end{x + halfBar, y};
    POINT start = anchor;
    if (!SnapTLinePoint(end, line.date2, line.price2) || !Contains(area, end.x, end.y) ||
        !SnapTLinePoint(start, line.date1, line.price1)) {
      return 1;
    }
    if (line.date1 == line.date2 && line.price1 == line.price2) return 1;  // no line between one point
    m_tlSelected = static_cast<std::int16_t>(AppendTLine(m_tlTable, line, m_tlUndo));
    return 1;
  }
  if (m_tlSelected < 0 || m_tlSelected >= m_tlTable.Size()) return 1;
  line = m_tlTable.lines[m_tlSelected];
  if (mode == kTLineDragEnd) {
    // The fixed end keeps its date and price; it becomes the first.
    POINT end{x + halfBar, y};
    KChartTLine moved{};
    moved.date1 = m_tlDragPart == 1 ? line.date2 : line.date1;
    moved.price1 = m_tlDragPart == 1 ? line.price2 : line.price1;
    if (!SnapTLinePoint(end, moved.date2, moved.price2)) return 1;
    ChangeTLine(m_tlTable, m_tlSelected, moved, m_tlUndo);
    return 1;
  }
  if (mode == kTLineMoving) {
    if (x == anchor.x && y == anchor.y) return 0;
    // Whole bars, held so that both ends stay on the series and the line keeps its shape.
    const int count = BarCount();
    const int bar1 = TLineBarOf(line.date1) < 0 ? count - 1 : TLineBarOf(line.date1);
    const int bar2 = TLineBarOf(line.date2) < 0 ? count - 1 : TLineBarOf(line.date2);
    const int bars = std::clamp(BarsIn(x - anchor.x, m_pLayout->m_barWidth), -std::min(bar1, bar2),
                                count - 1 - std::max(bar1, bar2));
    KChartTLine moved = line;
    if (!OffsetTLineEnd(moved.date1, moved.price1, bars, y - anchor.y) ||
        !OffsetTLineEnd(moved.date2, moved.price2, bars, y - anchor.y)) {
      return 1;
    }
    ChangeTLine(m_tlTable, m_tlSelected, moved, m_tlUndo);
    return 1;
  }
  return 1;
}

void CKChartPrice::CopyTLine() {
  if (HasTLines() && m_tlSelected >= 0 && m_tlSelected < m_tlTable.Size()) {
    m_tlClipboard = m_tlTable.lines[m_tlSelected];
  }
}

int CKChartPrice::PasteTLine() {
  if (!HasTLines() || !m_tlClipboard || m_tlTable.Full()) return 0;
  KChartTLine line = *m_tlClipboard;
  if (!OffsetTLineEnd(line.date1, line.price1, 0, -kPasteRise) ||
      !OffsetTLineEnd(line.date2, line.price2, 0, -kPasteRise)) {
    return 0;
  }
  m_tlSelected = static_cast<std::int16_t>(AppendTLine(m_tlTable, line, m_tlUndo));
  return 1;
}

int CKChartPrice::DeleteTLine() {
  if (!HasTLines() || !::DeleteTLine(m_tlTable, m_tlSelected, m_tlUndo)) return 0;
  m_tlSelected = -1;
  return 1;
}

int CKChartPrice::UndoTLine() {
  if (!HasTLines()) return 0;
  const int before = m_tlTable.Size();
  if (!UndoTLineEdit(m_tlTable, m_tlUndo)) return 0;
  // A line that came or went moves the lines after it: the selection is let go.
  if (m_tlTable.Size() != before) m_tlSelected = -1;
  return 1;
}

int CKChartPrice::MoveTLineByKey(UINT virtualKey) {
  if (!HasTLines() || m_pLayout == nullptr || m_tlSelected < 0 || m_tlSelected >= m_tlTable.Size() ||
      m_tlDragMode != kTLineNoDrag) {
    return 0;
  }
  KChartTLine& line = m_tlTable.lines[m_tlSelected];
  switch (virtualKey) {
    case VK_LEFT:
    case VK_RIGHT: {
      const int step = virtualKey == VK_LEFT ? -1 : 1;
      const int from1 = TLineBarOf(line.date1);
      const int from2 = TLineBarOf(line.date2);
      const int to1 = from1 + step;
      const int to2 = from2 + step;
      // Refused at either end of the series, and for an end whose bar is gone.
      if (from1 < 0 || from2 < 0 || std::min(to1, to2) < 0 || std::max(to1, to2) >= BarCount()) return 1;
      line.date1 = m_pSeries->date[to1];
      line.date2 = m_pSeries->date[to2];
      return 1;
    }
    case VK_UP:
    case VK_DOWN: {
      // About a pixel's worth of yen; a pane without height moves by one yen.
      const LONG height = m_pLayout->m_pricePane.bottom - m_pLayout->m_pricePane.top;
      const std::int64_t yen = height > 0 ? (static_cast<std::int64_t>(m_high) - m_low) / height + 1 : 1;
      const std::int64_t move = virtualKey == VK_UP ? yen : -yen;
      auto moved = [move](LONG price) {
        return static_cast<LONG>(std::clamp<std::int64_t>(price + move, std::numeric_limits<LONG>::min(),
                                                          std::numeric_limits<LONG>::max()));
      };
      line.price1 = moved(line.price1);
      line.price2 = moved(line.price2);
      return 1;
    }
    case VK_DELETE:
      return DeleteTLine();
    default:
      return 0;
  }
}

std::uint16_t CKChartPrice::HitTestTLine(int x, int y, int& part) const {
  part = 0;
  if (!HasTLines()) return kNoTLine;
  for (int i = 0; i < m_tlTable.Size(); ++i) {
    TLinePoint p1{}, p2{};
    if (!TLineEnds(m_tlTable.lines[i], p1, p2)) continue;
    const int at = TLinePartAt(p1.x, p1.y, p2.x, p2.y, x, y, kHitSlack);
    if (at >= 0) {
      part = at;
      return static_cast<std::uint16_t>(i);
    }
  }
  return kNoTLine;
}

void CKChartPrice::InvalidateTLineHandles(CWnd* window, int index) const {
  TLinePoint p1{}, p2{};
  if (window == nullptr || !HasTLines() || index < 0 || index >= m_tlTable.Size() ||
      !TLineEnds(m_tlTable.lines[index], p1, p2)) {
    return;
  }
  for (const TLinePoint& p : {p1, p2}) {
    const RECT box = TLineHandleBox(p);
    window->InvalidateRect(&box, FALSE);
  }
}

void CKChartPrice::DrawTLineBand(CWnd* window) const {
  if (window == nullptr || m_pSettings == nullptr || m_tlLastEnd.x == -1 || m_tlAnchor.x == -1) return;
  double x1 = m_tlAnchor.x, y1 = m_tlAnchor.y, x2 = m_tlLastEnd.x, y2 = m_tlLastEnd.y;
  if (m_tlDragMode == kTLineMoving) {
    // The selected line, shifted by the pointer's way from the press.
    TLinePoint p1{}, p2{};
    if (!HasTLines() || m_tlSelected < 0 || m_tlSelected >= m_tlTable.Size() ||
        !TLineEnds(m_tlTable.lines[m_tlSelected], p1, p2)) {
      return;
    }
    const double dx = m_tlLastEnd.x - m_tlAnchor.x;
    const double dy = m_tlLastEnd.y - m_tlAnchor.y;
    x1 = p1.x + dx, y1 = p1.y + dy, x2 = p2.x + dx, y2 = p2.y + dy;
  }
  const RECT area = TLineArea();
  const RECT inside{area.left, area.top, area.right - 1, area.bottom - 1};
  if (!ClipTLineSegment(x1, y1, x2, y2, inside)) return;
  CClientDC dc(window);
  dc.IntersectClipRect(&area);
  const int oldRop = dc.SetROP2(R2_XORPEN);
  CPen pen(PS_SOLID, std::max<int>(m_pSettings->ChartTLineWidth, 1), m_pSettings->colors[kCcTLine]);
  CPen* oldPen = dc.SelectObject(&pen);
  dc.MoveTo(static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)));
  dc.LineTo(static_cast<int>(std::lround(x2)), static_cast<int>(std::lround(y2)));
  dc.SelectObject(oldPen);
  dc.SetROP2(oldRop);
}
