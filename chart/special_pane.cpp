/*
 * Draws the special pane: a curve of average price against average volume, and a distribution
 * plot, each in its own rectangle with a title. SetData supplies the pointers that Draw depends
 * on. Draw first has LayOut place both rectangles, then runs each plot that is switched on; the
 * plot's result tells DrawTitle whether to print the date range or a message. The bars used end at
 * the cursor, and the scales and window bounds are kept in members between these steps.
 */
#include "chart/special_pane.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "chart/chart_values.h"
#include "platform/afx/geometry.h"
#include "libs/paintkit/paintkit.h"

namespace {

// Display bits of ChartDispEtc.
constexpr DWORD kDispWatch = 0x1;
// Has an effect only together with kDispWatch, as DrawWatch is not called without it.
constexpr DWORD kDispWatchPoints = 0x2;
constexpr DWORD kDispDistribution = 0x10;

// rect shrunk by d on every side; empty (never inverted) when nothing is left.
RECT Shrunk(const RECT& rect, int d) {
  // A width of 6 shrunk by 4 gives left 4 and right 2; the clamp then moves right back to 4.
  RECT r{rect.left + d, rect.top + d, rect.right - d, rect.bottom - d};
  r.right = std::max(r.left, r.right);
  r.bottom = std::max(r.top, r.bottom);
  return r;
}

}  // namespace

// Keeps the pointers without copying, so the objects must outlive their use here; Draw does
// nothing while one of them is null.
void CKChartSpecial::SetData(CKChartLayout* layout, const ChartSettingsRec* settings, const KChartSeries* series,
                             CKChartIndicators* indicators) {
  m_pLayout = layout;
  m_pSettings = settings;
  m_pSeries = series;
  m_pIndicators = indicators;
}

// The cursor bar, held to the last shown bar. A negative cursor or an empty chart gives -1, which
// DrawWatch reports as no data.
int CKChartSpecial::WindowLast() const {
  const int count = ShownBarCount(*m_pLayout, *m_pSeries);
  return m_pLayout->m_cursorBar < 0 ? -1 : std::min<int>(m_pLayout->m_cursorBar, count - 1);
}

void CKChartSpecial::Draw(CDC* dc) {
  if (dc == nullptr || m_pLayout == nullptr || m_pSettings == nullptr || m_pSeries == nullptr ||
      m_pIndicators == nullptr) {
    return;
  }
  const DWORD etc = m_pSettings->ChartDispEtc;
  if ((etc & (kDispWatch | kDispDistribution)) == 0 || CRect(m_pLayout->m_specialPane).IsRectEmpty()) return;
  // Comes before the bar count test, so the dividing lines appear even on a chart without bars.
  LayOut(dc);
  if (ShownBarCount(*m_pLayout, *m_pSeries) == 0) return;
  if (etc & kDispWatch) {
    // Must run before the title: it sets the first and last bar that DrawTitle turns into dates.
    const std::uint16_t result = DrawWatch(dc);
    DrawTitle(dc, m_watchRect, "逆ウォッチ", result, m_watchFirst, m_watchLast);
  }
  if (etc & kDispDistribution) {
    const std::uint16_t result = DrawDistribution(dc);
    DrawTitle(dc, m_distRect, "出来高分布", result, m_distFirst, m_distLast);
  }
}

