/*
 * Checks how the board and intraday chart settings travel between a profile and process-wide
 * objects: the defaults of an empty profile, a save and load round trip, and the replacement of
 * bad stored values. The fixture installs the section hooks before any test body runs, because
 * LoadProfile and SaveProfile reach these sections through them. Each test then works on its own
 * scratch profile. The loaded objects are globals that outlive a test, so a test calls Load before
 * it trusts what they hold.
 */
#include "realtime/engine/realtime_profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/engine/program_profile.h"
#include "issuedata/engine/issue_table.h"
#include "libs/authstore/authstore.h"
#include "platform/win/text.h"
#include "realtime/engine/board_layout.h"
#include "realtime/engine/real_data_file.h"
#include "settings/profile_settings.h"
#include "settings/sys_env.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/scratch_profile.h"

namespace {

class RealtimeProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAuthStoreFolder(scratch_.folder.path().c_str());
    InstallRealtimeProfileSections();
  }
  void TearDown() override {
    SetAuthStoreFolder("");
    // The hooks are process-wide, so they are emptied here to keep later profile loads in the same
    // program from reaching these sections.
    g_boardLayoutProfile = g_intradayProfile = ProfileSectionHooks{};
  }
  void Load() { LoadProfile(scratch_.profile, &viewFlags_); }
  void Put(LPCSTR section, LPCSTR entry, int value) { scratch_.profile.WriteProfileInt(section, entry, value); }

  ScratchProfile scratch_;
  DWORD viewFlags_ = 0;
};

TEST_F(RealtimeProfileTest, FreshProfileLoadsTheDefaults) {
  Load();
  const CBoardLayout& b = g_boardLayout;
  EXPECT_EQ(b.cellSize, 1);
  EXPECT_EQ(b.displayMode, 0x2101u);
  EXPECT_EQ(SysEnv::DEduvi::FlashTime, 15);
  EXPECT_EQ(b.volumeOrTime, 0);
  EXPECT_EQ(b.colBase, 0x800000u);
  EXPECT_EQ(b.colZenhiUp, 0x0000FFu);
  EXPECT_EQ(b.colMoji, 0x00FF00u);
  EXPECT_EQ(b.boardFont.lfHeight, -16);
  EXPECT_EQ(Cp932Text(b.boardFont.lfFaceName), Cp932Text("ＭＳ 明朝"));
  EXPECT_EQ(b.fullName, 0);
  const CRealDataFile& z = g_realDataFile;
  EXPECT_EQ(z.m_zarabaSave, 1u);
  EXPECT_EQ(z.m_frameSize, 1);
  EXPECT_EQ(z.m_magnif, 0);
  EXPECT_EQ(z.m_point, 1);
}

TEST_F(RealtimeProfileTest, ChangedValuesSurviveASaveAndALoad) {
  Load();
  CBoardLayout& b = g_boardLayout;
  b.cellSize = -1;
  // The bits add up to 0x120A, the value expected after the load. One bit of each exclusive pair
  // is set, since a clash would make the load fall back to 0x2101.
  b.displayMode = 0x1000 | 0x200 | 0x8 | 0x2;
  b.volumeOrTime = 1;
  b.colTime = 0x123456;
  b.boardFont.lfWeight = 700;
  b.fullName = 1;
  SysEnv::DEduvi::FlashTime = 60;
  CRealDataFile& z = g_realDataFile;
  z.m_zarabaSave = 0;
  z.m_frameSize = 2;
  z.m_magnif = 1;
  z.m_ratio = 4;
  z.m_color = 2;
  z.m_line = 1;
  z.m_point = 0;
  SaveProfile(scratch_.profile, 0x413);
  // The -1 comes back unsigned as 0xFFFFFFFF. The default of 0 given here would show if the entry
  // had not been written.
  EXPECT_EQ(scratch_.profile.GetProfileInt("DEduvi", "BoardSize", 0), 0xFFFFFFFFu);

  // b and z are references, so these assignments overwrite the globals themselves. The checks
  // below can then pass only on what Load reads back.
  b = CBoardLayout(1);
  z = CRealDataFile{};
  SysEnv::DEduvi::FlashTime = 0;
  Load();
  EXPECT_EQ(b.cellSize, -1);
  EXPECT_EQ(b.displayMode, 0x120Au);
  EXPECT_EQ(b.volumeOrTime, 1);
  EXPECT_EQ(b.colTime, 0x123456u);
  EXPECT_EQ(b.boardFont.lfWeight, 700);
  EXPECT_EQ(b.fullName, 1);
  EXPECT_EQ(SysEnv::DEduvi::FlashTime, 60);
  EXPECT_EQ(z.m_zarabaSave, 0u);
  EXPECT_EQ(z.m_frameSize, 2);
  EXPECT_EQ(z.m_magnif, 1);
  EXPECT_EQ(z.m_ratio, 4);
  EXPECT_EQ(z.m_color, 2);
  EXPECT_EQ(z.m_line, 1);
  EXPECT_EQ(z.m_point, 0);
}

