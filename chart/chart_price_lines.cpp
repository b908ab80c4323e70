// The price pane's indicator lines: close averages, the close line and Ichimoku.
#include <algorithm>
#include <cmath>

#include "chart/chart_price.h"
#include "chart/chart_values.h"

namespace {

// DrawCloseAverages shifts this bit by the average's index; kDispAverages must be set too for any
// of them to show.
constexpr DWORD kDispAverage1 = 0x20;  // 0x40, 0x80: averages 2 and 3
constexpr DWORD kDispKijun = 0x20000;
constexpr DWORD kDispTenkan = 0x40000;
constexpr DWORD kDispLagging = 0x80000;
constexpr DWORD kDispSpanA = 0x100000;
constexpr DWORD kDispSpanB = 0x200000;

}  // namespace

// Walks the bar places on screen and looks up which bar's value belongs in each, so a shifted line
// is cut correctly at both sides of the view.
void CKChartPrice::DrawLine(CDC* dc, const float* values, int firstBar, int shift, COLORREF color, int line) {
  const CKChartLayout& l = *m_pLayout;
  const RECT& pane = l.m_pricePane;
  const int count = BarCount();
  const int first = std::max<int>(l.m_firstVisible, 0);
  const bool breakAtSplits = AdjustsInWindow(*m_pSeries);
  CPen pen(PS_SOLID, l.IndicatorLineWidth(line), color);
  CPen* old = dc->SelectObject(&pen);
  // Each unbroken run of points is one polyline.
  POINT points[kChartBars];
  int n = 0;
  auto flush = [&] {
    // A run of a single point has no segment and draws nothing.
    if (n >= 2) dc->Polyline(points, n);
    n = 0;
  };
  for (int k = 0; k < l.m_visibleCount; ++k) {
    // With the first visible bar at 100 and a shift of 25, place 0 shows the value of bar 75. A
    // positive shift can thus fill places to the right of the last bar.
    const int bar = first + k - shift;
    if (bar < std::max(firstBar, 0)) continue;
    if (bar >= count) break;
    if (!std::isfinite(values[bar])) {
      flush();
      continue;
    }
    const POINT p{l.VisibleBarX(k), RowOf(values[bar])};
    if (n > 0) {
      // A segment wholly above or wholly below the pane is left out; a rights-off starts anew.
      const int prev = points[n - 1].y;
      const bool outside = (p.y < pane.top && prev < pane.top) || (p.y >= pane.bottom && prev >= pane.bottom);
      // Flushing before the point is stored drops only the segment leading to it; the point then
      // starts the next run.
      if (outside || (breakAtSplits && IsSplitBar(*m_pSeries, bar))) flush();
    }
    points[n++] = p;
  }
  flush();
  dc->SelectObject(old);
}

void CKChartPrice::DrawCloseAverages(CDC* dc) {
  for (int m = 0; m < 3; ++m) {
    const MovingAverageRec& rec = m_pIndicators->priceAverage[m];
    // A period below 1 would also make the first bar passed to DrawLine negative.
    if ((m_pSettings->ChartDispPrice & (kDispAverage1 << m)) == 0 || rec.period < 1) continue;
    // An average over 25 bars is first complete at bar 24, hence period - 1.
    DrawLine(dc, rec.average, rec.period - 1, 0, m_pSettings->colors[kCcPHeikin1 + m], m + 1);
  }
}

// Overwrites workB on each call, so the result has to be drawn before anything else uses that
// array. Floats hold whole yen exactly up to 16,777,216.
const float* CKChartPrice::ClosesInWork() {
  float* work = m_pIndicators->workB;
  const int count = BarCount();
  for (int bar = 0; bar < count; ++bar) work[bar] = static_cast<float>(m_pSeries->close[bar]);
  return work;
}

void CKChartPrice::DrawCloseLine(CDC* dc) { DrawLine(dc, ClosesInWork(), 0, 0, m_pSettings->colors[kCcPriceEnd], 3); }

