// The oscillator pane table of a chart: the panes its display word shows, in their fixed order.
#pragma once

#include "chart/chart_layout.h"
#include "platform/win/types.h"

// Fills the layout's table from ChartDispAnalys: each shown pane takes the next entry with its
// bit as kind, keeps only the maximised bit of the entry's flags and gains the line bits 0x10,
// 0x20, 0x40 from its own line bits (the RSI pane always has its one line); the margin pane only
// on weekly bars (barKind 1). The remaining entries get kind 0.
void FillOscPaneTable(CKChartLayout& layout, DWORD disp, int barKind);
