// The intraday chart's sizes: the three window sizes in pixels, and the price scale with its grid.
#pragma once

#include "platform/win/types.h"

struct RealChartGeometry {
  int topMargin;          // above the plot: the read-out and the scale-mode label
  int plotHeight;
  int textHeight;         // under the plot: the day and hour labels
  int bitmapWidthCompressed;
  int bitmapWidthOneDay;
  int bitmapHeight;       // plot height + text height
  int visiblePlotWidth;
  int leftMargin;         // the price labels on either side
  int dayWidthCompressed;
  int dayWidthOneDay;
  int gapCompressed;      // before each day
  int gapOneDay;
  int labelHeight;        // the read-out's font
  int labelWidthUnit;     // the small font of the scale and time labels is this high
  int clientWidth;

  int BitmapWidth(bool oneDay) const { return oneDay ? bitmapWidthOneDay : bitmapWidthCompressed; }
  int DayWidth(bool oneDay) const { return oneDay ? dayWidthOneDay : dayWidthCompressed; }
  int Gap(bool oneDay) const { return oneDay ? gapOneDay : gapCompressed; }
  double PixelsPerMinute(bool oneDay) const { return DayWidth(oneDay) / 360.0; }
};

// The geometry of size 0, 1 or 2 (any other value is size 0).
const RealChartGeometry& RealGeometry(int size);

constexpr int kRealDaysShown = 3;
constexpr int kRealDayMinutes = 360;  // 9:00 to 15:00
constexpr int kRealMaxGrid = 16;

struct RealGridLine {
  int y;
  LONGLONG price;
};

struct RealPriceScale {
  LONGLONG top = 0;         // the price at the plot's top edge
  double pixelsPerYen = 0;
  int gridCount = 0;
  RealGridLine grid[kRealMaxGrid]{};
};

// The price scale of a plot: mode 0 (or above 4) AUTO, 1 10 %, 2 5 %, 3 2.5 %, 4 1 % around the
// middle price; grid lines at the steps of the span's table, at most 16.
RealPriceScale CalcScale(LONGLONG high, LONGLONG low, int mode, int plotHeight);
// The grid step of a span: the table's up to 999,999 yen, then 25,000 times the power of ten that
// keeps the span under 40 steps, as the table's last row does.
LONGLONG RealGridStep(LONGLONG span);
