/*
 * Checks that display options survive a trip through the profile and that missing or unusable
 * values fall back to defaults. Loading fills the global g_BDAOptions, which the fixture first
 * floods with a junk pattern so that a field the loader skips shows up.
 */
#include "analysis/engine/bda_options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win/text.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/scratch_profile.h"

namespace {

// Compares raw bytes, including what follows the NUL in the font names, so those fields must be
// zero-filled as CopyToZeroField does below.
bool Same(const BDAOptions& a, const BDAOptions& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class BdaOptionsTest : public testing::Test {
 protected:
  void SetUp() override { std::memset(&g_BDAOptions, 0x5A, sizeof g_BDAOptions); }
  void Put(LPCSTR section, LPCSTR entry, int value) { s.profile.WriteProfileInt(section, entry, value); }
  ScratchProfile s;
};

TEST_F(BdaOptionsTest, EmptyRegistryLoadsTheDefaults) {
  LoadBDAOptions(s.profile);
  const BDAOptions& o = g_BDAOptions;
  EXPECT_TRUE(Same(o, DefaultBDAOptions()));
  EXPECT_EQ(o.lineColor, 0xC0C0C0u);
  EXPECT_EQ(o.cellWidthNormal, 80u);
  EXPECT_EQ(o.cellWidthPaint, 30u);
  EXPECT_EQ(o.showInfo, 1u);
  EXPECT_EQ(o.dispFontSize, 9);
  EXPECT_EQ(Cp932Text(o.printFont.lfFaceName), Cp932Text("ＭＳ Ｐゴシック"));
  EXPECT_EQ(o.cellWidth[0], 100u);
  EXPECT_EQ(o.cellWidth[255], 80u);
}

TEST_F(BdaOptionsTest, CellWidthsDefaultToTheNormalWidthJustLoaded) {
  Put("Analyze", "BDACellWL", 100);
  LoadBDAOptions(s.profile);
  // Entry 0 defaults to the normal width plus 20, so 100 gives 120 just as the default 80 gives
  // 100.
  EXPECT_EQ(g_BDAOptions.cellWidth[0], 120u);
  for (int i = 1; i < kBdaCellWidths; ++i) EXPECT_EQ(g_BDAOptions.cellWidth[i], 100u);
}

TEST_F(BdaOptionsTest, EveryKindOfValueRoundTrips) {
  BDAOptions o = DefaultBDAOptions();
  o.backColor = 0x102030;
  o.dispFont.lfWeight = FW_BOLD;
  CopyToZeroField(o.printFont.lfFaceName, "ＭＳ 明朝");
  o.printFontSize = 14;
  o.cellWidthPaint = 44;
  o.showCond = 0;
  o.cellWidth[26] = 55;
  g_BDAOptions = o;
  SaveBDAOptions(s.profile);
  // Overwrites the options with junk again, so the values compared below can come only from the
  // profile.
  SetUp();
  LoadBDAOptions(s.profile);
  EXPECT_TRUE(Same(g_BDAOptions, o));
}

TEST_F(BdaOptionsTest, OutOfRangeValuesTakeTheirDefaults) {
  Put("Analyze", "BDACellWL", 0);
  Put("Analyze", "BDACellWS", -3);
  Put("Analyze", "BDAQInfoWnd", 3);
  Put("Analyze", "BDATextColor", 0x7F000000);
  Put("Analyze\\CellWidth", "NameNo_7", -1);
  Put("Analyze\\Font\\Disp", "DFontSize", 0);
  LoadBDAOptions(s.profile);
  EXPECT_TRUE(Same(g_BDAOptions, DefaultBDAOptions()));
}

}  // namespace
