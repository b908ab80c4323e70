// The journal's settings in the "Dealing" sections of the profile.
#include <cstdio>
#include <string>

#include "journal/engine/deal_book.h"
#include "journal/engine/deal_rules.h"
#include "platform/win/profile.h"
#include "platform/win/registry_store.h"
#include "widgets/engine/posix_file.h"

namespace {

// Copies the book's colours, list columns, fonts, widths and tax rates between its fields and
// named profile entries. LoadSettings gives each missing entry a default and checks some of the
// values for range; SaveSettings writes the same entries back as one batch. The section and entry
// names are the only link between the two, so a name changed on one side loses the stored value.
// Startup uses the path and columns set here, so the settings have to be loaded before it runs.
constexpr const char* kCommon = "Dealing\\Common";
constexpr const char* kMainList = "Dealing\\MainList";
constexpr const char* kTotalList = "Dealing\\TotalList";
constexpr const char* kTax = "Dealing\\Tax";
// The names, the defaults and the book's taxRates share one index, so a new rate needs the same
// position in all three. Defaults are stored integers in thousandths of a percent: 1050 stands for
// 1.05 percent.
constexpr const char* kTaxNames[6] = {"Cons", "Deal", "Pres", "Conf", "Inco", "Live"};
constexpr DWORD kTaxDefaults[6] = {5000, 0, 1050, 20000, 20000, 6000};
constexpr LONG kTotalWidthDefaults[7] = {70, 80, 80, 70, 60, 80, 60};

int Int(const ApplicationProfile& p, const char* section, const char* entry, int def) {
  return static_cast<int>(p.GetProfileInt(section, entry, def));
}

// Builds a numbered entry name: "DealListName_%02d" with 3 gives "DealListName_03". The longest
// format here, "DealListNumber_%02d", needs 17 characters for a two-digit number; a name too long
// for the buffer would be cut.
std::string Name(const char* format, int i) {
  char name[32];
  std::snprintf(name, sizeof name, format, i);
  return name;
}

// Fills every field, so a profile without font entries still yields a complete font. The casts to
// BYTE keep just the low eight bits of a stored number, and a face name longer than its field is
// cut but stays terminated.
void LoadFont(const ApplicationProfile& p, const char* section, DealFontFields& f) {
  f.height = Int(p, section, "FontHeight", -12);
  f.width = Int(p, section, "FontWidth", 0);
  f.escapement = Int(p, section, "FontEscapement", 0);
  f.orientation = Int(p, section, "FontOrientation", 0);
  f.weight = Int(p, section, "FontWeight", 400);
  f.italic = static_cast<BYTE>(Int(p, section, "FontItalic", 0));
  f.underline = static_cast<BYTE>(Int(p, section, "FontUnderline", 0));
  f.strikeOut = static_cast<BYTE>(Int(p, section, "FontStrikeOut", 0));
  f.charSet = static_cast<BYTE>(Int(p, section, "FontCharSet", 128));
  f.outPrecision = static_cast<BYTE>(Int(p, section, "FontOutPrecision", 3));
  f.clipPrecision = static_cast<BYTE>(Int(p, section, "FontClipPrecision", 2));
  f.quality = static_cast<BYTE>(Int(p, section, "FontQuality", 1));
  f.pitchAndFamily = static_cast<BYTE>(Int(p, section, "FontPitchAndFamily", 18));
  std::snprintf(f.faceName, sizeof f.faceName, "%s", p.GetProfileString(section, "FontFaceName", "ＭＳ ゴシック").c_str());
  f.point = Int(p, section, "FontPoint", 9);
}

// Writes each field under the entry name LoadFont reads; the list font and the print font differ
// only in the section passed.
void SaveFont(ApplicationProfile& p, const char* section, const DealFontFields& f) {
  p.WriteProfileInt(section, "FontHeight", f.height);
  p.WriteProfileInt(section, "FontWidth", f.width);
  p.WriteProfileInt(section, "FontEscapement", f.escapement);
  p.WriteProfileInt(section, "FontOrientation", f.orientation);
  p.WriteProfileInt(section, "FontWeight", f.weight);
  p.WriteProfileInt(section, "FontItalic", f.italic);
  p.WriteProfileInt(section, "FontUnderline", f.underline);
  p.WriteProfileInt(section, "FontStrikeOut", f.strikeOut);
  p.WriteProfileInt(section, "FontCharSet", f.charSet);
  p.WriteProfileInt(section, "FontOutPrecision", f.outPrecision);
  p.WriteProfileInt(section, "FontClipPrecision", f.clipPrecision);
  p.WriteProfileInt(section, "FontQuality", f.quality);
  p.WriteProfileInt(section, "FontPitchAndFamily", f.pitchAndFamily);
  p.WriteProfileString(section, "FontFaceName", f.faceName);
  p.WriteProfileInt(section, "FontPoint", f.point);
}

}  // namespace

