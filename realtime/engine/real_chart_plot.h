// What an intraday chart plots of a block: its records of up to three days in time order, each at
// its place on the chart, and the price scale they are drawn on.
#pragma once

#include "realtime/engine/real_chart_geometry.h"
#include "realtime/engine/real_tick.h"

struct RealPlotPoint {
  RealTime time;
  LONG price;
  int day;  // 0 for the oldest day shown
  int x;    // in the chart's bitmap
  int y;    // from the plot's top edge; outside 0 to the plot height when off the scale
};

struct RealChartPlot {
  int count = 0;
  RealPlotPoint points[kRealRingSize]{};
  int dayCount = 0;
  int days[kRealDaysShown]{};  // day of the month, oldest first
  int mode = 0;                // the scale mode drawn: AUTO for prices below 10
  LONGLONG high = 0;           // the prices the scale spans, widened to at least 5 yen apart
  LONGLONG low = 0;
  RealPriceScale scale;
};

// Where a chart's curve and time axis lie: the bitmap's days, or the printout's scaled ones.
struct RealPlotFrame {
  double dayWidth;
  double gap;
  int plotHeight;

  double DayStart(int day) const { return gap + day * (dayWidth + gap); }
};

RealPlotFrame BitmapPlotFrame(const RealChartGeometry& g, bool oneDay);

// Collects the block's records from the newest back to the oldest, at most 800 and at most three
// days; records that are no valid time or price are left out, and a block whose `first` or `last`
// is outside 1 to 800 is empty. Then the scale for the plot height and the points placed in frame.
// Returns the number of points.
int BuildRealPlot(const RealBlock& block, int mode, const RealPlotFrame& frame, RealChartPlot& plot);

// Makes the scale for the frame's plot height and places the points on it (the printout uses
// its own frame), keeping the records and days.
void PlaceRealPlot(const RealPlotFrame& frame, RealChartPlot& plot);

// The scroll position that shows the end of the newest day at the visible plot's right edge.
int FirstRealScrollPosition(const RealChartGeometry& g, bool oneDay, int dayCount);
// The position after a change of window size or one-day flag, held to 0 and maximum.
int RescaledRealScrollPosition(int position, int oldSize, int newSize, bool oldOneDay, bool newOneDay, int maximum);
