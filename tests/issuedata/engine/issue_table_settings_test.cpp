/*
 * Stores values in a scratch profile, loads them through LoadIssueTableSettings and reads the
 * results from the SysEnv globals. Both loads use the same profile, so an entry stays stored until
 * a later write replaces it. The first load covers values in range and a missing entry, the second
 * covers values out of range.
 */
#include "settings/issue_table_settings.h"

#include <gtest/gtest.h>

#include "issuedata/engine/issue_table.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"
#include "tests/support/scratch_profile.h"

class IssueTableSettings : public ::testing::Test {
 protected:
  // AlarmCtrl is global and the second load leaves it at 5, so it goes back to the 2 the first
  // load expects.
  void TearDown() override { SysEnv::Alarm::AlarmCtrl = 2; }

  ScratchProfile scratch_;
  ApplicationProfile& profile_ = scratch_.profile;
};

TEST_F(IssueTableSettings, LoadTakesStoredValuesAndDefaultsForMissingOrOutOfRangeOnes) {
  ASSERT_TRUE(profile_.WriteProfileInt("RealSort", "RSortKind", 4));
  ASSERT_TRUE(profile_.WriteProfileInt("RealSort", "RSortRank", 0));
  ASSERT_TRUE(profile_.WriteProfileInt("Common", "BrandPointColor", 0x123456));
  LoadIssueTableSettings(profile_);
  EXPECT_EQ(SysEnv::RealSort::RSortKind, 4);
  EXPECT_EQ(SysEnv::RealSort::RSortRank, 0);
  EXPECT_EQ(SysEnv::Alarm::AlarmCtrl, 2);
  EXPECT_EQ(SysEnv::Common::BrandPointColor, 0x123456u);
  // The inverse is taken from the color just loaded: 0xFFFFFF minus 0x123456 gives 0xEDCBA9.
  theIssueTable.UpdateInverseColor();
  EXPECT_EQ(theIssueTable.BrandPointInverseColor, 0xEDCBA9u);

  ASSERT_TRUE(profile_.WriteProfileInt("RealSort", "RSortKind", 6));
  ASSERT_TRUE(profile_.WriteProfileInt("RealSort", "RSortRank", -1));
  ASSERT_TRUE(profile_.WriteProfileInt("Alarm", "AlarmCtrl", 0x10005));
  ASSERT_TRUE(profile_.WriteProfileInt("Common", "BrandPointColor", 0x01000000));
  LoadIssueTableSettings(profile_);
  EXPECT_EQ(SysEnv::RealSort::RSortKind, 2);
  EXPECT_EQ(SysEnv::RealSort::RSortRank, 1);
  EXPECT_EQ(SysEnv::Alarm::AlarmCtrl, 5);  // the low 16 bits
  EXPECT_EQ(SysEnv::Common::BrandPointColor, 0x00FF00u);
}
