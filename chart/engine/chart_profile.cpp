/*
 * Moves the chart and price-list settings between the program's globals and the registry profile.
 * A load first fills the record with defaults and then passes the values now in it as fallbacks,
 * so a missing entry leaves its default standing. The save routines write the same sections and
 * entries back. Screen settings go before print settings in both directions, which matters on
 * loading because the two chart sections share the one global ChartKenriHosei. The profile reaches
 * this code through a pair of hooks.
 */
#include "chart/engine/chart_profile.h"

#include <string>

#include "chart/engine/chart_kenri_hosei.h"
#include "settings/profile_fields.h"
#include "settings/profile_logfont.h"
#include "settings/profile_settings.h"

// Built by a function call and not copied from g_chartDispSettings or g_chartPrintSettings: those
// are defined in another source file, and C++ does not fix the order in which globals of different
// files are initialised.
ListProfileSettings g_listSettings = DefaultListSettings();

namespace {

constexpr const char* kFace = "ＭＳ Ｐゴシック";

// The colours in the order the profile reads and writes them.
constexpr int kColorReadOrder[kChartColorCount] = {
    kCcBase,       kCcText,        kCcLine,       kCcValue,      kCcPricePosi,  kCcPriceNega, kCcPriceSame,
    kCcPriceEnd,   kCcPHeikin1,    kCcPHeikin2,   kCcPHeikin3,   kCcPMark,      kCcPSinnePosi, kCcPSinneNega,
    kCcPKagiPosi,  kCcPKagiNega,   kCcPBalBase,   kCcPBalConv,   kCcPBalLate,   kCcPBalPrece1, kCcPBalPrece2,
    kCcVolume,     kCcVMark,       kCcVHeikin1,   kCcVHeikin2,   kCcVHeikin3,   kCcAKairi1,   kCcAKairi2,
    kCcAKairi3,    kCcASLogic1,    kCcASLogic2,   kCcAVRatio1,   kCcAVRatio2,   kCcAVRatio3,  kCcAVDev1,
    kCcAVDev2,     kCcAVDev3,      kCcARSI,       kCcARCI1,      kCcARCI2,      kCcARCI3,     kCcASRV_K,
    kCcASRV_D,     kCcASRV_SD,     kCcASinyo_URI, kCcASinyo_KAI, kCcEWatchLine, kCcEWatchPoint, kCcEEWeight_U,
    kCcEEWeight_D, kCcEEWeight_A,  kCcEEWeight_N, kCcTLine,      kCcDateText,   kCcMaxMinText,
};

// Folds any nonzero entry to 1, so a stored 5 or -1 counts as on; def is used when the entry is
// missing.
DWORD ReadKenriHosei(const ApplicationProfile& p, const char* section, DWORD def) {
  return p.GetProfileInt(section, "ChartKenriHosei", static_cast<int>(def)) != 0 ? 1 : 0;
}

// The settings fields are WORD but the profile helper works in SHORT, hence the casts both ways.
// The limits passed in this file run from 0 to 99 and fit either type.
WORD ReadWord(const ApplicationProfile& p, const char* section, const char* entry, WORD def, SHORT lo, SHORT hi) {
  return static_cast<WORD>(ReadProfileShort(p, section, entry, static_cast<SHORT>(def), lo, hi));
}

void LoadChart(const ApplicationProfile& p, bool print, ChartSettingsRec& r) {
  const char* section = print ? "KChart\\Print" : "KChart\\Disp";
  // Must come before the reads, since each of them takes its fallback from r; this also discards
  // whatever the record held before the load.
  r = DefaultChartSettings(print);
  r.ChartDispPrice = ReadProfileDword(p, section, "ChartDispPrice", r.ChartDispPrice);
  r.ChartDispVolume = ReadProfileDword(p, section, "ChartDispVolume", r.ChartDispVolume);
  r.ChartDispAnalys = ReadProfileDword(p, section, "ChartDispAnalys", r.ChartDispAnalys);
  r.ChartDispEtc = ReadProfileDword(p, section, "ChartDispEtc", r.ChartDispEtc);
  // Only the screen section has this entry. A print record keeps the 5 that DefaultChartSettings
  // gave it.
  if (!print) r.ChartAutoTimer = ReadWord(p, section, "ChartAutoTimer", r.ChartAutoTimer, 1, 60);
  r.ChartUseRTDatFlg = ReadProfileFlag(p, section, "ChartUseRTDatFlg", r.ChartUseRTDatFlg);
  // One program-wide value kept in both sections: the print section, read last, wins.
  ChartKenriHosei = ReadKenriHosei(p, section, print ? ChartKenriHosei : 1);
  r.ChartDateCalcu = ReadWord(p, section, "ChartDateCalcu", r.ChartDateCalcu, 1, 99);
  r.ChartTLineWidth = ReadWord(p, section, "ChartTLineWidth", r.ChartTLineWidth, 1, 4);
  ReadProfileLogFont(p, print ? "KChart\\PrintDateFont" : "KChart\\DispDateFont", "D", r.dateFont);
  if (print) r.ChartColorMode = ReadWord(p, section, "ChartColorMode", r.ChartColorMode, 0, 1);
  // Here i is a colour's index in memory, used for both the name and the value, while the loop
  // runs in profile order. The two orders differ: VMark is read right after Volume, yet in
  // kChartColorNames it follows the three VHeikin names. Pairing a name with the loop position
  // instead would store colours under the wrong entries.
  for (int i : kColorReadOrder) {
    const std::string name = std::string("ChartColor") + kChartColorNames[i];
    r.colors[i] = ReadProfileColor(p, section, name.c_str(), r.colors[i]);
  }
}

// Has to mirror LoadChart entry by entry, including the two that belong to one section only:
// ChartAutoTimer for the screen and ChartColorMode for print. A field added to one routine but not
// to the other would be lost at the next load.
void SaveChart(ApplicationProfile& p, bool print, const ChartSettingsRec& r) {
  const char* section = print ? "KChart\\Print" : "KChart\\Disp";
  WriteProfileDword(p, section, "ChartDispPrice", r.ChartDispPrice);
  WriteProfileDword(p, section, "ChartDispVolume", r.ChartDispVolume);
  WriteProfileDword(p, section, "ChartDispAnalys", r.ChartDispAnalys);
  WriteProfileDword(p, section, "ChartDispEtc", r.ChartDispEtc);
  if (!print) WriteProfileShort(p, section, "ChartAutoTimer", static_cast<SHORT>(r.ChartAutoTimer));
  WriteProfileDword(p, section, "ChartUseRTDatFlg", r.ChartUseRTDatFlg);
  // Both sections receive the same global value, so the next load finds them agreeing whichever it
  // reads last.
  WriteProfileDword(p, section, "ChartKenriHosei", ChartKenriHosei);
  WriteProfileShort(p, section, "ChartDateCalcu", static_cast<SHORT>(r.ChartDateCalcu));
  WriteProfileShort(p, section, "ChartTLineWidth", static_cast<SHORT>(r.ChartTLineWidth));
  WriteProfileLogFont(p, print ? "KChart\\PrintDateFont" : "KChart\\DispDateFont", "D", r.dateFont);
  if (print) WriteProfileShort(p, section, "ChartColorMode", static_cast<SHORT>(r.ChartColorMode));
  for (int i : kColorReadOrder) {
    const std::string name = std::string("ChartColor") + kChartColorNames[i];
    WriteProfileDword(p, section, name.c_str(), r.colors[i]);
  }
}

// Appends the number without padding: column 3 gives "CellWidth_3" and column 12 "CellWidth_12".
// The result is a temporary, so its c_str() may be used only within the calling expression.
std::string Numbered(const char* stem, int n) { return stem + std::to_string(n); }

LONG DefaultCellWidth(int column) { return column == 0 ? 65 : 60; }

// Column widths in pixels; anything outside this is damage and takes the default.
constexpr int kMinWidth = 1;
constexpr int kMaxWidth = 9999;

// The print section has no ListColorBase entry, so the print background stays at the white that
// DefaultListSettings takes over from the print chart defaults.
void LoadList(const ApplicationProfile& p, ListProfileSettings& s) {
  s = DefaultListSettings();
  const char* disp = "KList\\Disp";
  const char* print = "KList\\Print";
  const char* font = "KList\\Font";
  s.disp.colors[kCcText] = ReadProfileColor(p, disp, "ListColorText", s.disp.colors[kCcText]);
  s.disp.colors[kCcLine] = ReadProfileColor(p, disp, "ListColorLine", s.disp.colors[kCcLine]);
  s.disp.colors[kCcBase] = ReadProfileColor(p, disp, "ListColorBase", s.disp.colors[kCcBase]);
  s.highLowDisp = ReadProfileFlag(p, disp, "HighLowColor", s.highLowDisp);
  s.print.colors[kCcText] = ReadProfileColor(p, print, "ListColorText", s.print.colors[kCcText]);
  s.print.colors[kCcLine] = ReadProfileColor(p, print, "ListColorLine", s.print.colors[kCcLine]);
  s.highLowPrint = ReadProfileFlag(p, print, "HighLowColor", s.highLowPrint);
  ReadProfileLogFont(p, font, "D", s.dispFont);
  ReadProfileLogFont(p, font, "P", s.printFont);
  s.dispFontSize = ReadProfileShort(p, font, "DFontSize", s.dispFontSize, 1, 999);
  s.printFontSize = ReadProfileShort(p, font, "PFontSize", s.printFontSize, 1, 999);
  for (int c = 0; c < kListColumns; ++c) {
    // The fallback is the column's own default width, already in the record. A stored 0 or 10000
    // lies outside 1 to 9999, so column 0 returns to 65 and any other column to 60.
    const DWORD width = ReadProfileDword(p, disp, Numbered("CellWidth_", c).c_str(),
                                         static_cast<DWORD>(s.cellWidth[c]), kMinWidth, kMaxWidth);
    s.cellWidth[c] = static_cast<LONG>(width);
    ReadProfileText(p, disp, Numbered("CellName_", c).c_str(), "", s.cellName[c]);
  }
}

void SaveList(ApplicationProfile& p, const ListProfileSettings& s) {
  const char* disp = "KList\\Disp";
  const char* print = "KList\\Print";
  const char* font = "KList\\Font";
  WriteProfileDword(p, disp, "ListColorText", s.disp.colors[kCcText]);
  WriteProfileDword(p, disp, "ListColorLine", s.disp.colors[kCcLine]);
  WriteProfileDword(p, disp, "ListColorBase", s.disp.colors[kCcBase]);
  WriteProfileDword(p, disp, "HighLowColor", s.highLowDisp);
  WriteProfileDword(p, print, "ListColorText", s.print.colors[kCcText]);
  WriteProfileDword(p, print, "ListColorLine", s.print.colors[kCcLine]);
  WriteProfileDword(p, print, "HighLowColor", s.highLowPrint);
  WriteProfileLogFont(p, font, "D", s.dispFont);
  WriteProfileLogFont(p, font, "P", s.printFont);
  WriteProfileShort(p, font, "DFontSize", s.dispFontSize);
  WriteProfileShort(p, font, "PFontSize", s.printFontSize);
  for (int c = 0; c < kListColumns; ++c) {
    WriteProfileDword(p, disp, Numbered("CellWidth_", c).c_str(), static_cast<DWORD>(s.cellWidth[c]));
    p.WriteProfileString(disp, Numbered("CellName_", c).c_str(), s.cellName[c]);
  }
}

}  // namespace