// Each value is read with its default and then, where it has a range, checked on its own, so one
// bad entry does not discard the others.
void CDealBook::LoadSettings(const ApplicationProfile& p) {
  stkTxtColor = p.GetProfileInt(kCommon, "StkTxtColor", 0xFF0000);
  stkBakColor = p.GetProfileInt(kCommon, "StkBakColor", 0xB0F0FF);
  dcdTxtColor = p.GetProfileInt(kCommon, "DcdTxtColor", 0);
  dcdBakColor = p.GetProfileInt(kCommon, "DcdBakColor", 0xFFE0C0);
  etcTxtColor = p.GetProfileInt(kCommon, "EtcTxtColor", 0x808080);
  etcBakColor = p.GetProfileInt(kCommon, "EtcBakColor", 0xFFFFFF);
  lineColor = p.GetProfileInt(kCommon, "LineColor", 0x808080);
  // Values out of their range take their defaults.
  renewTimer = Int(p, kCommon, "RenewTimer", 30);
  if (renewTimer < 0) renewTimer = 30;
  keyAction = Int(p, kCommon, "KeyAction", 1);
  const std::string active = p.GetProfileString(kCommon, "ActiveDealDat", "");
  // An empty entry leaves filePath as it was; otherwise the path read here is the one Startup
  // tries to open.
  if (!active.empty()) std::snprintf(filePath, sizeof filePath, "%s", active.c_str());
  csvTotalFlg = p.GetProfileInt(kCommon, "CsvTotalFlg", 0);
  if (csvTotalFlg > 1) csvTotalFlg = 0;
  csvConvKind = p.GetProfileInt(kCommon, "CsvConvKind", 1);
  if (csvConvKind > 1) csvConvKind = 1;

  LoadFont(p, "Dealing\\Font", listFont);
  // Heights of either sign count: 31 and -31 are both replaced by height 30 and width 15, while
  // the other font fields keep what was read.
  if (listFont.height > 30 || listFont.height < -30) {
    listFont.height = 30;
    listFont.width = 15;
  }

  const int len = Int(p, kMainList, "DealListLen", 0);
  // The length is held to 0..kMaxColumns before the loop, because it bounds the writes into
  // columns. A length of 0 reads no columns, and Startup then sets the default ones.
  dealListLen = len < 0 ? 0 : len > kMaxColumns ? kMaxColumns : len;
  for (int i = 0; i < dealListLen; ++i) {
    DealColumn& c = columns[i];
    std::snprintf(c.name, sizeof c.name, "%s", p.GetProfileString(kMainList, Name("DealListName_%02d", i).c_str(), "").c_str());
    // A missing number becomes -1; in the first column Startup takes this as the sign to set the
    // default columns.
    c.number = Int(p, kMainList, Name("DealListNumber_%02d", i).c_str(), -1);
    c.width = Int(p, kMainList, Name("DealListWidth_%02d", i).c_str(), 10);
    if (c.width < 0) c.width = 10;
    const UINT rankMain = p.GetProfileInt(kMainList, Name("DealListRankM_%02d", i).c_str(), 0);
    const UINT rankSingle = p.GetProfileInt(kMainList, Name("DealListRankS_%02d", i).c_str(), 0);
    // The ranks are compared as UINT, so a negative entry wraps to a huge number, fails the test
    // and becomes 0. The test comes before the cast, which could otherwise turn 65537 into a
    // plausible 1.
    c.rankMain = static_cast<WORD>(rankMain <= static_cast<UINT>(kMaxColumns) ? rankMain : 0);
    c.rankSingle = static_cast<WORD>(rankSingle <= static_cast<UINT>(kMaxColumns) ? rankSingle : 0);
  }

  for (int i = 0; i < 7; ++i) {
    // These entries count from 01 while the array counts from 0: totalWidths[0] is held in
    // ListWidth_01.
    totalWidths[i] = Int(p, kTotalList, Name("ListWidth_%02d", i + 1).c_str(), kTotalWidthDefaults[i]);
    if (totalWidths[i] < 0) totalWidths[i] = kTotalWidthDefaults[i];
  }
  printInfo = p.GetProfileInt("Dealing\\Print", "PrintInfo", 30);
  LoadFont(p, "Dealing\\Print\\Font", printFont);  // the print font has no height limit
  for (int k = 0; k < 6; ++k) {
    DWORD stored = p.GetProfileInt(kTax, kTaxNames[k], static_cast<int>(kTaxDefaults[k]));
    // The check is made on the percentage: 100000 would be 100 percent, above the limit of 99.999,
    // so the default is taken. A negative entry turns into a large DWORD and is refused the same
    // way.
    if (!IsValidTaxRate(TaxRateFromStored(stored))) stored = kTaxDefaults[k];
    taxRates[k] = TaxRateFromStored(stored);
  }
}

