#include "chart/engine/window_extremes.h"

#include <algorithm>
#include <limits>

#include "chart/engine/kchart_series.h"

namespace {

// By blocks of n bars (the van Herk / Gil-Werman scheme): within each block the extreme of its
// start up to every bar and of every bar up to its end; a window spans the end of one block and
// the start of the next, so it is one choice between the two. Each bar costs three choices
// whatever n is. keep(older, newer) is the scan's choice, which is associative once values that
// are not numbers are replaced by the one that never wins.
template <typename Keep>
void WindowExtremes(const double* v, int count, int n, Keep keep, double never, double* out) {
  double w[kChartBars], prefix[kChartBars], suffix[kChartBars];
  for (int i = 0; i < count; ++i) w[i] = v[i] == v[i] ? v[i] : never;
  for (int start = 0; start < count; start += n) {
    const int end = std::min(start + n, count);
    prefix[start] = w[start];
    for (int i = start + 1; i < end; ++i) prefix[i] = keep(prefix[i - 1], w[i]);
    suffix[end - 1] = w[end - 1];
    for (int i = end - 2; i >= start; --i) suffix[i] = keep(w[i], suffix[i + 1]);
  }
  for (int i = n - 1; i < count; ++i) out[i] = v[i] != v[i] ? v[i] : keep(suffix[i - n + 1], prefix[i]);
}

}  // namespace

void WindowHighs(const double* high, int count, int n, double* highest) {
  WindowExtremes(
      high, count, n, [](double older, double newer) { return older > newer ? older : newer; },
      -std::numeric_limits<double>::infinity(), highest);
}

void WindowLows(const double* low, int count, int n, double* lowest) {
  WindowExtremes(
      low, count, n, [](double older, double newer) { return older < newer ? older : newer; },
      std::numeric_limits<double>::infinity(), lowest);
}