// Starts from the chart defaults because the list uses the same record type, then sets the list's
// own colours over them. A COLORREF keeps blue in its high byte, so 0x800000 is a dark blue text.
// The high-low flags and cell names stay zero from the initialisation.
ListProfileSettings DefaultListSettings() {
  ListProfileSettings s{};
  s.disp = DefaultChartSettings(false);
  s.print = DefaultChartSettings(true);
  s.disp.colors[kCcText] = 0x800000;
  s.disp.colors[kCcLine] = 0xC0C0C0;
  s.disp.colors[kCcBase] = 0xFFFFFF;
  s.print.colors[kCcText] = 0;
  s.print.colors[kCcLine] = 0;
  s.dispFont = DefaultProfileLogFont(kFace);
  s.printFont = DefaultProfileLogFont(kFace);
  s.dispFontSize = 9;
  s.printFontSize = 9;
  for (int c = 0; c < kListColumns; ++c) s.cellWidth[c] = DefaultCellWidth(c);
  return s;
}

// The order counts: the print load falls back on the ChartKenriHosei that the screen load has just
// set. With 0 in the screen section and no print entry the result is 0; with 0 there and 1 in the
// print section it is 1.
void LoadChartListSections(const ApplicationProfile& profile) {
  LoadChart(profile, false, g_chartDispSettings);
  LoadChart(profile, true, g_chartPrintSettings);
  LoadList(profile, g_listSettings);
}

void SaveChartListSections(ApplicationProfile& profile) {
  SaveChart(profile, false, g_chartDispSettings);
  SaveChart(profile, true, g_chartPrintSettings);
  SaveList(profile, g_listSettings);
}

// Assigns both hooks at once, replacing whatever pair g_chartListProfile held.
void InstallChartProfileSections() { g_chartListProfile = ProfileSectionHooks{LoadChartListSections, SaveChartListSections}; }
