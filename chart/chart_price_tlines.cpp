// The price pane's trend lines: where their ends lie and how they are drawn.
#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/chart_price.h"
#include "chart/tline_geometry.h"
#include "libs/paintkit/paintkit.h"

namespace {

constexpr int kHandleSize = 11;
constexpr COLORREF kHandleFill = 0xFFFFFF;
constexpr COLORREF kHandleFrame = 0x000000;

// Pixels are held this far out, so a far end still gives the device coordinates it can take.
constexpr double kFarPixels = 1.0e6;

int ToPixel(double v) { return static_cast<int>(std::clamp(std::round(v), -kFarPixels, kFarPixels)); }

}  // namespace

int CKChartPrice::TLineBarOf(DWORD date) const {
  const int count = BarCount();
  for (int bar = 0; bar < count; ++bar) {
    if (m_pSeries->date[bar] >= date) return bar;
  }
  return -1;
}

// Bars are placed from the plot's left edge (the label strip's right): bar i at
// x0 + (i - first visible + 1) × bar width.
double CKChartPrice::TLineBarX(int bar) const {
  return m_pLayout->m_plot.left + static_cast<double>(bar - m_pLayout->m_firstVisible + 1) * m_pLayout->m_barWidth;
}

double CKChartPrice::TLineRow(LONG price) const {
  return std::trunc((static_cast<double>(m_top) - price) * m_pixelsPerYen) + m_pLayout->m_pricePane.top;
}

LONG CKChartPrice::TLinePriceAt(double row) const {
  const double price = std::trunc(m_top - (row - m_pLayout->m_pricePane.top) / m_pixelsPerYen);
  return static_cast<LONG>(std::clamp<double>(price, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

bool CKChartPrice::TLineEndPoint(DWORD date, LONG price, TLinePoint& p) const {
  const int bar = TLineBarOf(date);
  if (bar < 0) return false;
  p = TLinePoint{TLineBarX(bar), TLineRow(price)};
  return true;
}

bool CKChartPrice::TLineEnds(const KChartTLine& line, TLinePoint& p1, TLinePoint& p2) const {
  if (m_pLayout == nullptr || m_pSeries == nullptr || m_pixelsPerYen == 0.0f) return false;
  return TLineEndPoint(line.date1, line.price1, p1) && TLineEndPoint(line.date2, line.price2, p2);
}

bool CKChartPrice::SnapTLinePoint(POINT& p, DWORD& date, LONG& price) const {
  if (m_pLayout == nullptr || m_pSeries == nullptr || m_pixelsPerYen == 0.0f || m_pLayout->m_barWidth <= 0) {
    return false;
  }
  const int count = BarCount();
  if (count == 0) return false;
  const int w = m_pLayout->m_barWidth;
  const double x = std::min<double>(p.x, TLineBarX(count - 1));
  const int column = static_cast<int>(std::trunc((x - m_pLayout->m_plot.left) / w));
  const int bar = std::clamp(column + m_pLayout->m_firstVisible - 1, 0, count - 1);
  date = m_pSeries->date[bar];
  price = TLinePriceAt(p.y);
  p.x = ToPixel(TLineBarX(bar));
  p.y = ToPixel(TLineRow(price));
  return true;
}

bool CKChartPrice::OffsetTLineEnd(DWORD& date, LONG& price, int dBars, int dy) const {
  if (m_pLayout == nullptr || m_pSeries == nullptr || m_pixelsPerYen == 0.0f) return false;
  const int count = BarCount();
  if (count == 0) return false;
  // A date past the newest bar (a bar since gone) counts as the newest.
  int bar = TLineBarOf(date);
  if (bar < 0) bar = count - 1;
  bar = std::clamp(bar + dBars, 0, count - 1);
  date = m_pSeries->date[bar];
  price = TLinePriceAt(TLineRow(price) + dy);
  return true;
}

RECT CKChartPrice::TLineArea() const {
  const RECT& pane = m_pLayout->m_pricePane;
  return RECT{std::min(m_pLayout->m_labelStrip.right, pane.right), pane.top, pane.right, pane.bottom};
}

RECT CKChartPrice::TLineHandleBox(const TLinePoint& p) const {
  const RECT& pane = m_pLayout->m_pricePane;
  const int left = std::clamp<int>(ToPixel(p.x) - kHandleSize / 2, pane.left, std::max<int>(pane.left, pane.right - kHandleSize));
  const int top = std::clamp<int>(ToPixel(p.y) - kHandleSize / 2, pane.top, std::max<int>(pane.top, pane.bottom - kHandleSize));
  return RECT{left, top, left + kHandleSize, top + kHandleSize};
}

void CKChartPrice::DrawTLines(CDC* dc) {
  if (!HasTLines() || m_pLayout == nullptr || m_pSettings == nullptr || m_pixelsPerYen == 0.0f) return;
  const CKChartLayout& l = *m_pLayout;
  const RECT& pane = l.m_pricePane;
  const int w = l.m_barWidth;
  if (w <= 0) return;
  // The bar places of the pane: from half a bar right of the label strip to the last whole place.
  const int left = l.m_labelStrip.right + w / 2;
  const int right = left + w * ((pane.right - w / 2 - left) / w);
  const RECT clip{left + 1, pane.top + 1, right - 1, pane.bottom - 1};
  CPen pen(PS_SOLID, std::max<int>(m_pSettings->ChartTLineWidth, 1), m_pSettings->colors[kCcTLine]);
  CPen* old = dc->SelectObject(&pen);
  for (int i = 0; i < m_tlTable.Size(); ++i) {
    TLinePoint p1{}, p2{};
    if (!TLineEnds(m_tlTable.lines[i], p1, p2)) continue;
    if (!ClipTLineSegment(p1.x, p1.y, p2.x, p2.y, clip)) continue;
    dc->MoveTo(ToPixel(p1.x), ToPixel(p1.y));
    dc->LineTo(ToPixel(p2.x), ToPixel(p2.y));
  }
  dc->SelectObject(old);
  // The selected line's end boxes belong to the screen only.
  TLinePoint p1{}, p2{};
  if (l.m_printMode != 0 || m_tlSelected < 0 || m_tlSelected >= m_tlTable.Size() ||
      !TLineEnds(m_tlTable.lines[m_tlSelected], p1, p2)) {
    return;
  }
  for (const TLinePoint& p : {p1, p2}) {
    const RECT box = TLineHandleBox(p);
    GD_DrawRect(dc, box, kHandleFill);
    GD_DrawFrameRect(dc, box, kHandleFrame);
  }
}
