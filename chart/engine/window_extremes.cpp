#include "chart/engine/window_extremes.h"

#include <algorithm>
#include <limits>

#include "chart/engine/kchart_series.h"

namespace {

// The scan's choices; each is associative once values that are not numbers are replaced by the
// one that never wins.
double Higher(double older, double newer) { return older > newer ? older : newer; }
double Lower(double older, double newer) { return older < newer ? older : newer; }

constexpr double kNeverHigh = -std::numeric_limits<double>::infinity();
constexpr double kNeverLow = std::numeric_limits<double>::infinity();

}  // namespace

// By blocks of n bars (the van Herk / Gil-Werman scheme): within each block the extreme of its
// start up to every bar and of every bar up to its end; a window spans the end of one block and
// the start of the next, so it is one choice between the two. Each bar costs three choices
// whatever n is; highs and lows go side by side, as two independent chains.
void WindowExtremes(const double* high, const double* low, int count, int n, double* highest, double* lowest) {
  double h[kChartBars], l[kChartBars];
  double headH[kChartBars], headL[kChartBars], tailH[kChartBars], tailL[kChartBars];
  for (int i = 0; i < count; ++i) {
    h[i] = high[i] == high[i] ? high[i] : kNeverHigh;
    l[i] = low[i] == low[i] ? low[i] : kNeverLow;
  }
  for (int start = 0; start < count; start += n) {
    const int end = std::min(start + n, count);
    headH[start] = h[start];
    headL[start] = l[start];
    for (int i = start + 1; i < end; ++i) {
      headH[i] = Higher(headH[i - 1], h[i]);
      headL[i] = Lower(headL[i - 1], l[i]);
    }
    tailH[end - 1] = h[end - 1];
    tailL[end - 1] = l[end - 1];
    for (int i = end - 2; i >= start; --i) {
      tailH[i] = Higher(h[i], tailH[i + 1]);
      tailL[i] = Lower(l[i], tailL[i + 1]);
    }
  }
  for (int i = n - 1; i < count; ++i) {
    highest[i] = high[i] != high[i] ? high[i] : Higher(tailH[i - n + 1], headH[i]);
    lowest[i] = low[i] != low[i] ? low[i] : Lower(tailL[i - n + 1], headL[i]);
  }
}
