// The analysis list's options: colours, fonts, column widths and which panes show. One block kept
// in the "Analyze" sections of the registry profile; the options sheet edits a copy of it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win/logfont.h"
#include "platform/win/profile.h"
#include "platform/win/types.h"

inline constexpr int kBdaCellWidths = 256;

struct BDAOptions {
  COLORREF textColor;  // list text
  COLORREF lineColor;  // grid lines
  COLORREF backColor;  // list background
  LOGFONT dispFont;
  std::int32_t dispFontSize;  // points (a 16-bit value)
  LOGFONT printFont;
  std::int32_t printFontSize;
  DWORD cellWidthNormal;  // default column width of the normal view
  DWORD cellWidthPaint;   // width of every column in the paint view
  DWORD showInfo;         // the information pane is shown
  DWORD showCond;         // the condition rows are shown
  DWORD cellWidth[kBdaCellWidths];  // per item number; 0 is the name column
};
static_assert(sizeof(BDAOptions) == 295 * 4);
static_assert(offsetof(BDAOptions, dispFontSize) == 3 * 4 + 60);
static_assert(offsetof(BDAOptions, cellWidthNormal) == 35 * 4);
static_assert(offsetof(BDAOptions, cellWidth) == 39 * 4);

extern BDAOptions g_BDAOptions;

// The defaults of every option.
BDAOptions DefaultBDAOptions();
// Reads "Analyze", "Analyze\CellWidth", "Analyze\Font\Disp" and "Analyze\Font\Print" into
// g_BDAOptions; missing and out-of-range values take their defaults.
void LoadBDAOptions(const ApplicationProfile& profile);
// Writes the same values in the load's order.
void SaveBDAOptions(ApplicationProfile& profile);
// Makes the profile's load and save handle these sections (at start-up, before the load).
void InstallAnalysisProfileSections();
