/*
 * Reads the sort, alarm and colour settings through the caller's reader and puts the default in
 * place of a value out of range.
 */
#include "issuedata/engine/issue_table_settings.h"

namespace {

// A 16-bit setting: the low 16 bits of the stored number, or the default outside lo..hi.
SHORT ReadShort(ProfileIntReader read, void* context, LPCSTR section, LPCSTR entry, SHORT def, SHORT lo,
                SHORT hi) {
  // The cut to 16 bits comes before the range check: for RSortKind a stored 65541 counts as 5 and
  // is accepted, while 70000 becomes 4464 and gives 2.
  const SHORT value = static_cast<SHORT>(read(context, section, entry, def));
  return value < lo || value > hi ? def : value;
}

}  // namespace

void LoadIssueTableSettings(ProfileIntReader read, void* context) {
  SysEnv::RealSort::RSortKind = ReadShort(read, context, "RealSort", "RSortKind", 2, 0, 5);
  SysEnv::RealSort::RSortRank = ReadShort(read, context, "RealSort", "RSortRank", 1, 0, 1);
  SysEnv::Alarm::AlarmCtrl = ReadShort(read, context, "Alarm", "AlarmCtrl", 2, 0, 7);
  // Read without ReadShort because a colour needs 24 bits.
  const UINT color = read(context, "Common", "BrandPointColor", 0x00FF00);
  SysEnv::Common::BrandPointColor = color > 0xFFFFFF ? 0x00FF00 : color;
}
