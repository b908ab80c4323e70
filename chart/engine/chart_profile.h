// The chart's and the price list's sections of the registry profile ("KChart\..." and "KList\..."),
// loaded and saved at their place in the profile's one load and one batch save.
#pragma once

#include "chart/engine/chart_settings.h"
#include "platform/win/profile.h"

inline constexpr int kListColumns = 32;

// The program's copies of the price list's settings, which every new chart's list receives.
struct ListProfileSettings {
  ListSettingsRec disp;   // colours Text, Line and Base from "KList\Disp"
  ListSettingsRec print;  // colours Text and Line from "KList\Print"
  LOGFONT dispFont;       // "KList\Font", prefix D
  LOGFONT printFont;      // "KList\Font", prefix P
  SHORT dispFontSize;     // points
  SHORT printFontSize;
  DWORD highLowDisp;   // 1: values coloured by the analysis query's high-and-low conditions
  DWORD highLowPrint;  // the same when printing
  LONG cellWidth[kListColumns];
  char cellName[kListColumns][32];
};
extern ListProfileSettings g_listSettings;

// The defaults of every list setting.
ListProfileSettings DefaultListSettings();

// Reads the sections into g_chartDispSettings, g_chartPrintSettings, ChartKenriHosei and
// g_listSettings; missing and out-of-range values take their defaults.
void LoadChartListSections(const ApplicationProfile& profile);
// Writes the same values in the load's order.
void SaveChartListSections(ApplicationProfile& profile);
// Makes the profile's load and save handle these sections (at start-up, before the load).
void InstallChartProfileSections();
