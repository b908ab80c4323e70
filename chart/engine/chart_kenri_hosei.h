// The program-wide rights-off setting of the charts and the analysis.
#pragma once

#include <cstdint>

// 1: series are adjusted for rights-offs once when they are filled; 0: they stay raw and the
// indicator routines adjust inside their windows. Loaded with the chart settings; default 1. Read
// only when a series is filled (KChartSeries::rightsAdjusted carries it from there).
extern std::uint32_t ChartKenriHosei;