void CKChartSpecial::LayOut(CDC* dc) {
  const CKChartLayout& l = *m_pLayout;
  const RECT& a = l.m_specialPane;
  const COLORREF line = m_pSettings->colors[kCcLine];
  const int h = l.m_lineHeight;
  if (l.m_printMode == 0) {
    // Two halves under each other, a line down the left edge and one across the middle.
    const int mid = (a.top + a.bottom) / 2;
    GD_DrawLine(dc, a.left, a.top, a.left, a.bottom, line, PS_SOLID, 1);
    GD_DrawLine(dc, a.left, mid, a.right, mid, line, PS_SOLID, 1);
    // The strip of one line height above the plot takes the title, the one below it the dates.
    m_watchRect = RECT{a.left, a.top + h, a.right, mid - h};
    m_distRect = RECT{a.left, mid + h, a.right, a.bottom - h};
  } else if (l.m_printFlags & kChartPrintLandscape) {
    // A column at the page's right: two squares under each other, a line under each.
    const int side = a.right - a.left;
    // A square plus its title and date strips: side 100 and line height 12 make 124, so the
    // squares start at 12 and 136 below the top, with lines at 124 and 248.
    const int cell = side + 2 * h;
    m_watchRect = RECT{a.left, a.top + h, a.right, a.top + h + side};
    m_distRect = RECT{a.left, a.top + cell + h, a.right, a.top + cell + h + side};
    GD_DrawLine(dc, a.left, a.top + cell, a.right, a.top + cell, line, PS_SOLID, 1);
    GD_DrawLine(dc, a.left, a.top + 2 * cell, a.right, a.top + 2 * cell, line, PS_SOLID, 1);
  } else {
    // A band at the page's bottom: two squares side by side, a line after each.
    const int side = a.bottom - a.top - 2 * h;
    m_watchRect = RECT{a.left, a.top + h, a.left + side, a.bottom - h};
    m_distRect = RECT{a.left + side, a.top + h, a.left + 2 * side, a.bottom - h};
    GD_DrawLine(dc, a.left + side, a.top, a.left + side, a.bottom, line, PS_SOLID, 1);
    GD_DrawLine(dc, a.left + 2 * side, a.top, a.left + 2 * side, a.bottom, line, PS_SOLID, 1);
  }
  // The inset comes after all three layouts, so the dividing lines keep their places and only the
  // plots get smaller.
  m_watchRect = Shrunk(m_watchRect, 2 * l.m_textOffset);
  m_distRect = Shrunk(m_distRect, 2 * l.m_textOffset);
}

// Plots one point per bar, average volume to the right and average price upward, joined in bar
// order. A first pass over the window finds the ranges for the scales, a second converts and
// draws. The frame is drawn even when the result is no data.
std::uint16_t CKChartSpecial::DrawWatch(CDC* dc) {
  const RECT& r = m_watchRect;
  GD_DrawFrameRect(dc, r, m_pSettings->colors[kCcLine]);
  const MovingAverageRec& avg = m_pIndicators->average25;
  const int last = WindowLast();
  // The averages exist from bar period - 1 on; a cursor before bar period has too few of them.
  if (avg.period < 1 || last < avg.period || m_RevWatch < 1 || CRect(r).IsRectEmpty()) return kSpecialNoData;
  // With period 25, m_RevWatch 60 and last 40 the window would start at -19; it starts at 24, the
  // first bar with an average.
  const int first = std::max(last - m_RevWatch + 1, avg.period - 1);
  m_watchFirst = static_cast<std::int16_t>(first);
  m_watchLast = static_cast<std::int16_t>(last);
  float priceMin = 0, priceMax = 0, volumeMin = 0, volumeMax = 0;
  bool any = false;
  for (int bar = first; bar <= last; ++bar) {
    const float price = avg.average[bar];
    const float volume = avg.deviation[bar];  // the 25-bar volume average
    // A value that is not finite would spoil the ranges, so the bar is left out of them.
    if (!std::isfinite(price) || !std::isfinite(volume)) continue;
    priceMin = any ? std::min(priceMin, price) : price;
    priceMax = any ? std::max(priceMax, price) : price;
    volumeMin = any ? std::min(volumeMin, volume) : volume;
    volumeMax = any ? std::max(volumeMax, volume) : volume;
    any = true;
  }
  const float priceRange = priceMax - priceMin;
  const float volumeRange = volumeMax - volumeMin;
  // A flat range would make the scales below divide by zero.
  if (!any || !(priceRange > 0.0f) || !(volumeRange > 0.0f)) return kSpecialNoData;
  // A tenth of the range is left free at each edge. Prices 1000 to 1100 in a height of 240 give a
  // top price of 1110 and 2 pixels per unit, so the curve runs from 20 to 220 below the top.
  m_watchTopPrice = priceMax + priceRange * 0.1f;
  m_watchPixelsPerYen = static_cast<float>(r.bottom - r.top) / (priceRange * 1.2f);
  m_watchLeftVolume = volumeMin - volumeRange * 0.1f;
  m_watchPixelsPerShare = static_cast<float>(r.right - r.left) / (volumeRange * 1.2f);

  CPen pen(PS_SOLID, 1, m_pSettings->colors[kCcEWatchLine]);
  CBrush pointBrush(m_pSettings->colors[kCcEWatchPoint]);
  CPen* old = dc->SelectObject(&pen);
  const bool points = (m_pSettings->ChartDispEtc & kDispWatchPoints) != 0;
  const int half = 2 * m_pLayout->m_printScale;
  // Starting with the first bar's own period means that bar gets no square, unless it is also the
  // last.
  std::uint32_t markedPeriod = m_pLayout->PeriodOf(m_pSeries->date[first]);
  POINT path[kChartBars];
  int n = 0;
  // Runs one step past the last bar; that step counts as a bar without values, reads no averages
  // and so draws the final piece of the curve.
  for (int bar = first; bar <= last + 1; ++bar) {
    std::int32_t dx = 0, dy = 0;
    const bool valued = bar <= last &&
                        TruncToInt32((avg.deviation[bar] - m_watchLeftVolume) * m_watchPixelsPerShare, dx) &&
                        TruncToInt32((m_watchTopPrice - avg.average[bar]) * m_watchPixelsPerYen, dy);
    if (!valued) {
      // A bar without its averages breaks the curve; the end draws what is left.
      if (n >= 2) dc->Polyline(path, n);
      n = 0;
      continue;
    }
    const POINT p{r.left + dx, r.top + dy};
    path[n++] = p;
    const std::uint32_t period = m_pLayout->PeriodOf(m_pSeries->date[bar]);
    // The marked period changes only when a square is drawn, so if a period's first bar has no
    // point, its next bar with one is marked instead.
    if (points && (period != markedPeriod || bar == last)) {
      // Right and bottom are exclusive, so the extra 1 centres the square on the point: half = 2
      // gives 5 pixels.
      const RECT square{p.x - half, p.y - half, p.x + half + 1, p.y + half + 1};
      dc->FrameRect(&square, &pointBrush);
      markedPeriod = period;
    }
  }
  // The pen is a local object and must not be selected in the context when it is destroyed.
  dc->SelectObject(old);
  return kSpecialDrawn;
}

