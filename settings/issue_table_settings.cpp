/*
 * Defines the issue table's settings with their start values and loads some of them from the
 * profile by table rows.
 */
#include "settings/issue_table_settings.h"

#include "platform/win/profile.h"
#include "settings/sys_env_profile.h"

namespace SysEnv {
namespace RealSort {
SHORT RSortKind = 2;
SHORT RSortRank = 1;
}  // namespace RealSort
namespace Receive {
DWORD ReadRDatFlg = 1;
DWORD AutoReceive = 0;
}  // namespace Receive
namespace Alarm {
SHORT AlarmCtrl = 2;
}  // namespace Alarm
namespace Common {
COLORREF BrandPointColor = 0x00FF00;
}  // namespace Common
}  // namespace SysEnv

void LoadIssueTableSettings(const ApplicationProfile& profile) {
  for (const ProfileTable* table : {&kRealSortTable, &kAlarmTable}) {
    for (const ProfileRow& row : table->rows) {
      // Only marked rows are read here; ReadRDatFlg and AutoReceive belong to neither table and
      // keep their values.
      if (row.issueTable) LoadProfileRow(profile, table->section, row);
    }
  }
  LoadProfileRow(profile, "Common", kBrandPointColorRow);
}
