/*
 * Holds the colour names, the built-in defaults and the program's two chart settings records, one
 * for the screen and one for print. Both records start from DefaultChartSettings, which lays the
 * print differences over a common base. SetChartMonochromeColors overwrites only the colours of a
 * record its caller supplies.
 */
#include "chart/engine/chart_settings.h"

#include <cstring>

#include "settings/profile_logfont.h"

// Indexed by the kCc constants, like the colors array. The names also form the profile entries, as
// in "ChartColorBase", so renaming one cuts it off from values already saved.
const char* const kChartColorNames[kChartColorCount] = {
    "Base",       "Text",       "Line",       "Value",      "PricePosi",  "PriceNega",  "PriceSame",
    "PriceEnd",   "PHeikin1",   "PHeikin2",   "PHeikin3",   "PMark",      "PSinnePosi", "PSinneNega",
    "PKagiPosi",  "PKagiNega",  "PBalBase",   "PBalConv",   "PBalLate",   "PBalPrece1", "PBalPrece2",
    "Volume",     "VHeikin1",   "VHeikin2",   "VHeikin3",   "VMark",      "ASLogic1",   "ASLogic2",
    "AKairi1",    "AKairi2",    "AKairi3",    "AVRatio1",   "AVRatio2",   "AVRatio3",   "ARSI",
    "ARCI1",      "ARCI2",      "ARCI3",      "ASRV_K",     "ASRV_D",     "ASRV_SD",    "AVDev1",
    "AVDev2",     "AVDev3",     "ASinyo_URI", "ASinyo_KAI", "EWatchLine", "EWatchPoint", "EEWeight_U",
    "EEWeight_D", "EEWeight_A", "EEWeight_N", "TLine",      "DateText",   "MaxMinText",
};

namespace {

// Screen defaults in memory order; the print copy differs in Base, Text, Line, Value and DateText.
constexpr COLORREF kScreenColors[kChartColorCount] = {
    0x800000, 0xFFFFFF, 0x808080, 0x00FFFF, 0x00FFFF, 0xFFFF00, 0xFF00FF, 0xFF00FF, 0x0000FF, 0x00FF00,
    0x80FFFF, 0xFFFFFF, 0xFF8000, 0x0080FF, 0x0000FF, 0x00FF00, 0xFFFFFF, 0x00FFFF, 0x0080FF, 0x008080,
    0x00FF00, 0x00FFFF, 0x0000FF, 0x00FF00, 0x80FFFF, 0x0000FF, 0x00FFFF, 0x0080FF, 0x0000FF, 0x00FF00,
    0x80FFFF, 0x0000FF, 0x00FF00, 0x80FFFF, 0xFF00FF, 0x0000FF, 0x00FF00, 0x80FFFF, 0x80FF00, 0x00FFFF,
    0xFF8000, 0x0000FF, 0x00FF00, 0x80FFFF, 0x00FFFF, 0x0080FF, 0xFFFF00, 0x0000FF, 0x0000FF, 0xFFFF00,
    0xFFFFFF, 0x00FF00, 0x0000FF, 0xFFFFFF, 0xFFFF00,
};

}  // namespace

ChartSettingsRec DefaultChartSettings(bool print) {
  ChartSettingsRec r{};
  r.ChartDispPrice = 0xFE0171;
  r.ChartDispVolume = 0x171;
  r.ChartDispAnalys = 0x66E60777;
  r.ChartDispEtc = 0;
  r.ChartColorMode = print ? 1 : 0;
  r.ChartAutoTimer = 5;
  r.ChartUseRTDatFlg = 1;
  r.ChartDateCalcu = 5;
  r.dateFont = DefaultProfileLogFont("ＭＳ Ｐゴシック");
  r.ChartTLineWidth = 2;
  // Copies by the size of the destination, so kScreenColors must keep the same element type and
  // count as colors.
  std::memcpy(r.colors, kScreenColors, sizeof r.colors);
  if (print) {
    r.colors[kCcBase] = 0xFFFFFF;
    r.colors[kCcText] = 0;
    r.colors[kCcLine] = 0;
    r.colors[kCcValue] = 0;
    r.colors[kCcDateText] = 0;
  }
  return r;
}

ChartSettingsRec g_chartDispSettings = DefaultChartSettings(false);
ChartSettingsRec g_chartPrintSettings = DefaultChartSettings(true);

// Turns the record black on white in place, with no way back to the former colours; rec must not
// be null.
void SetChartMonochromeColors(ChartSettingsRec* rec) {
  rec->colors[kCcBase] = 0xFFFFFF;
  // Starts at 1 to leave the white Base at index 0 alone. The loops skip EEWeight_U and
  // EEWeight_D, which become mid grey.
  for (int i = 1; i <= kCcEWatchPoint; ++i) rec->colors[i] = 0;
  rec->colors[kCcEEWeight_U] = 0x808080;
  rec->colors[kCcEEWeight_D] = 0x808080;
  for (int i = kCcEEWeight_A; i < kChartColorCount; ++i) rec->colors[i] = 0;
}
