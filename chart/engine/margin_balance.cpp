/*
 * Lines margin records up with the chart's bars by date. A failed read leaves the arrays cleared
 * and returns its error code; a good one goes on to the matching, which clears them itself first.
 */
#include <algorithm>

#include "chart/engine/chart_indicators.h"
#include "libs/marginfile/marginfile.h"

namespace {

void ClearMarginBalance(CKChartIndicators& b) {
  std::fill_n(b.marginSell, kChartBars, -1.0f);
  std::fill_n(b.marginBuy, kChartBars, -1.0f);
  b.marginPresent = 0;
}

}  // namespace

void CKChartIndicators::MatchMarginBalance(const KChartSeries& s, const MarginFileBuffer& file, float unit) {
  ClearMarginBalance(*this);
  // An oversized count leaves every bar at -1 instead of running the loop over it.
  if (file.count > kMarginCapacity) return;
  const int count = SeriesBarCount(s);
  for (int i = 0; i < count; ++i) {
    for (int r = 0; r < file.count; ++r) {
      const MarginRecord& week = file.records[r];
      // Both dates are widened, so they compare by value whatever their signedness; the first
      // record of a date wins.
      if (static_cast<std::int64_t>(week.date) != static_cast<std::int64_t>(s.date[i])) continue;
      marginSell[i] = unit * week.sell;
      marginBuy[i] = unit * week.buy;
      marginPresent = 1;
      break;
    }
  }
}

std::int16_t CKChartIndicators::ReadMarginBalance(const KChartSeries& s, const char* folder, std::uint16_t code,
                                                  std::uint8_t market, float unit) {
  MarginFileBuffer file;
  SHORT result = MGQ_OpenAndReadData(folder, BrandId{code, market, 0}, &file);
  if (result == MGQ_OK && file.count > kMarginCapacity) result = MGQ_ERR_DAMAGED;
  if (result != MGQ_OK) {
    ClearMarginBalance(*this);
    return result;
  }
  MatchMarginBalance(s, file, unit);
  return MGQ_OK;
}
