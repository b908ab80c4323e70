/*
 * Checks how the chart and list settings travel between the global records and the profile
 * sections. Each fixture test has a scratch profile of its own and starts with globals that differ
 * from the defaults, so a correct value after Load must have been put there by Load. The tests
 * cover the defaults, a full round trip, values out of range, entries that belong to the screen or
 * the print section alone, and the hooks that join these sections to the program's own load and
 * save. One test needs no profile and checks the monochrome colours.
 */
#include "chart/engine/chart_profile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/engine/program_profile.h"
#include "chart/engine/chart_kenri_hosei.h"
#include "issuedata/engine/issue_table.h"
#include "libs/authstore/authstore.h"
#include "platform/win/text.h"
#include "settings/profile_settings.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/scratch_profile.h"

namespace {

// A byte comparison also sees padding and whatever follows the terminator in a text field, so two
// records with the same visible values can still differ.
bool Same(const ChartSettingsRec& a, const ChartSettingsRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(const ListProfileSettings& a, const ListProfileSettings& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class ChartProfileTest : public testing::Test {
 protected:
  void SetUp() override {
    // Whatever an earlier test left in the globals.
    g_chartDispSettings = DefaultChartSettings(true);
    // The screen and print defaults are swapped on purpose, the list is zeroed and ChartKenriHosei
    // gets 7, which is neither of its two values. A field that Load skips then shows wherever the
    // two sets of defaults differ.
    g_chartPrintSettings = DefaultChartSettings(false);
    g_listSettings = ListProfileSettings{};
    ChartKenriHosei = 7;
  }
  void Load() { LoadChartListSections(s.profile); }
  void Put(LPCSTR section, LPCSTR entry, int value) { s.profile.WriteProfileInt(section, entry, value); }
  // The fallback -99 stands for an entry that is not stored. GetProfileInt returns it unsigned,
  // hence the cast back.
  int Stored(LPCSTR section, LPCSTR entry) { return static_cast<int>(s.profile.GetProfileInt(section, entry, -99)); }
  ScratchProfile s;
};

TEST_F(ChartProfileTest, EmptyRegistryLoadsTheDefaults) {
  Load();
  EXPECT_TRUE(Same(g_chartDispSettings, DefaultChartSettings(false)));
  EXPECT_TRUE(Same(g_chartPrintSettings, DefaultChartSettings(true)));
  EXPECT_TRUE(Same(g_listSettings, DefaultListSettings()));
  EXPECT_EQ(ChartKenriHosei, 1u);

  // The comparisons above would still pass if a default itself changed, since both sides come from
  // the same function. The literal values from here on pin the defaults down.
  const ChartSettingsRec& d = g_chartDispSettings;
  EXPECT_EQ(d.ChartDispPrice, 0xFE0171u);
  EXPECT_EQ(d.ChartDispAnalys, 0x66E60777u);
  EXPECT_EQ(d.ChartColorMode, 0);
  EXPECT_EQ(d.ChartAutoTimer, 5);
  // A COLORREF holds blue in the high byte and red in the low one, so 0x800000 is dark blue and
  // 0x0000FF is red.
  EXPECT_EQ(d.colors[kCcBase], 0x800000u);
  EXPECT_EQ(d.colors[kCcVMark], 0x0000FFu);
  EXPECT_EQ(d.dateFont.lfHeight, -12);
  EXPECT_EQ(d.dateFont.lfPitchAndFamily, 18);
  EXPECT_EQ(Cp932Text(d.dateFont.lfFaceName), Cp932Text("ＭＳ Ｐゴシック"));
  EXPECT_EQ(g_chartPrintSettings.ChartColorMode, 1);
  EXPECT_EQ(g_chartPrintSettings.colors[kCcBase], 0xFFFFFFu);
  EXPECT_EQ(g_chartPrintSettings.colors[kCcDateText], 0u);

  const ListProfileSettings& l = g_listSettings;
  EXPECT_EQ(l.disp.colors[kCcText], 0x800000u);
  EXPECT_EQ(l.disp.colors[kCcLine], 0xC0C0C0u);
  EXPECT_EQ(l.disp.colors[kCcBase], 0xFFFFFFu);
  EXPECT_EQ(l.print.colors[kCcText], 0u);
  EXPECT_EQ(l.dispFontSize, 9);
  EXPECT_EQ(Cp932Text(l.printFont.lfFaceName), Cp932Text("ＭＳ Ｐゴシック"));
  EXPECT_EQ(l.cellWidth[0], 65);
  for (int c = 1; c < kListColumns; ++c) EXPECT_EQ(l.cellWidth[c], 60);
  for (int c = 0; c < kListColumns; ++c) EXPECT_STREQ(l.cellName[c], "");
}

TEST_F(ChartProfileTest, EveryKindOfValueRoundTripsThroughTheProfile) {
  ChartSettingsRec disp = DefaultChartSettings(false);
  disp.ChartDispVolume = 0x1;
  disp.ChartAutoTimer = 60;
  disp.ChartDateCalcu = 12;
  disp.ChartTLineWidth = 4;
  disp.colors[kCcVMark] = 0x123456;
  disp.dateFont.lfHeight = -16;
  disp.dateFont.lfWeight = FW_BOLD;
  CopyToZeroField(disp.dateFont.lfFaceName, "ＭＳ 明朝");
  ChartSettingsRec print = DefaultChartSettings(true);
  print.ChartColorMode = 0;
  print.ChartDispEtc = 0x11;
  print.colors[kCcMaxMinText] = 0x654321;
  ListProfileSettings list = DefaultListSettings();
  list.disp.colors[kCcBase] = 0xEEEEEE;
  list.print.colors[kCcLine] = 0x808080;
  list.highLowPrint = 1;
  list.printFont.lfItalic = 1;
  list.printFontSize = 11;
  list.cellWidth[31] = 77;
  CopyToZeroField(list.cellName[5], "始値");

  g_chartDispSettings = disp;
  g_chartPrintSettings = print;
  g_listSettings = list;
  ChartKenriHosei = 0;
  SaveChartListSections(s.profile);
  // Spoils the globals again between save and load, so the values compared below can come only
  // from the profile. The profile itself is left as it is.
  SetUp();
  Load();
  EXPECT_TRUE(Same(g_chartDispSettings, disp));
  EXPECT_TRUE(Same(g_chartPrintSettings, print));
  EXPECT_TRUE(Same(g_listSettings, list));
  EXPECT_EQ(ChartKenriHosei, 0u);
}

// Several cases sit right at a limit: a line width of 4 survives the round trip above while 5 and
// 0 are refused, and 0x1000000 is one more than the largest 24-bit colour. All are stored before a
// single Load, so each entry has to fall back by itself.
TEST_F(ChartProfileTest, OutOfRangeValuesTakeTheirDefaults) {
  struct Case {
    LPCSTR section, entry;
    int value;
  } const cases[] = {
      {"KChart\\Disp", "ChartAutoTimer", 0},      {"KChart\\Disp", "ChartDateCalcu", 100},
      {"KChart\\Disp", "ChartTLineWidth", 5},     {"KChart\\Print", "ChartTLineWidth", 0},
      {"KChart\\Print", "ChartColorMode", 2},     {"KChart\\Disp", "ChartUseRTDatFlg", 7},
      {"KChart\\Disp", "ChartColorBase", 0x1000000}, {"KList\\Disp", "HighLowColor", 2},
      {"KList\\Disp", "CellWidth_0", 0},          {"KList\\Disp", "CellWidth_17", -5},
      {"KList\\Font", "DFontSize", 0},            {"KList\\Print", "ListColorText", -1},
  };
  for (const Case& c : cases) Put(c.section, c.entry, c.value);
  Load();
  EXPECT_TRUE(Same(g_chartDispSettings, DefaultChartSettings(false)));
  EXPECT_TRUE(Same(g_chartPrintSettings, DefaultChartSettings(true)));
  EXPECT_TRUE(Same(g_listSettings, DefaultListSettings()));
}

TEST_F(ChartProfileTest, RightsOffIsOneValueThePrintSectionDecides) {
  struct Case {
    int disp, print;  // -1: not stored
    // With 1 on the screen side and 0 on the print side, print wins and 0 is loaded. Without a
    // print value the screen value counts, so 0 stays 0, but 5 is out of range and becomes the
    // default 1, as does a pair with nothing stored.
    DWORD loaded;
  } const cases[] = {{1, 0, 0}, {0, 1, 1}, {0, -1, 0}, {-1, -1, 1}, {5, -1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.disp) + " " + std::to_string(c.print));
    // A null value deletes the entry. Without this, the values saved at the end of one case would
    // be read as stored ones in the next.
    s.profile.WriteProfileString("KChart\\Disp", "ChartKenriHosei", nullptr);
    s.profile.WriteProfileString("KChart\\Print", "ChartKenriHosei", nullptr);
    if (c.disp >= 0) Put("KChart\\Disp", "ChartKenriHosei", c.disp);
    if (c.print >= 0) Put("KChart\\Print", "ChartKenriHosei", c.print);
    Load();
    EXPECT_EQ(ChartKenriHosei, c.loaded);
    SaveChartListSections(s.profile);
    // Saving writes the loaded value to both sections, so they agree afterwards even if they
    // differed before.
    EXPECT_EQ(Stored("KChart\\Disp", "ChartKenriHosei"), static_cast<int>(c.loaded));
    EXPECT_EQ(Stored("KChart\\Print", "ChartKenriHosei"), static_cast<int>(c.loaded));
  }
}

TEST_F(ChartProfileTest, ColourModeIsPrintOnlyAndTheTimerScreenOnly) {
  Put("KChart\\Disp", "ChartColorMode", 1);
  Put("KChart\\Print", "ChartAutoTimer", 30);
  Load();
  EXPECT_EQ(g_chartDispSettings.ChartColorMode, 0);
  EXPECT_EQ(g_chartPrintSettings.ChartAutoTimer, 5);
  // The first profile already holds the two entries put there above, so only a new one can show
  // that saving doesn't write them.
  ScratchProfile fresh;
  SaveChartListSections(fresh.profile);
  EXPECT_EQ(fresh.profile.GetProfileInt("KChart\\Disp", "ChartColorMode", -99), static_cast<UINT>(-99));
  EXPECT_EQ(fresh.profile.GetProfileInt("KChart\\Print", "ChartAutoTimer", -99), static_cast<UINT>(-99));
  EXPECT_EQ(fresh.profile.GetProfileInt("KChart\\Print", "ChartColorMode", -99), 1u);
}

TEST(ChartMonochromeTest, BlackOnWhiteWithGreyVolumeDistribution) {
  ChartSettingsRec r = DefaultChartSettings(true);
  SetChartMonochromeColors(&r);
  for (int i = 0; i < kChartColorCount; ++i) {
    SCOPED_TRACE(kChartColorNames[i]);
    // The base is white, the two kCcEEWeight colours are grey and the rest are black, including
    // those that have another colour in the print defaults.
    const COLORREF expected = i == kCcBase ? 0xFFFFFF : (i == kCcEEWeight_U || i == kCcEEWeight_D) ? 0x808080 : 0;
    EXPECT_EQ(r.colors[i], expected);
  }
}

// The sections join the program's one load and one batch save at their place.
TEST_F(ChartProfileTest, TheProfileLoadsAndSavesTheSectionsOnceInstalled) {
  SetAuthStoreFolder(s.folder.path().c_str());
  CopyToZeroField(theIssueTable.ProgramFolder, "/opt/tesvane/");
  // The hooks must be installed before LoadProfile, which reaches these sections through them. The
  // width 90 differs from the default 60, so it proves that the section was read.
  InstallChartProfileSections();
  Put("KList\\Disp", "CellWidth_3", 90);
  DWORD viewFlags = 0;
  LoadProfile(s.profile, &viewFlags);
  EXPECT_EQ(g_listSettings.cellWidth[3], 90);
  g_chartDispSettings.ChartDispEtc = 0x10;
  SaveProfile(s.profile, viewFlags);
  EXPECT_EQ(Stored("KChart\\Disp", "ChartDispEtc"), 0x10);
  // The hooks are global and outlive the test, so they are emptied here to keep later tests from
  // loading and saving these sections as well.
  g_chartListProfile = ProfileSectionHooks{};
  SetAuthStoreFolder("");
}

}  // namespace
