/*
 * Draws the intraday chart from positions already worked out in the plot: time axis, price grid,
 * price labels and curve. Plot coordinates are relative to the plot area, so c.left and c.top are
 * added here. The axis fills the lunch bands, so it has to be painted before the grid and the
 * curve, which the bands would otherwise cover.
 */
#include "realtime/real_chart_painter.h"

#include <algorithm>
#include <cstdio>

#include "realtime/color_palette.h"

namespace {

void CentredText(CDC& dc, int x, int y, const char* text) {
  dc.SetTextAlign(TA_CENTER | TA_TOP);
  dc.TextOut(x, y, text, static_cast<int>(std::char_traits<char>::length(text)));
}

}  // namespace

void PaintRealTimeAxis(const RealChartCanvas& c, const RealChartPlot& plot) {
  CDC& dc = *c.dc;
  const CColorPalette& pal = g_colorPalette;
  const int bottom = c.top + c.frame.plotHeight;
  // A third of a day is two hours, as the labels 11, 13 and 15 show: a day 180 pixels wide has its
  // lines at 60, 120 and 180.
  const double step = c.frame.dayWidth / 3;
  dc.SetBkMode(TRANSPARENT);
  for (int d = 0; d < kRealDaysShown; ++d) {
    const int x = c.left + static_cast<int>(c.frame.DayStart(d));
    const int lunchLeft = x + static_cast<int>(step);
    // The band starts at the 11 o'clock line and is 90 minutes wide. It is filled before the lines
    // because the first dotted one runs along its left edge.
    pal.FillRect(dc, RECT{lunchLeft, c.top, lunchLeft + static_cast<int>(c.frame.dayWidth * 90 / kRealDayMinutes), bottom},
                 c.lunchColor);
    pal.Line(dc, x, c.top, x, bottom, c.lineColor, 0);
    // Days beyond dayCount still get their band and lines, but have no entry in days to label.
    if (d < plot.dayCount) {
      char label[16];
      std::snprintf(label, sizeof label, "%2d日", plot.days[d]);
      dc.SetTextColor(pal.Color(c.dayLabelColor));
      dc.SetTextAlign(TA_LEFT | TA_TOP);
      dc.TextOut(x, c.labelTop, label, static_cast<int>(std::char_traits<char>::length(label)));
    }
    static const char* const kHours[3] = {"11", "13", "15"};
    dc.SetTextColor(pal.Color(c.lineColor));
    for (int i = 1; i <= 3; ++i) {
      const int sx = x + static_cast<int>(step * i);
      pal.Line(dc, sx, c.top, sx, bottom, c.lineColor, PS_DOT);
      CentredText(dc, sx, c.labelTop, kHours[i - 1]);
    }
  }
}

void PaintRealGrid(const RealChartCanvas& c, const RealChartPlot& plot) {
  for (int i = 0; i < plot.scale.gridCount; ++i) {
    const int y = c.top + plot.scale.grid[i].y;
    g_colorPalette.Line(*c.dc, c.left, y, c.left + c.width, y, c.lineColor, PS_DOT);
  }
}

void PaintRealPriceLabels(const RealChartCanvas& c, const RealChartPlot& plot, int leftEdge, int rightEdge) {
  CDC& dc = *c.dc;
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(g_colorPalette.Color(c.lineColor));
  for (int i = 0; i < plot.scale.gridCount; ++i) {
    // Centred on its line, the top label kept below the plot's top edge.
    const int y = std::max(c.top, c.top + plot.scale.grid[i].y - tm.tmHeight / 2);
    char text[24];
    std::snprintf(text, sizeof text, "%6ld", static_cast<long>(plot.scale.grid[i].price));
    // The left copy ends at leftEdge and the right copy begins at rightEdge, so the two columns
    // flank the plot.
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    dc.TextOut(leftEdge, y, text, static_cast<int>(std::char_traits<char>::length(text)));
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(plot.scale.grid[i].price));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOut(rightEdge, y, text, static_cast<int>(std::char_traits<char>::length(text)));
  }
}

// Kind 1 joins neighbouring points directly. Other kinds draw steps: across at the previous price
// up to the new point's x, then vertically to the new price. Fewer than two points give no line.
void PaintRealCurve(const RealChartCanvas& c, const RealChartPlot& plot, int kind, bool points) {
  CDC& dc = *c.dc;
  const CColorPalette& pal = g_colorPalette;
  const int h = c.frame.plotHeight;
  for (int i = 1; i < plot.count; ++i) {
    const RealPlotPoint& prev = plot.points[i - 1];
    const RealPlotPoint& p = plot.points[i];
    if (p.day != prev.day) continue;  // a new day starts apart
    if (kind == 1) {
      pal.Line(dc, c.left + prev.x, c.top + prev.y, c.left + p.x, c.top + p.y, c.curveColor, c.curveWidth, 0);
      continue;
    }
    // A step outside the plot's height is left out, and the vertical is cut to it. With h 100,
    // going from y -20 to 30 draws only the vertical from 0 to 30; going from -20 to -5 clamps
    // both ends to 0 and draws nothing.
    if (prev.y >= 0 && prev.y <= h) {
      pal.Line(dc, c.left + prev.x, c.top + prev.y, c.left + p.x, c.top + prev.y, c.curveColor, c.curveWidth, 0);
    }
    const int from = std::clamp(prev.y, 0, h);
    const int to = std::clamp(p.y, 0, h);
    if (from != to) pal.Line(dc, c.left + p.x, c.top + from, c.left + p.x, c.top + to, c.curveColor, c.curveWidth, 0);
  }
  if (!points) return;
  // A second pass, so that the dots lie on top of every segment.
  for (int i = 0; i < plot.count; ++i) {
    pal.FillCircle(dc, c.left + plot.points[i].x, c.top + plot.points[i].y, 1, c.pointColor, c.pointColor);
  }
}
