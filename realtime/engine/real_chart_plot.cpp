/*
 * Turns a ring of tick records into points placed on the chart. BuildRealPlot walks the ring
 * backwards from the newest record, collects points and the price range, then calls PlaceRealPlot
 * for the scale and coordinates. Placement reads only what the plot already holds, so it can be
 * repeated for another frame once the plot is built. The scroll functions work on pixel positions
 * alone.
 */
#include "realtime/engine/real_chart_plot.h"

#include <algorithm>

namespace {

bool SameDate(const RealTime& a, const RealTime& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

bool IsRingSlot(int slot) { return slot >= 1 && slot <= kRealRingSize; }

}  // namespace

RealPlotFrame BitmapPlotFrame(const RealChartGeometry& g, bool oneDay) {
  return {static_cast<double>(g.DayWidth(oneDay)), static_cast<double>(g.Gap(oneDay)), g.plotHeight};
}

int BuildRealPlot(const RealBlock& block, int mode, const RealPlotFrame& frame, RealChartPlot& plot) {
  plot.count = 0;
  plot.dayCount = 0;
  // An empty result resets only the two counts; the scale and price range keep their earlier
  // values.
  if (!IsRingSlot(block.first) || !IsRingSlot(block.last)) return 0;
  // Walked newest first into the end of the array, so the kept records end in time order.
  int kept = 0;
  LONGLONG high = 0;
  LONGLONG low = 0;
  int slot = block.last;
  for (int walked = 0; walked < kRealRingSize; ++walked, slot = PreviousRealSlot(slot)) {
    const RealTickRecord& r = block.records[slot - 1];
    if (IsShownRecord(r)) {
      const RealTime t = UnpackRealTime(r.time);
      // The point kept last sits at kRealRingSize - kept. The kept == 0 test must come first, as
      // that index would then lie past the array.
      const bool newDay = kept == 0 || !SameDate(t, plot.points[kRealRingSize - kept].time);
      if (newDay && plot.dayCount == kRealDaysShown) break;
      if (newDay) ++plot.dayCount;
      RealPlotPoint& p = plot.points[kRealRingSize - 1 - kept];
      p = {t, r.price, plot.dayCount, 0, 0};
      high = kept == 0 ? r.price : std::max<LONGLONG>(high, r.price);
      low = kept == 0 ? r.price : std::min<LONGLONG>(low, r.price);
      ++kept;
    }
    // Tested after the record is taken, so the oldest slot is included; the walk count ends the
    // loop if first is never met.
    if (slot == block.first) break;
  }
  if (kept == 0) return 0;
  std::copy(plot.points + kRealRingSize - kept, plot.points + kRealRingSize, plot.points);
  plot.count = kept;
  // Day numbers were counted newest first: turn them round, oldest 0.
  for (int i = 0; i < kept; ++i) plot.points[i].day = plot.dayCount - plot.points[i].day;
  for (int i = 0; i < kept; ++i) plot.days[plot.points[i].day] = plot.points[i].time.day;

  plot.mode = mode;
  // A flat range would leave the scale nothing to span: 1000 alone becomes 995 to 1005.
  if (high < 10 || high - low < 5) {
    if (high < 10) plot.mode = 0;
    high += 5;
    low = std::max<LONGLONG>(low - 5, 0);
  }
  plot.high = high;
  plot.low = low;
  PlaceRealPlot(frame, plot);
  return kept;
}

void PlaceRealPlot(const RealPlotFrame& frame, RealChartPlot& plot) {
  plot.scale = CalcScale(plot.high, plot.low, plot.mode, frame.plotHeight);
  const double pxPerMinute = frame.dayWidth / kRealDayMinutes;
  for (int i = 0; i < plot.count; ++i) {
    RealPlotPoint& p = plot.points[i];
    const double start = frame.DayStart(p.day);
    const int minutes = (p.time.hour - 9) * 60 + p.time.minute;
    // A time before 9:00 is held at its day's left edge. With day width 144 and gap 8, 10:30 on
    // day 1 lies at 160 + 90 * 0.4 = 196.
    p.x = std::max(static_cast<int>(start), static_cast<int>(start + minutes * pxPerMinute));
    // The clamp keeps the conversion to int defined for prices far off a fixed scale.
    p.y = static_cast<int>(std::clamp(static_cast<double>(plot.scale.top - p.price) * plot.scale.pixelsPerYen, -1e6, 1e6));
  }
}

int FirstRealScrollPosition(const RealChartGeometry& g, bool oneDay, int dayCount) {
  // Three compressed days at size 0 give 76 * 3 - 152 = 76; fewer days fit and give 0.
  return std::max(0, (g.DayWidth(oneDay) + g.Gap(oneDay)) * dayCount - g.visiblePlotWidth);
}

int RescaledRealScrollPosition(int position, int oldSize, int newSize, bool oldOneDay, bool newOneDay, int maximum) {
  if (oldSize != newSize) {
    // The two sizes form one base-3 key, and each case scales by (newSize + 1) / (oldSize + 1): 90
    // from size 2 to 1 becomes 60.
    switch (oldSize * 3 + newSize) {
      case 1 * 3 + 0: position /= 2; break;
      case 2 * 3 + 0: position /= 3; break;
      case 0 * 3 + 1: position *= 2; break;
      case 2 * 3 + 1: position -= position / 3; break;
      case 0 * 3 + 2: position *= 3; break;
      case 1 * 3 + 2: position += position / 2; break;
      default: break;
    }
  }
  if (oldOneDay != newOneDay) position = newOneDay ? position * 2 : position / 2;
  return std::clamp(position, 0, std::max(0, maximum));
}
