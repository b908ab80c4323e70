/*
 * Turns a range of prices into pixel rows and paints the price charts on that scale. CalcHighLow
 * finds the range, CalcScale derives the top price, the pixels per yen and the grid step from it,
 * and RowOf and ValueAtY convert between prices and rows with these values. The extremes must
 * therefore be current before the scale is computed. In scale mode 2 the pixels per yen stay as
 * they are, and VScroll moves the top price instead. Draw checks the data, clips to the pane and
 * hands over to DrawPane, where later charts cover earlier ones.
 */
#include "chart/chart_price.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "chart/axis_grid_row.h"
#include "chart/chart_issue.h"
#include "chart/chart_values.h"
#include "platform/afx/geometry.h"
#include "chart/period_grid_lines.h"
#include "libs/paintkit/paintkit.h"

namespace {

// Rows of prices far beyond the pane are held this far outside it: lines towards them keep their
// visible part and the drawing never meets coordinates the device cannot take.
constexpr double kFarRows = 16384.0;

// Display bits of ChartDispPrice.
constexpr DWORD kDispCandles = 0x1;
constexpr DWORD kDispCloseLine = 0x2;
constexpr DWORD kDispAverages = 0x10;
// Read by DrawCandles alone, so the marks appear only while kDispCandles is set as well.
constexpr DWORD kDispChangeMark = 0x100;
constexpr DWORD kDispNewPrice = 0x200;
constexpr DWORD kDispKagi = 0x400;
constexpr DWORD kDispIchimoku = 0x10000;
constexpr DWORD kDispTrendLines = 0x400000;
constexpr DWORD kDispSwingLabels = 0x800000;

constexpr WORD kCodeNoPriceUnit = 1002;
constexpr BYTE kHundredYenFlag = 0x20;

std::int16_t ToI16(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int16_t>(std::clamp(std::trunc(v), 0.0, 32767.0));
}

}  // namespace

void CKChartPrice::SetData(CKChartLayout* layout, const ChartSettingsRec* settings, const KChartSeries* series,
                           CKChartIndicators* indicators, WORD issueIndex) {
  // Only the pointers are kept, so the objects must outlive their use here. Nothing is recomputed:
  // new data needs SetMode with the recalculation flags.
  m_pLayout = layout;
  m_pSettings = settings;
  m_pSeries = series;
  m_pIndicators = indicators;
  m_issueIndex = issueIndex;
}

int CKChartPrice::BarCount() const { return ShownBarCount(*m_pLayout, *m_pSeries); }

void CKChartPrice::SetMode(std::uint16_t flags) {
  m_mode = flags;
  // Extremes come first, as CalcScale reads m_high and m_low.
  if (flags & kPaneRecalcExtremes) CalcHighLow();
  if (flags & kPaneRecalcScale) CalcScale();
}

// The scale is left alone: after a 1, m_top and m_pixelsPerYen still belong to the old range until
// CalcScale runs.
int CKChartPrice::RecalcHighLow() {
  const std::int32_t high = m_high;
  const std::int32_t low = m_low;
  CalcHighLow();
  return high != m_high || low != m_low ? 1 : 0;
}

// Bars from 1000 to 1200 give a margin of 20 and so 980 to 1220. A flat 500 gives 450 to 550, and
// no bars give 0 to 1.
void CKChartPrice::CalcHighLow() {
  if (m_pLayout == nullptr || m_pSeries == nullptr) return;
  const int count = BarCount();
  const bool visibleOnly = m_pLayout->m_scaleMode == 0;
  const int from = visibleOnly ? std::min(std::max<int>(m_pLayout->m_firstVisible, 0), count) : 0;
  const int to = visibleOnly ? m_pLayout->VisibleEnd(count) : count;
  // 64 bits, so that widening prices near the 32-bit limit cannot overflow.
  std::int64_t high = 0;
  std::int64_t low = 0;
  for (int bar = from; bar < to; ++bar) {
    // The first bar seeds both extremes; the initial 0 would otherwise count as a price in the
    // low.
    high = bar == from ? m_pSeries->high[bar] : std::max<std::int64_t>(high, m_pSeries->high[bar]);
    low = bar == from ? m_pSeries->low[bar] : std::min<std::int64_t>(low, m_pSeries->low[bar]);
  }
  const std::int64_t margin = (high - low) / 10;
  high += margin;
  low = std::max<std::int64_t>(low - margin, 0);
  if (high - low < 1) {
    // A flat stretch, one bar or none: a tenth of the price (at least a yen) each way, so the
    // scale always has a range to divide by.
    const std::int64_t centre = std::max(high, low);
    const std::int64_t widen = std::max<std::int64_t>(centre / 10, 1);
    high = centre + widen;
    low = std::max<std::int64_t>(centre - widen, 0);
  }
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  m_high = static_cast<std::int32_t>(std::min(high, kMax));
  // One less than the limit of the high, so the range stays at least 1 even when both are cut off.
  m_low = static_cast<std::int32_t>(std::min(low, kMax - 1));
}

