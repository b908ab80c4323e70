// The dialog templates of the chart settings pages: 7500 (株価・出来高), 7570 (ｵｼﾚｰﾀ) and 7650
// (その他). Check boxes stand in rows with their colour swatches (owner-draw buttons); the reset
// button is at the bottom right of each page.
#pragma once

#include "platform/afx/resources.h"

const ResourceSet* ChartSettingsResources();

// The entries of the trend-line width list 7672, thinnest first.
inline constexpr int kChartLineWidthItemCount = 4;
extern const char* const kChartLineWidthItems[kChartLineWidthItemCount];

// The label of the background swatch, hidden with it on the print sheet.
inline constexpr int kChartBaseColorLabel = 7679;
