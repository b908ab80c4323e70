#include "libs/slantbook/chart_tlines.h"

#include <algorithm>

int TakeChartTLines(const TLineFileRec& rec, const std::function<bool(DWORD date)>& isBarDate,
                    KChartTLine (&table)[kChartTLineCapacity], bool& dropped) {
  dropped = false;
  int count = 0;
  // A record holds up to 100 lines; a chart keeps no more than its table of 10.
  const int considered = std::min<int>(std::min<int>(rec.count, kTLineRecordCapacity), kChartTLineCapacity);
  for (int i = 0; i < considered; ++i) {
    const KChartTLine& line = rec.lines[i];
    if (isBarDate(line.date1) && isBarDate(line.date2)) {
      table[count++] = line;
    } else {
      dropped = true;
    }
  }
  return count;
}