void CKChartPrice::CalcScale() {
  if (m_pLayout == nullptr || m_pLayout->m_scaleMode == 2) return;
  const RECT& pane = m_pLayout->m_pricePane;
  m_visibleRange = m_high - m_low;
  // The range is rounded down to an even number: 980 to 1221 is a range of 241, so the top becomes
  // 1220, one yen under the high.
  m_top = m_low + (m_visibleRange - m_visibleRange % 2);
  const LONG height = pane.bottom - pane.top;
  // A factor of 0 means "no scale", which Draw, VScroll and ValueAtY test for before dividing. A
  // pane 300 pixels high over 240 yen gives 1.25.
  m_pixelsPerYen = m_visibleRange > 0 && height > 0 ? static_cast<float>(height) / static_cast<float>(m_visibleRange) : 0.0f;
  m_gridStep = m_pLayout->StepForRange(m_visibleRange);
}

void CKChartPrice::CalcScrollRange() {
  const double ppy = m_pixelsPerYen;
  // The part of the range that does not fit the pane, in pixels: 980 to 1220 with 160 yen visible
  // at 2 pixels per yen leaves 80 yen, or 160 pixels.
  m_scrollMax = ToI16((static_cast<double>(m_high) - m_low - m_visibleRange) * ppy);
  m_scrollPos = ToI16((static_cast<double>(m_high) - m_top) * ppy);
}

int CKChartPrice::VScroll(std::uint32_t code, std::uint32_t position) {
  if (m_pixelsPerYen == 0.0f) return 0;
  static constexpr int kMoves[] = {-5, 5, -20, 20};
  const int old = m_scrollPos;
  int pos = old;
  if (code < 4) {
    pos = old + kMoves[code];
  } else if (code == 4 || code == 5) {
    // Limited while still unsigned, so a huge position cannot turn negative in the cast.
    pos = static_cast<int>(std::min<std::uint32_t>(position, 32767));
  } else {
    return 0;
  }
  m_scrollPos = static_cast<std::int16_t>(std::clamp<int>(pos, 0, std::max<int>(m_scrollMax, 0)));
  std::int32_t offset = 0;
  TruncToInt32(m_scrollPos / static_cast<double>(m_pixelsPerYen), offset);
  // The inverse of CalcScrollRange's position: 40 pixels at 2 pixels per yen put the top 20 yen
  // under the high.
  m_top = m_high - offset;
  return old - m_scrollPos;
}

std::int32_t CKChartPrice::ValueAtY(std::int16_t& row, std::uint16_t adjust) const {
  if (m_pixelsPerYen == 0.0f || m_pLayout == nullptr) return 0;
  std::int32_t offset = 0;
  TruncToInt32((row - m_pLayout->m_pricePane.top) / static_cast<double>(m_pixelsPerYen), offset);
  const std::int32_t value = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      static_cast<std::int64_t>(m_top) - offset, std::numeric_limits<std::int32_t>::min(),
      std::numeric_limits<std::int32_t>::max()));
  // Several rows can share one whole price. At 3 pixels per yen with the top at 1000, row 10 of
  // the pane reads 997, whose own row is 9, so row becomes 9.
  if (adjust == 1) row = static_cast<std::int16_t>(std::clamp(RowOf(value), -32768, 32767));
  return value;
}

// Rows grow downwards as prices fall: with the top at 1220 and 1.25 pixels per yen, 1180 lies 50
// rows below the pane's top. The layout must be set, as it is not checked here.
int CKChartPrice::RowOf(double price) const {
  const RECT& pane = m_pLayout->m_pricePane;
  const double row = std::trunc((m_top - price) * static_cast<double>(m_pixelsPerYen)) + pane.top;
  return static_cast<int>(std::clamp(row, pane.top - kFarRows, pane.bottom + kFarRows));
}

