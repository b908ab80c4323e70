/*
 * Moves one options block between memory and the application profile. Loading starts from the
 * defaults, lays the stored values over a local copy and replaces g_BDAOptions only at the end;
 * saving writes the same keys back from the global. InstallAnalysisProfileSections hooks both into
 * the profile's own load and save, so it must run before the first load.
 */
#include "analysis/engine/bda_options.h"

#include <string>

#include "settings/profile_fields.h"
#include "settings/profile_logfont.h"
#include "settings/profile_settings.h"

// Holds the defaults from the start, so code that reads the options before a load finds usable
// widths and colours.
BDAOptions g_BDAOptions = DefaultBDAOptions();

namespace {

// Column widths in pixels; anything outside this is damage and takes the default.
constexpr DWORD kMinWidth = 1;
constexpr DWORD kMaxWidth = 9999;
constexpr const char* kFace = "ＭＳ Ｐゴシック";

std::string NameNo(int n) { return "NameNo_" + std::to_string(n); }

}  // namespace

BDAOptions DefaultBDAOptions() {
  BDAOptions o{};
  o.textColor = 0;
  o.lineColor = 0xC0C0C0;
  o.backColor = 0xFFFFFF;
  o.dispFont = DefaultProfileLogFont(kFace);
  o.dispFontSize = 9;
  o.printFont = DefaultProfileLogFont(kFace);
  o.printFontSize = 9;
  o.cellWidthNormal = 80;
  o.cellWidthPaint = 30;
  o.showInfo = 1;
  o.showCond = 1;
  // The name column gets 80 + 20 = 100 pixels, the others 80.
  o.cellWidth[0] = o.cellWidthNormal + 20;
  for (int i = 1; i < kBdaCellWidths; ++i) o.cellWidth[i] = o.cellWidthNormal;
  return o;
}

void LoadBDAOptions(const ApplicationProfile& p) {
  BDAOptions o = DefaultBDAOptions();
  o.textColor = ReadProfileColor(p, "Analyze", "BDATextColor", o.textColor);
  o.lineColor = ReadProfileColor(p, "Analyze", "BDALineColor", o.lineColor);
  o.backColor = ReadProfileColor(p, "Analyze", "BDABackColor", o.backColor);
  // Must be read before the column widths, which fall back on it.
  o.cellWidthNormal = ReadProfileDword(p, "Analyze", "BDACellWL", o.cellWidthNormal, kMinWidth, kMaxWidth);
  o.cellWidthPaint = ReadProfileDword(p, "Analyze", "BDACellWS", o.cellWidthPaint, kMinWidth, kMaxWidth);
  o.showInfo = ReadProfileFlag(p, "Analyze", "BDAQInfoWnd", o.showInfo);
  o.showCond = ReadProfileFlag(p, "Analyze", "BDAQCondWnd", o.showCond);
  // The widths default to the normal width just loaded, the name column 20 wider.
  for (int i = 0; i < kBdaCellWidths; ++i) {
    // With a loaded normal width of 60, a missing NameNo_0 gives 80 and a missing NameNo_5 gives
    // 60.
    const DWORD def = o.cellWidthNormal + (i == 0 ? 20 : 0);
    o.cellWidth[i] = ReadProfileDword(p, "Analyze\\CellWidth", NameNo(i).c_str(), def, kMinWidth, kMaxWidth);
  }
  ReadProfileLogFont(p, "Analyze\\Font\\Disp", "D", o.dispFont);
  // The default size 9 is repeated here and for the print font instead of being taken from the
  // defaults, so a change must be made in DefaultBDAOptions too.
  o.dispFontSize = ReadProfileShort(p, "Analyze\\Font\\Disp", "DFontSize", 9, 1, 999);
  ReadProfileLogFont(p, "Analyze\\Font\\Print", "P", o.printFont);
  o.printFontSize = ReadProfileShort(p, "Analyze\\Font\\Print", "PFontSize", 9, 1, 999);
  g_BDAOptions = o;
}

void SaveBDAOptions(ApplicationProfile& p) {
  const BDAOptions& o = g_BDAOptions;
  WriteProfileDword(p, "Analyze", "BDATextColor", o.textColor);
  WriteProfileDword(p, "Analyze", "BDALineColor", o.lineColor);
  WriteProfileDword(p, "Analyze", "BDABackColor", o.backColor);
  WriteProfileDword(p, "Analyze", "BDACellWL", o.cellWidthNormal);
  WriteProfileDword(p, "Analyze", "BDACellWS", o.cellWidthPaint);
  WriteProfileDword(p, "Analyze", "BDAQInfoWnd", o.showInfo);
  WriteProfileDword(p, "Analyze", "BDAQCondWnd", o.showCond);
  // Every width is written, even one that equals its default. After a save, a change of BDACellWL
  // alone therefore no longer moves the columns, because each has its own stored value.
  for (int i = 0; i < kBdaCellWidths; ++i) {
    WriteProfileDword(p, "Analyze\\CellWidth", NameNo(i).c_str(), o.cellWidth[i]);
  }
  WriteProfileLogFont(p, "Analyze\\Font\\Disp", "D", o.dispFont);
  // Sizes that came from a load lie between 1 and 999, so the cast to 16 bits loses nothing.
  WriteProfileShort(p, "Analyze\\Font\\Disp", "DFontSize", static_cast<SHORT>(o.dispFontSize));
  WriteProfileLogFont(p, "Analyze\\Font\\Print", "P", o.printFont);
  WriteProfileShort(p, "Analyze\\Font\\Print", "PFontSize", static_cast<SHORT>(o.printFontSize));
}

void InstallAnalysisProfileSections() { g_analysisListProfile = ProfileSectionHooks{LoadBDAOptions, SaveBDAOptions}; }
