// The chart settings record: what a stock chart shows and in which colours. The program keeps a
// screen and a print copy; every chart view gets its own copies when it opens. The chart's price
// list keeps its settings in a record of the same layout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win/logfont.h"
#include "platform/win/types.h"

inline constexpr int kChartColorCount = 55;

// Indexes of ChartSettingsRec::colors, in memory order.
enum ChartColorIndex : int {
  kCcBase, kCcText, kCcLine, kCcValue, kCcPricePosi, kCcPriceNega, kCcPriceSame, kCcPriceEnd,
  kCcPHeikin1, kCcPHeikin2, kCcPHeikin3, kCcPMark, kCcPSinnePosi, kCcPSinneNega, kCcPKagiPosi,
  kCcPKagiNega, kCcPBalBase, kCcPBalConv, kCcPBalLate, kCcPBalPrece1, kCcPBalPrece2, kCcVolume,
  kCcVHeikin1, kCcVHeikin2, kCcVHeikin3, kCcVMark, kCcASLogic1, kCcASLogic2, kCcAKairi1, kCcAKairi2,
  kCcAKairi3, kCcAVRatio1, kCcAVRatio2, kCcAVRatio3, kCcARSI, kCcARCI1, kCcARCI2, kCcARCI3, kCcASRV_K,
  kCcASRV_D, kCcASRV_SD, kCcAVDev1, kCcAVDev2, kCcAVDev3, kCcASinyo_URI, kCcASinyo_KAI, kCcEWatchLine,
  kCcEWatchPoint, kCcEEWeight_U, kCcEEWeight_D, kCcEEWeight_A, kCcEEWeight_N, kCcTLine, kCcDateText,
  kCcMaxMinText,
};
static_assert(kCcMaxMinText == kChartColorCount - 1);

struct ChartSettingsRec {
  DWORD ChartDispPrice;   // price-pane display bits
  DWORD ChartDispVolume;  // volume-pane display bits
  DWORD ChartDispAnalys;  // oscillator-pane display bits
  DWORD ChartDispEtc;     // special-pane display bits
  WORD ChartColorMode;    // 0 colour, 1 monochrome printing
  WORD ChartAutoTimer;    // seconds between issues in automatic advance, 1..60
  DWORD ChartUseRTDatFlg; // 1: the day's real-time bar joins daily charts
  WORD ChartDateCalcu;    // swing threshold in percent of the date labels, 1..99
  WORD reserved1;         // the alignment gaps, named so whole records compare byte for byte
  LOGFONT dateFont;       // font of the date labels
  WORD ChartTLineWidth;   // trend-line pen width 1..4
  WORD reserved2;
  COLORREF colors[kChartColorCount];
};
static_assert(offsetof(ChartSettingsRec, ChartColorMode) == 16);
static_assert(offsetof(ChartSettingsRec, ChartUseRTDatFlg) == 20);
static_assert(offsetof(ChartSettingsRec, ChartDateCalcu) == 24);
static_assert(offsetof(ChartSettingsRec, dateFont) == 28);
static_assert(offsetof(ChartSettingsRec, ChartTLineWidth) == 88);
static_assert(offsetof(ChartSettingsRec, colors) == 92);
static_assert(sizeof(ChartSettingsRec) == 312);

// The price list's settings: the layout of the chart's (it uses the display words and the colours
// Base, Text and Line), so a chart record copies into a list record as it is.
using ListSettingsRec = ChartSettingsRec;

// The colour names as the registry spells them after "ChartColor", in memory order.
extern const char* const kChartColorNames[kChartColorCount];

// The defaults of the screen copy (print false) or the print copy (print true).
ChartSettingsRec DefaultChartSettings(bool print);

// The program's copies: screen ("KChart\Disp") and print ("KChart\Print").
extern ChartSettingsRec g_chartDispSettings;
extern ChartSettingsRec g_chartPrintSettings;

// The monochrome print colours: white background, black drawing, the volume distribution's rising
// and falling volume grey.
void SetChartMonochromeColors(ChartSettingsRec* rec);
