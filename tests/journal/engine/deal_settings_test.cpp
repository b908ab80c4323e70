/*
 * Checks how a deal book's settings travel through a profile. Values are written to a scratch
 * profile, directly or by SaveSettings, and LoadSettings reads them into a fresh book, which shows
 * defaults, limits and round trips. Tax rates are stored as whole thousandths of a percent, so
 * 4.007 becomes 4007. The last test checks the limits for typed rates and form names without a
 * profile.
 */
#include <gtest/gtest.h>

#include "journal/engine/deal_book.h"
#include "journal/engine/deal_rules.h"
#include "platform/win/profile.h"
#include "platform/win/registry_store.h"
#include "tests/support/scratch_profile.h"

namespace {

class DealSettings : public ::testing::Test {
 protected:
  ScratchProfile scratch;
  // Refers into scratch, so scratch has to be declared first.
  ApplicationProfile& profile = scratch.profile;
};

TEST_F(DealSettings, MissingValuesTakeTheirDefaults) {
  CDealBook book;
  book.LoadSettings(profile);
  EXPECT_EQ(book.stkBakColor, 0xB0F0FFu);
  EXPECT_EQ(book.renewTimer, 30);
  EXPECT_EQ(book.csvConvKind, 1u);
  EXPECT_EQ(book.printInfo, 30u);
  EXPECT_EQ(book.listFont.height, -12);
  EXPECT_EQ(book.listFont.charSet, 128);
  EXPECT_STREQ(book.listFont.faceName, "ＭＳ ゴシック");
  EXPECT_EQ(book.dealListLen, 0);
  EXPECT_EQ(book.totalWidths[6], 60);
  const double rates[] = {5.0, 0.0, 1.05, 20.0, 20.0, 6.0};
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(book.taxRates[k], rates[k]) << k;
}

TEST_F(DealSettings, LimitsAppliedAtLoad) {
  profile.WriteProfileInt("Dealing\\Font", "FontHeight", -40);
  profile.WriteProfileInt("Dealing\\Print\\Font", "FontHeight", -40);
  // 50 is cut to 35 columns, so index 34 is the last one loaded and the value for 35 is beyond the
  // list.
  profile.WriteProfileInt("Dealing\\MainList", "DealListLen", 50);
  profile.WriteProfileInt("Dealing\\MainList", "DealListNumber_34", 0x8);
  profile.WriteProfileInt("Dealing\\MainList", "DealListNumber_35", 0x10);
  profile.WriteProfileInt("Dealing\\Common", "CsvConvKind", 7);
  profile.WriteProfileInt("Dealing\\Tax", "Inco", 150000);  // 150 %
  CDealBook book;
  book.LoadSettings(profile);
  // The list font's height is replaced by a limit, while the print font keeps the same -40.
  EXPECT_EQ(book.listFont.height, 30);
  EXPECT_EQ(book.listFont.width, 15);
  EXPECT_EQ(book.printFont.height, -40);
  EXPECT_EQ(book.dealListLen, 35);
  EXPECT_EQ(book.columns[34].number, 0x8);
  EXPECT_EQ(book.csvConvKind, 1u);
  // 150000 stands for 150 %, which is out of range, so the default of 20 % is taken rather than
  // the nearest limit. CsvConvKind 7 falls back to its default in the same way.
  EXPECT_DOUBLE_EQ(book.taxRates[4], 20.0);
}

TEST_F(DealSettings, SavedValuesLoadBack) {
  CDealBook book;
  book.SetDefaultColumns();
  book.columns[3].width = 99;
  book.taxRates[0] = 4.007;
  book.renewTimer = 5;
  std::snprintf(book.filePath, sizeof book.filePath, "/data/Dealing/Data/売買.ddt");
  std::snprintf(book.listFont.faceName, sizeof book.listFont.faceName, "ＭＳ 明朝");
  ASSERT_EQ(book.SaveSettings(profile), 0);
  EXPECT_EQ(profile.GetProfileInt("Dealing\\Tax", "Cons", 0), 4007u);

  CDealBook other;
  other.LoadSettings(profile);
  EXPECT_DOUBLE_EQ(other.taxRates[0], 4.007);
  EXPECT_EQ(other.renewTimer, 5);
  EXPECT_STREQ(other.filePath, "/data/Dealing/Data/売買.ddt");
  EXPECT_STREQ(other.listFont.faceName, "ＭＳ 明朝");
  ASSERT_EQ(other.dealListLen, 27);
  EXPECT_EQ(other.columns[3].width, 99);
  EXPECT_STREQ(other.columns[26].name, "損益率");
  other.BuildColumnOrder();
  // All 27 columns load back, but the display order takes up 15 of them.
  EXPECT_EQ(other.columnOrderCount, 15);
}

TEST(DealRules, DialogLimits) {
  EXPECT_TRUE(IsValidTaxRate(99.999));
  EXPECT_TRUE(IsValidTaxRate(0));
  EXPECT_FALSE(IsValidTaxRate(100));
  EXPECT_FALSE(IsValidTaxRate(-0.001));
  EXPECT_EQ(TaxRateToStored(4.007), 4007u);
  EXPECT_EQ(TaxRateToStored(1.05), 1050u);
  EXPECT_TRUE(IsValidFormName(""));
  EXPECT_TRUE(IsValidFormName(std::string(48, 'a').c_str()));
  EXPECT_FALSE(IsValidFormName(std::string(49, 'a').c_str()));
}

}  // namespace