void CKChartPrice::Draw(CDC* dc) {
  if (dc == nullptr || m_pLayout == nullptr || m_pSettings == nullptr || m_pSeries == nullptr ||
      m_pIndicators == nullptr) {
    return;
  }
  const RECT& pane = m_pLayout->m_pricePane;
  if (CRect(pane).IsRectEmpty() || m_pixelsPerYen == 0.0f) return;
  // With a fixed factor the pane's height decides the visible range: 300 pixels at 1.25 show 240
  // yen.
  if (m_pLayout->m_scaleMode == 2) {
    std::int32_t range = 0;
    TruncToInt32((pane.bottom - pane.top) / static_cast<double>(m_pixelsPerYen), range);
    m_visibleRange = range;
    // The top is first raised so the pane does not reach below m_low, then capped at m_high. The
    // cap wins when the pane shows more than the whole range.
    m_top = std::min(std::max<std::int32_t>(m_top, m_low + m_visibleRange), m_high);
  }
  // Drawn in place, kept inside the pane: on screen the DC draws into the window's image, which is
  // shown whole when the paint is done, so the pane needs no picture of its own copied over.
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(&pane);
  DrawPane(dc);
  dc->RestoreDC(saved);
}

void CKChartPrice::DrawPane(CDC* dc) {
  const COLORREF* colors = m_pSettings->colors;
  GD_DrawRect(dc, m_pLayout->m_pricePane, colors[kCcBase]);
  // Opaque text fills its background with the base colour, which keeps labels readable over what
  // lies beneath them.
  dc->SetBkMode(OPAQUE);
  dc->SetBkColor(colors[kCcBase]);
  dc->SetTextColor(colors[kCcText]);
  CFont* oldFont = dc->SelectObject(&m_pLayout->m_labelFont);
  DrawGridLines(dc);
  if (BarCount() > 0) {
    const DWORD disp = m_pSettings->ChartDispPrice;
    // The scale goes first so that the charts lie over its grid rows.
    DrawPriceScale(dc);
    if (disp & kDispIchimoku) DrawIchimoku(dc);
    if (disp & kDispAverages) DrawCloseAverages(dc);
    if (disp & kDispNewPrice) DrawNewPriceBars(dc);
    if (disp & kDispKagi) DrawKagi(dc);
    if (disp & kDispCandles) DrawCandles(dc);
    if (disp & kDispCloseLine) DrawCloseLine(dc);
    if (disp & kDispTrendLines) DrawTLines(dc);
    if (disp & kDispSwingLabels) DrawSwingLabels(dc);
  }
  dc->SelectObject(oldFont);
}

void CKChartPrice::DrawGridLines(CDC* dc) {
  const RECT& pane = m_pLayout->m_pricePane;
  const COLORREF line = m_pSettings->colors[kCcLine];
  const int x = m_pLayout->m_plot.left - 1;
  GD_DrawLine(dc, x, pane.top, x, pane.bottom, line, PS_SOLID, 1);
  DrawPeriodGridLines(dc, *m_pLayout, *m_pSeries, line, pane.top, pane.bottom);
}

void CKChartPrice::DrawPriceScale(CDC* dc) {
  if (m_gridStep <= 0) return;
  const RECT& pane = m_pLayout->m_pricePane;
  const COLORREF* colors = m_pSettings->colors;
  const std::int64_t step = m_gridStep;
  const std::int64_t bottomPrice = static_cast<std::int64_t>(m_top) - m_visibleRange;
  // The highest multiple of the step at or below the top (floor division, the top may be 0).
  std::int64_t price = m_top >= 0 ? m_top / step * step : -((-static_cast<std::int64_t>(m_top) + step - 1) / step) * step;
  int lastTop = 0;
  int labels = 0;
  // With the top at 1220, 240 yen visible and a step of 50, this labels 1200 down to 1000. A price
  // exactly at the bottom gets no row, and the count limit bounds the loop for tiny steps.
  for (; price > bottomPrice && labels < 102; price -= step, ++labels) {
    const int row = RowOf(static_cast<double>(price));
    DrawAxisGridRow(dc, *m_pLayout, pane, row, colors[kCcLine], colors[kCcBase]);
    char text[24];
    const int length = std::snprintf(text, sizeof text, "%7lld", static_cast<long long>(price));
    lastTop = AxisLabelTop(*m_pLayout, pane, row);
    dc->TextOut(AxisLabelX(*m_pLayout), lastTop, text, length);
  }
  if (labels > 0) DrawUnit(dc, lastTop);
}

void CKChartPrice::DrawUnit(CDC* dc, int lastLabelTop) {
  const RECT& pane = m_pLayout->m_pricePane;
  const IssueEntry* issue = ChartIssueEntry(m_issueIndex);
  if (lastLabelTop == pane.top || (issue != nullptr && issue->code == kCodeNoPriceUnit)) return;
  const char* unit = issue != nullptr && (issue->flags & kHundredYenFlag) ? " ×百円" : "     円";
  const int fh = m_pLayout->m_fontHeight;
  // The unit goes under the lowest label if a whole line fits there, otherwise over that label.
  // With a font height of 12 and a pane bottom of 300, a label at 250 puts it at 264, one at 280
  // leaves it at 280.
  const int y = lastLabelTop + 2 * fh + 2 < pane.bottom ? lastLabelTop + fh + 2 : lastLabelTop;
  dc->TextOut(AxisLabelX(*m_pLayout), y, unit, static_cast<int>(std::char_traits<char>::length(unit)));
}

