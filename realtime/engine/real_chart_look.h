// How an intraday chart looks: the settings a new chart starts from, which its frame and its view
// each hold and its tool bar changes.
#pragma once

#include "platform/win/types.h"

struct RealChartLook {
  WORD size = 1;    // window size 0, 1 or 2
  WORD oneDay = 0;  // 1 one day fills the chart, 0 two days
  WORD mode = 0;    // price scale 0 AUTO, 1 10 %, 2 5 %, 3 2.5 %, 4 1 %
  WORD scheme = 0;  // colour scheme 0-2
  WORD kind = 0;    // 0 kagi, 1 line
  WORD points = 1;  // a point at each record
};
