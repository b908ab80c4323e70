// How the journal shows, prints and exports its lists, as the settings keep it: the record colours,
// the fonts, the totals list's widths, the refresh and key settings, the print and CSV choices.
#pragma once

#include "platform/win/types.h"

// The logical-font fields of a journal font, as the settings keep them.
struct DealFontFields {
  LONG height, width, escapement, orientation, weight;
  BYTE italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily;
  char faceName[32];
  LONG point;
};

struct DealDisplaySettings {
  LONG totalWidths[7] = {70, 80, 80, 70, 60, 80, 60};
  DealFontFields listFont{};
  // The list font's widest character and row height (1.5 x its character height), as the window
  // measured them.
  LONG listCharWidth = 8;
  LONG listRowHeight = 18;
  DealFontFields printFont{};
  COLORREF stkTxtColor = 0xFF0000, stkBakColor = 0xB0F0FF, dcdTxtColor = 0, dcdBakColor = 0xFFE0C0;
  COLORREF etcTxtColor = 0x808080, etcBakColor = 0xFFFFFF, lineColor = 0x808080;
  LONG renewTimer = 30;
  LONG keyAction = 1;
  DWORD printInfo = 0x1F;
  DWORD csvTotalFlg = 0;
  DWORD csvConvKind = 1;
};