void CKChartSpecial::DrawTitle(CDC* dc, const RECT& rect, const char* title, std::uint16_t result, int first,
                               int last) {
  if (CRect(rect).IsRectEmpty()) return;
  const CKChartLayout& l = *m_pLayout;
  const int width = rect.right - rect.left;
  CFont* oldFont = dc->SelectObject(&m_pLayout->m_labelFont);
  dc->SetBkMode(OPAQUE);
  dc->SetBkColor(m_pSettings->colors[kCcBase]);
  dc->SetTextColor(m_pSettings->colors[kCcText]);
  auto centred = [&](const char* text, int length, int y) {
    const CSize size = dc->GetTextExtent(text, length);
    // Text wider than the plot is left out whole, not clipped.
    if (size.cx <= width) dc->TextOut(rect.left + (width - size.cx) / 2, y, text, length);
  };
  centred(title, static_cast<int>(std::strlen(title)), rect.top - l.m_fontHeight - l.m_textOffset);
  // With these results the bar numbers may not have been set for this drawing, so they are not
  // used to look up dates.
  if (result == kSpecialNoData || result == kSpecialNoMemory) {
    const char* text = result == kSpecialNoData ? "データ不足" : "メモリ不足";
    centred(text, static_cast<int>(std::strlen(text)), rect.top + (rect.bottom - rect.top - l.m_fontHeight) / 2);
  } else {
    // Two numbers of up to ten digits, the dash and the terminator take at most 22 characters.
    char dates[24];
    const int length = std::snprintf(dates, sizeof dates, "%8u-%8u", m_pSeries->date[first], m_pSeries->date[last]);
    centred(dates, length, rect.bottom + l.m_textOffset);
  }
  dc->SelectObject(oldFont);
}
