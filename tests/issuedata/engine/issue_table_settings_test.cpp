#include "issuedata/engine/issue_table_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "issuedata/engine/issue_table.h"

namespace {

using Stored = std::map<std::string, UINT>;

UINT ReadStored(void* context, LPCSTR section, LPCSTR entry, int defaultValue) {
  const Stored& stored = *static_cast<const Stored*>(context);
  auto it = stored.find(std::string(section) + "/" + entry);
  return it == stored.end() ? static_cast<UINT>(defaultValue) : it->second;
}

}  // namespace

TEST(IssueTableSettings, LoadTakesStoredValuesAndDefaultsForMissingOrOutOfRangeOnes) {
  Stored stored = {{"RealSort/RSortKind", 4}, {"RealSort/RSortRank", 0}, {"Common/BrandPointColor", 0x123456}};
  LoadIssueTableSettings(ReadStored, &stored);
  EXPECT_EQ(SysEnv::RealSort::RSortKind, 4);
  EXPECT_EQ(SysEnv::RealSort::RSortRank, 0);
  EXPECT_EQ(SysEnv::Alarm::AlarmCtrl, 2);
  EXPECT_EQ(SysEnv::Common::BrandPointColor, 0x123456u);
  theIssueTable.UpdateInverseColor();
  EXPECT_EQ(theIssueTable.BrandPointInverseColor, 0xEDCBA9u);

  stored = {{"RealSort/RSortKind", 6}, {"RealSort/RSortRank", 0xFFFFFFFF}, {"Alarm/AlarmCtrl", 0x10005},
            {"Common/BrandPointColor", 0x01000000}};
  LoadIssueTableSettings(ReadStored, &stored);
  EXPECT_EQ(SysEnv::RealSort::RSortKind, 2);
  EXPECT_EQ(SysEnv::RealSort::RSortRank, 1);
  EXPECT_EQ(SysEnv::Alarm::AlarmCtrl, 5);  // the low 16 bits
  EXPECT_EQ(SysEnv::Common::BrandPointColor, 0x00FF00u);
  SysEnv::Alarm::AlarmCtrl = 2;
}
