// The settings the issue table works with, under their profile names and with their defaults; the
// profile load replaces them.
#pragma once

#include "platform/win/types.h"
#include "settings/profile_table.h"

namespace SysEnv {
namespace RealSort {
extern SHORT RSortKind;  // sort key of the current group list, default 2 (前日比率)
extern SHORT RSortRank;  // 0 ascending, 1 descending (default)
}  // namespace RealSort
namespace Receive {
extern DWORD ReadRDatFlg;  // non-zero: the snapshot restores received prices; 1 until the load
extern DWORD AutoReceive;  // automatic import and automatic start on; loaded with the whole profile
}  // namespace Receive
namespace Alarm {
extern SHORT AlarmCtrl;  // 0x1 watch alarms, 0x2 update levels, 0x4 jump to the issue; default 2
}  // namespace Alarm
namespace Common {
extern COLORREF BrandPointColor;  // colour of the cursor issue, default 0x00FF00
}  // namespace Common
}  // namespace SysEnv

// "Common"/"BrandPointColor": its default and its check.
inline constexpr ProfileRow kBrandPointColorRow = ColorRow("BrandPointColor", SysEnv::Common::BrandPointColor, 0x00FF00);

// Loads the sort key and order, the alarm control bits and the cursor colour from the profile; a
// value out of its range takes its default.
void LoadIssueTableSettings(const ApplicationProfile& profile);