// Returns 0 or the error of the batch's Commit, which comes after the last write so that it covers
// them all. A value written after the Commit would be outside the error reported here.
LONG CDealBook::SaveSettings(ApplicationProfile& p) const {
  RegistryBatch batch;  // one locked write and one flush for all values
  p.WriteProfileInt(kCommon, "StkTxtColor", static_cast<int>(stkTxtColor));
  p.WriteProfileInt(kCommon, "StkBakColor", static_cast<int>(stkBakColor));
  p.WriteProfileInt(kCommon, "DcdTxtColor", static_cast<int>(dcdTxtColor));
  p.WriteProfileInt(kCommon, "DcdBakColor", static_cast<int>(dcdBakColor));
  p.WriteProfileInt(kCommon, "EtcTxtColor", static_cast<int>(etcTxtColor));
  p.WriteProfileInt(kCommon, "EtcBakColor", static_cast<int>(etcBakColor));
  p.WriteProfileInt(kCommon, "LineColor", static_cast<int>(lineColor));
  p.WriteProfileInt(kCommon, "RenewTimer", renewTimer);
  p.WriteProfileInt(kCommon, "KeyAction", keyAction);
  p.WriteProfileString(kCommon, "ActiveDealDat", filePath);
  p.WriteProfileInt(kCommon, "CsvTotalFlg", static_cast<int>(csvTotalFlg));
  p.WriteProfileInt(kCommon, "CsvConvKind", static_cast<int>(csvConvKind));
  SaveFont(p, "Dealing\\Font", listFont);
  p.WriteProfileInt(kMainList, "DealListLen", dealListLen);
  // The loop is bounded by the array as well as by dealListLen. Entries beyond the current length
  // are not touched, and loading ignores them because it stops at DealListLen.
  for (int i = 0; i < dealListLen && i < kMaxColumns; ++i) {
    const DealColumn& c = columns[i];
    p.WriteProfileString(kMainList, Name("DealListName_%02d", i).c_str(), c.name);
    p.WriteProfileInt(kMainList, Name("DealListNumber_%02d", i).c_str(), c.number);
    p.WriteProfileInt(kMainList, Name("DealListWidth_%02d", i).c_str(), c.width);
    p.WriteProfileInt(kMainList, Name("DealListRankM_%02d", i).c_str(), c.rankMain);
    p.WriteProfileInt(kMainList, Name("DealListRankS_%02d", i).c_str(), c.rankSingle);
  }
  for (int i = 0; i < 7; ++i) p.WriteProfileInt(kTotalList, Name("ListWidth_%02d", i + 1).c_str(), totalWidths[i]);
  p.WriteProfileInt("Dealing\\Print", "PrintInfo", static_cast<int>(printInfo));
  SaveFont(p, "Dealing\\Print\\Font", printFont);
  // Rounding in TaxRateToStored keeps the round trip stable: 1050 is loaded as 1.05 and goes back
  // as 1050 even if the product falls just below it.
  for (int k = 0; k < 6; ++k) p.WriteProfileInt(kTax, kTaxNames[k], static_cast<int>(TaxRateToStored(taxRates[k])));
  const LONG error = batch.Commit();
  // The reason goes to the file wrapper, whose text the settings message shows.
  if (error != 0) g_PosixFile.SetSystemError(static_cast<unsigned long>(error));
  return error;
}
