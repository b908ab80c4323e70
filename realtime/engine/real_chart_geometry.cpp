/*
 * Computes the chart's pixel sizes and turns a price range into a vertical scale with grid prices.
 * The three geometries are built at compile time from one size factor and then only looked up.
 * CalcScale settles the top price and pixels per yen first, then takes a spacing from RealGridStep
 * and lays the lines downward.
 */
#include "realtime/engine/real_chart_geometry.h"

namespace {

// A bitmap holds three days, a gap before each and one after the last: 3 * (72 + 4) + 4 = 232 at k
// = 0. Widths and gaps must change together.
constexpr RealChartGeometry MakeGeometry(int k) {
  RealChartGeometry g{};
  g.topMargin = 17 + 4 * k;
  g.plotHeight = 90 * (k + 1);
  g.textHeight = 16 + 2 * k;
  g.bitmapWidthCompressed = 232 * (k + 1);
  g.bitmapWidthOneDay = 464 * (k + 1);
  g.bitmapHeight = g.plotHeight + g.textHeight;
  g.visiblePlotWidth = 152 * (k + 1);
  g.leftMargin = 38 + 6 * k;
  g.dayWidthCompressed = 72 * (k + 1);
  g.dayWidthOneDay = 144 * (k + 1);
  g.gapCompressed = 4 + 4 * k;
  g.gapOneDay = 8 + 8 * k;
  g.labelHeight = 12 + 4 * k;
  g.labelWidthUnit = 10 + 2 * k;
  g.clientWidth = g.visiblePlotWidth + 2 * g.leftMargin;
  return g;
}

constexpr RealChartGeometry kGeometry[3] = {MakeGeometry(0), MakeGeometry(1), MakeGeometry(2)};

struct StepRow {
  LONGLONG below;
  LONGLONG step;
};

// Limits must rise, since the first one above the span wins: 120 takes step 25.
constexpr StepRow kSteps[] = {
    {13, 2},        {35, 5},         {65, 10},        {88, 15},        {112, 20},       {188, 25},
    {375, 50},      {625, 100},      {875, 150},      {1125, 200},     {1875, 250},     {3750, 500},
    {6250, 1000},   {8750, 1500},    {11250, 2000},   {18750, 2500},   {37500, 5000},   {62500, 10000},
    {87500, 15000}, {112500, 20000}, {999999, 25000},
};

}  // namespace

const RealChartGeometry& RealGeometry(int size) { return kGeometry[size >= 0 && size <= 2 ? size : 0]; }

LONGLONG RealGridStep(LONGLONG span) {
  for (const StepRow& row : kSteps) {
    if (span < row.below) return row.step;
  }
  LONGLONG step = 25000;
  while (span >= 40 * step) step *= 10;
  return step;
}

RealPriceScale CalcScale(LONGLONG high, LONGLONG low, int mode, int plotHeight) {
  RealPriceScale s;
  const LONGLONG middle = (high + low) / 2;
  // Fixed modes: the divisors of the top's distance and of the range; the smallest middle price
  // a mode takes is its top divisor.
  static constexpr LONGLONG kDivisor[5] = {0, 10, 20, 40, 100};
  static constexpr LONGLONG kRangeDivisor[5] = {0, 5, 10, 20, 50};
  if (mode < 1 || mode > 4) {
    // A fifth is added as margin: 1100 and 1000 give range 120, top 1110 and 0.75 pixels per yen
    // on a 90-pixel plot.
    const LONGLONG range = (high - low) + (high - low) / 5;
    s.top = middle + range / 2;
    s.pixelsPerYen = range > 0 ? static_cast<double>(plotHeight) / static_cast<double>(range) : plotHeight * 0.5;
  } else if (middle >= kDivisor[mode]) {
    s.top = middle + middle / kDivisor[mode];
    // The test above keeps this integer quotient at 2 or more, so it never divides by zero.
    s.pixelsPerYen = static_cast<double>(plotHeight) / static_cast<double>(middle / kRangeDivisor[mode]);
  } else {
    s.top = middle + 1;
    s.pixelsPerYen = plotHeight * 0.5;
  }
  const LONGLONG span = 2 * (s.top - middle);
  const LONGLONG bottom = s.top - span;
  const LONGLONG step = RealGridStep(span);
  // Rounds down to a multiple of step. Since % truncates toward zero, a negative top needs its own
  // form: -7 with step 5 gives -10.
  LONGLONG price = s.top >= 0 ? s.top - s.top % step : -((-s.top + step - 1) / step) * step;
  for (; price > bottom && s.gridCount < kRealMaxGrid; price -= step) {
    s.grid[s.gridCount++] = {static_cast<int>(static_cast<double>(s.top - price) * s.pixelsPerYen), price};
  }
  return s;
}
