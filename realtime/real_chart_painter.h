// The drawing of an intraday chart that the view's bitmap and the printout share: the time axis
// with its lunch bands, the grid with its price labels and the curve, at any scale.
#pragma once

#include "platform/afx/dc.h"
#include "realtime/engine/real_chart_plot.h"

struct RealChartCanvas {
  CDC* dc;
  int left;        // the plot's top-left corner on the DC
  int top;
  int width;       // across the three day positions
  RealPlotFrame frame;
  int labelTop;    // where the day and hour labels stand
  int lineColor;   // palette indices
  int lunchColor;
  int dayLabelColor;
  int curveColor;
  int pointColor;
  int curveWidth;
};

// Day separators, day labels "%2d日" of the days with data, the lunch band 11:00 to 12:30 and the
// dotted lines and labels of 11, 13 and 15 o'clock.
void PaintRealTimeAxis(const RealChartCanvas& c, const RealChartPlot& plot);
// The dotted grid lines across the plot.
void PaintRealGrid(const RealChartCanvas& c, const RealChartPlot& plot);
// The grid's prices: "%6ld" right-aligned before `leftEdge`, "%ld" after `rightEdge`.
void PaintRealPriceLabels(const RealChartCanvas& c, const RealChartPlot& plot, int leftEdge, int rightEdge);
// The curve, kind 0 kagi or 1 line, a point at every record when `points`.
void PaintRealCurve(const RealChartCanvas& c, const RealChartPlot& plot, int kind, bool points);
