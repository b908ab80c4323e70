/*
 * Defines the rights-off switch, 1 until a profile load replaces it.
 */
#include "chart/engine/chart_kenri_hosei.h"

std::uint32_t ChartKenriHosei = 1;
