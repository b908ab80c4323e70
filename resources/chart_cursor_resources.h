// The chart window's cursors: 1651 the divider between the price-and-volume area and the
// oscillators, 3753-3756 the trend-line pen for line widths 1 to 4, 4001 the column border of the
// price list. The program adds the set at start (AfxAddResourceSet(ChartCursorResources())).
#pragma once

#include "platform/afx/resources.h"

constexpr UINT IDC_CHART_DIVIDER = 1651;
constexpr UINT IDC_CHART_TLINE_PEN1 = 3753;  // 3754, 3755, 3756: widths 2, 3, 4
constexpr UINT IDC_CHART_COLUMN_BORDER = 4001;

const ResourceSet* ChartCursorResources();