TEST_F(RealtimeProfileTest, OutOfRangeValuesTakeTheirDefaults) {
  // Both numbers of a case are plain integers; loaded is a long so that signed and unsigned fields
  // can be compared in one table.
  struct Case {
    const char* section;
    const char* entry;
    int stored;
    long loaded;
  };
  const auto board = [] { return static_cast<long>(g_boardLayout.cellSize); };
  const auto mode = [] { return static_cast<long>(g_boardLayout.displayMode); };
  // The readers capture nothing, so the lambdas convert to plain function pointers and the table
  // needs no closure type.
  const struct {
    Case c;
    long (*read)();
  } cases[] = {
      {{"DEduvi", "BoardSize", 3, 1}, board},
      {{"DEduvi", "BoardSize", -2, 1}, board},
      {{"DEduvi", "GraphMode", 0x2103, 0x2101}, mode},  // both change bases
      {{"DEduvi", "GraphMode", 0x2001, 0x2101}, mode},  // no bar origin
      {{"DEduvi", "GraphMode", 0x3101, 0x2101}, mode},  // flat and raised
      {{"DEduvi", "GraphMode", 0x4000 | 0x1102, 0x5102}, mode},  // other bits pass
      {{"DEduvi", "FlashTime", 0, 15}, [] { return static_cast<long>(SysEnv::DEduvi::FlashTime); }},
      {{"DEduvi", "FlashTime", 61, 15}, [] { return static_cast<long>(SysEnv::DEduvi::FlashTime); }},
      {{"DEduvi", "TimeOrVolume", 2, 0}, [] { return static_cast<long>(g_boardLayout.volumeOrTime); }},
      {{"DEduvi", "ColBase", 0x1000000, 0x800000}, [] { return static_cast<long>(g_boardLayout.colBase); }},
      {{"DEduvi", "FullNameFlg", 7, 0}, [] { return static_cast<long>(g_boardLayout.fullName); }},
      {{"ZChart", "FrameSize", 3, 1}, [] { return static_cast<long>(g_realDataFile.m_frameSize); }},
      {{"ZChart", "ZChartRatio", 5, 0}, [] { return static_cast<long>(g_realDataFile.m_ratio); }},
      {{"ZChart", "ZChartRatio", -1, 0}, [] { return static_cast<long>(g_realDataFile.m_ratio); }},
      {{"ZChart", "ZChartColor", 3, 0}, [] { return static_cast<long>(g_realDataFile.m_color); }},
      {{"ZChart", "ZarabaSave", 2, 1}, [] { return static_cast<long>(g_realDataFile.m_zarabaSave); }},
  };
  // A bad value is replaced whole, not repaired bit by bit: 0x3101 has both 0x1000 and 0x2000 set
  // and loads as 0x2101, while 0x5102 has no clash and keeps its extra 0x4000.
  for (const auto& [c, read] : cases) {
    Put(c.section, c.entry, c.stored);
    Load();
    EXPECT_EQ(read(), c.loaded) << c.section << "/" << c.entry << " " << c.stored;
    // A null string removes the entry, as in the Windows profile API, so one case's bad value is
    // gone before the next case loads.
    scratch_.profile.WriteProfileString(c.section, c.entry, nullptr);
  }

  // A face name longer than its field is cut on a character boundary.
  std::string face;
  // Twenty two-byte characters make 40 bytes. The face name field has 32, one of them for the
  // terminator, so 15 characters (30 bytes) fit and a sixteenth would be split.
  for (int i = 0; i < 20; ++i) face += "明";
  scratch_.profile.WriteProfileString("DEduvi", "FontFaceName", face.c_str());
  Load();
  EXPECT_EQ(std::string(g_boardLayout.boardFont.lfFaceName), face.substr(0, 30));
}

}  // namespace