void CKChartPrice::DrawIchimoku(CDC* dc) {
  const IchimokuRec& r = m_pIndicators->ichimoku;
  const DWORD disp = m_pSettings->ChartDispPrice;
  const COLORREF* colors = m_pSettings->colors;
  const int base = r.BalBase;
  const int conv = r.BalConv;
  const int prece = r.BalPrece;
  const int late = r.BalLate;
  // The cloud is painted first so that the lines stay visible on top of it.
  if ((disp & (kDispSpanA | kDispSpanB)) == (kDispSpanA | kDispSpanB)) DrawCloud(dc);
  if ((disp & kDispKijun) && base >= 1) DrawLine(dc, r.kijun, base - 1, 0, colors[kCcPBalBase], 1);
  if ((disp & kDispTenkan) && conv >= 1) DrawLine(dc, r.tenkan, conv - 1, 0, colors[kCcPBalConv], 2);
  if ((disp & kDispSpanA) && base >= 1 && conv >= 1 && prece >= 1) {
    // Span A needs both of its inputs: with periods 26 and 9 it starts at bar 25. A BalPrece of 26
    // then draws it 25 places to the right.
    DrawLine(dc, r.senkouA, std::max(base, conv) - 1, prece - 1, colors[kCcPBalPrece1], 1);
  }
  // With a BalPrece of 26 the values start at bar 51 and are drawn from place 76 of the series on.
  if ((disp & kDispSpanB) && prece >= 1) DrawLine(dc, r.senkouB, 2 * prece - 1, prece - 1, colors[kCcPBalPrece2], 1);
  // The negative shift moves the closes left: a BalLate of 26 puts each one 25 places before its
  // own bar.
  if ((disp & kDispLagging) && late >= 1) DrawLine(dc, ClosesInWork(), 0, -(late - 1), colors[kCcPBalLate], 3);
}

void CKChartPrice::DrawCloud(CDC* dc) {
  const IchimokuRec& r = m_pIndicators->ichimoku;
  const CKChartLayout& l = *m_pLayout;
  const RECT& pane = l.m_pricePane;
  if (r.BalPrece < 1) return;
  const int shift = r.BalPrece - 1;
  // The first bar at which both spans have values: BalPrece 26, BalBase 26 and BalConv 9 give 51.
  const int from = std::max({2 * r.BalPrece, static_cast<int>(r.BalBase), static_cast<int>(r.BalConv)}) - 1;
  const int count = BarCount();
  const int first = std::max<int>(l.m_firstVisible, 0);
  CPen aBelow(PS_SOLID, 1, m_pSettings->colors[kCcPBalPrece1]);
  CPen aAbove(PS_SOLID, 1, m_pSettings->colors[kCcPBalPrece2]);
  CPen* old = dc->GetCurrentPen();
  for (int k = 0; k < l.m_visibleCount; ++k) {
    const int bar = first + k - shift;
    if (bar < from) continue;
    if (bar >= count) break;
    const float a = r.senkouA[bar];
    const float b = r.senkouB[bar];
    // A zero counts as no value here, so such a bar leaves a gap in the cloud.
    if (a == 0.0f || b == 0.0f || !std::isfinite(a) || !std::isfinite(b)) continue;
    // Held to the pane, so a span beyond it still bounds the column at the pane's edge.
    const int rowA = std::clamp<int>(RowOf(a), pane.top, pane.bottom - 1);
    const int rowB = std::clamp<int>(RowOf(b), pane.top, pane.bottom - 1);
    const int x = l.VisibleBarX(k);
    // The colour tells which span is higher; equal spans take the second pen.
    dc->SelectObject(a < b ? &aBelow : &aAbove);
    dc->MoveTo(x, std::min(rowA, rowB));
    // LineTo leaves out its end point, so the extra row completes the column and gives equal rows
    // one pixel.
    dc->LineTo(x, std::max(rowA, rowB) + 1);
  }
  dc->SelectObject(old);
}
