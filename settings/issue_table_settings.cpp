#include "settings/issue_table_settings.h"

#include "platform/win/profile.h"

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

namespace {

// A 16-bit setting: the low 16 bits of the stored number, or the default outside lo..hi.
SHORT ReadShort(const ApplicationProfile& profile, LPCSTR section, LPCSTR entry, SHORT def, SHORT lo, SHORT hi) {
  const SHORT value = static_cast<SHORT>(profile.GetProfileInt(section, entry, def));
  return value < lo || value > hi ? def : value;
}

}  // namespace

void LoadIssueTableSettings(const ApplicationProfile& profile) {
  SysEnv::RealSort::RSortKind = ReadShort(profile, "RealSort", "RSortKind", 2, 0, 5);
  SysEnv::RealSort::RSortRank = ReadShort(profile, "RealSort", "RSortRank", 1, 0, 1);
  SysEnv::Alarm::AlarmCtrl = ReadShort(profile, "Alarm", "AlarmCtrl", 2, 0, 7);
  const UINT color = profile.GetProfileInt("Common", "BrandPointColor", 0x00FF00);
  SysEnv::Common::BrandPointColor = color > 0xFFFFFF ? 0x00FF00 : color;
}