void CKChartPrice::DrawCandles(CDC* dc) {
  const COLORREF* colors = m_pSettings->colors;
  const KChartSeries& s = *m_pSeries;
  const CKChartLayout& l = *m_pLayout;
  CPen posi(PS_SOLID, 1, colors[kCcPricePosi]);
  CPen nega(PS_SOLID, 1, colors[kCcPriceNega]);
  CPen same(PS_SOLID, 1, colors[kCcPriceSame]);
  CBrush posiBrush(colors[kCcPricePosi]);
  CBrush negaBrush(colors[kCcPriceNega]);
  CPen* oldPen = dc->GetCurrentPen();
  // This brush stays selected throughout, as only the Rectangle of a falling body fills with it.
  CBrush* oldBrush = dc->SelectObject(&negaBrush);
  const bool marks = (m_pSettings->ChartDispPrice & kDispChangeMark) != 0;
  const std::int64_t bottomPrice = static_cast<std::int64_t>(m_top) - m_visibleRange;
  const int w = l.m_barWidth;
  const int ps = l.m_printScale;
  const int first = std::max<int>(l.m_firstVisible, 0);
  const int end = l.VisibleEnd(BarCount());
  for (int bar = first; bar < end; ++bar) {
    const int x = l.VisibleBarX(bar - first);
    // Skips candles wholly above or below the visible prices; one that merely touches the range is
    // drawn.
    if (s.low[bar] <= m_top && s.high[bar] >= bottomPrice) {
      // The right edge is exclusive: on screen a width of 6 covers x-2 to x+2, centred on the
      // wick. In print mode each side is drawn in by the print scale.
      const int left = l.m_printMode != 0 ? x - w / 2 + ps : x - (w - 1) / 2;
      const int right = l.m_printMode != 0 ? x + w / 2 - ps : x + w / 2;
      const int openRow = RowOf(s.open[bar]);
      const int closeRow = RowOf(s.close[bar]);
      const int highRow = RowOf(s.high[bar]);
      const int lowRow = RowOf(s.low[bar]);
      // The extra row makes up for the exclusive bottom edge, so the lower price's row belongs to
      // the body.
      const RECT body{left, std::min(openRow, closeRow), right, std::max(openRow, closeRow) + 1};
      if (s.close[bar] == s.open[bar]) {
        dc->SelectObject(&same);
        dc->MoveTo(left, closeRow);
        dc->LineTo(right, closeRow);
        dc->MoveTo(x, highRow);
        dc->LineTo(x, lowRow + 1);
      } else if (s.close[bar] > s.open[bar]) {
        // Rising: a hollow body with a wick above and one below.
        dc->SelectObject(&posi);
        dc->FrameRect(&body, &posiBrush);
        dc->MoveTo(x, highRow);
        dc->LineTo(x, body.top);
        dc->MoveTo(x, body.bottom);
        dc->LineTo(x, lowRow + 1);
      } else {
        dc->SelectObject(&nega);
        dc->Rectangle(&body);
        // The wick may run straight through the body, which is filled in the same colour.
        dc->MoveTo(x, highRow);
        dc->LineTo(x, lowRow + 1);
      }
    }
    // Outside the price test, since the mark sits at the pane's bottom and is due even when the
    // candle is out of range.
    if (marks && m_pIndicators->priceChange.mark[bar] == 1) DrawChangeMark(dc, x);
  }
  // The old objects must be back in the DC before the local pens and brushes are destroyed.
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

void CKChartPrice::DrawChangeMark(CDC* dc, int x) {
  const RECT& pane = m_pLayout->m_pricePane;
  const int w = m_pLayout->m_barWidth;
  // The tip of an upward arrow: with a width of 8 and a pane bottom of 300 it is at 290, the shaft
  // ends at row 297 and two rows stay free.
  const int tip = pane.bottom - (w + 2);
  if (tip < pane.top) return;
  CPen pen(PS_SOLID, 1, m_pSettings->colors[kCcPMark]);
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(x, tip);
  dc->LineTo(x, tip + w);
  dc->MoveTo(x, tip);
  dc->LineTo(x - w / 2, tip + w / 2);
  dc->MoveTo(x, tip);
  dc->LineTo(x + w / 2, tip + w / 2);
  dc->SelectObject(old);
}
