/*
 * Checks the translation between the settings globals and the values shown on the settings sheet,
 * in both directions. ReadSysEnvSheetValues spreads bit sets and packed times over single fields,
 * the test edits those fields as a user would, and WriteSysEnvSheetValues packs them again and
 * reports whether the account changed. Many cases edit nothing, to show what a plain OK keeps and
 * what it drops. The globals are shared by all cases, so both tests call SetUp again before each
 * one.
 */
#include "app/engine/sheet/sys_env_values.h"

#include <gtest/gtest.h>

#include <functional>

#include "issuedata/engine/issue_table.h"
#include "platform/win/text.h"
#include "realtime/engine/board_layout.h"
#include "settings/sys_env.h"

namespace {

using namespace SysEnv;

class SysEnvValuesTest : public testing::Test {
 protected:
  // Runs once for the test and again for each case in its table, so it must set every global that
  // a case changes or compares.
  void SetUp() override {
    theIssueTable.MarketFlagSetting = theIssueTable.ManagedMarkets = 319;
    g_boardLayout.displayMode = 0x2101;
    g_boardLayout.cellSize = 1;
    DEduvi::FlashTime = 15;
    MarketConditions::MktViewFlag = 0xF1;
    Alarm::AlarmCtrl = 0x2;
    Receive::AutoTime = 0x1200;
    Receive::AutoSinyoDay = -1;
    Receive::DConvItem = 0x5;
    Receive::ReadRDatFlg = 0;
    RealSort::RSortInt = 30;
    g_strServiceId = "member";
    g_strServicePassword = "secret";
    Receive::code3 = 1;
    g_bReceptionEnabled = 1;
    CopyToZeroField(g_szPriceFolderNew, "/data/KabuDat/");
    CopyToZeroField(Alarm::AlarmWaveUp, "AlarmUp.wav");
  }
};

// The page values the settings show, and what OK with the given change stores.
TEST_F(SysEnvValuesTest, CopyInAndCopyBackTranslateTheBitSetsAndTimes) {
  struct Case {
    const char* what;
    // The four steps run in the order of these fields, with the read between before and shown and
    // the write between edit and stored.
    std::function<void()> before;  // the settings before the sheet
    std::function<void(const SysEnvSheetValues&)> shown;
    std::function<void(SysEnvSheetValues&)> edit;  // what the user changes
    std::function<void()> stored;
  };
  const Case cases[] = {
      {"managed markets 319: ＨＣ cleared, the markets in effect kept", [] {},
       [](const SysEnvSheetValues& v) {
         EXPECT_EQ(v.markets.markets, (std::array<int, 5>{1, 1, 1, 1, 1}));
         EXPECT_EQ(v.markets.marginData, 1);
       },
       [](SysEnvSheetValues&) {},
       [] {
         // Even without an edit the stored setting loses bit 0x10: 0x13F becomes 0x12F. The
         // markets in effect below keep the full set, since the write touches only the setting.
         EXPECT_EQ(theIssueTable.MarketFlagSetting, 0x12Fu);
         EXPECT_EQ(theIssueTable.ManagedMarkets, 0x13Fu);
       }},
      {"only 東証１部 left", [] {}, [](const SysEnvSheetValues&) {},
       [](SysEnvSheetValues& v) { v.markets = {{0, 0, 0, 0, 0}, 0}; },
       [] { EXPECT_EQ(theIssueTable.MarketFlagSetting, 1u); }},
      {"AutoTime 18:00 shown, 7:05 stored", [] {},
       [](const SysEnvSheetValues& v) {
         EXPECT_EQ(v.automatic.hour, 18);
         EXPECT_EQ(v.automatic.minute, 0);
         // A stored day of -1 is shown as index 0, and writing index 0 gives -1 again.
         EXPECT_EQ(v.automatic.dayIndex, 0);
         // Each item is one bit, lowest first: 0x5 is bits 0 and 2. The edit below picks the other
         // two, bits 1 and 3, which gives 0xA.
         EXPECT_EQ(v.automatic.convItems, (std::array<int, 4>{1, 0, 1, 0}));
       },
       [](SysEnvSheetValues& v) {
         v.automatic.hour = 7;
         v.automatic.minute = 5;
         v.automatic.convItems = {0, 1, 0, 1};
       },
       [] {
         // Hour 7 goes into the high byte and minute 5 into the low byte.
         EXPECT_EQ(Receive::AutoTime, 0x0705);
         EXPECT_EQ(Receive::AutoSinyoDay, -1);
         EXPECT_EQ(Receive::DConvItem, 0xA);
       }},
      {"GraphMode 0x2101 unchanged", [] {},
       [](const SysEnvSheetValues& v) {
         EXPECT_EQ(v.board.changeBase, 0);
         EXPECT_EQ(v.board.ratio, 0);
         EXPECT_EQ(v.board.split, 0);
         EXPECT_EQ(v.board.raised, 1);
       },
       [](SysEnvSheetValues&) {}, [] { EXPECT_EQ(g_boardLayout.displayMode, 0x2101u); }},
      {"GraphMode loses bits of no box", [] { g_boardLayout.displayMode = 0x6101; },
       [](const SysEnvSheetValues&) {}, [](SysEnvSheetValues&) {},
       [] { EXPECT_EQ(g_boardLayout.displayMode, 0x2101u); }},
      {"当日比, 比率, 上下分離, flat", [] {}, [](const SysEnvSheetValues&) {},
       [](SysEnvSheetValues& v) {
         // Changing all four boxes replaces every bit that was set: 0x2000, 0x100 and 0x1 go, and
         // 0x1000, 0x200, 0x8 and 0x2 come. A box may therefore have to clear one bit as well as
         // set another.
         v.board.changeBase = 1;
         v.board.ratio = 1;
         v.board.split = 1;
         v.board.raised = 0;
       },
       [] { EXPECT_EQ(g_boardLayout.displayMode, 0x120Au); }},
      {"board size of the font stays", [] { g_boardLayout.cellSize = -1; },
       [](const SysEnvSheetValues& v) { EXPECT_EQ(v.board.boardSize, -1); }, [](SysEnvSheetValues&) {},
       [] { EXPECT_EQ(g_boardLayout.cellSize, -1); }},
      {"MktViewFlag keeps the overview's own bits", [] {},
       [](const SysEnvSheetValues& v) {
         // The pie choice is bit 0. The upper four bits have no field here and must pass through
         // the write, so choosing the other chart turns 0xF1 into 0xF0 and not into 0.
         EXPECT_EQ(v.overview.pie, 1);
         EXPECT_EQ(v.overview.today, 0);
         EXPECT_EQ(v.overview.count, 0);
       },
       [](SysEnvSheetValues&) {}, [] { EXPECT_EQ(MarketConditions::MktViewFlag, 0xF1); }},
      {"棒ｸﾞﾗﾌ chosen", [] {}, [](const SysEnvSheetValues&) {},
       [](SysEnvSheetValues& v) { v.overview.pie = 0; },
       [] { EXPECT_EQ(MarketConditions::MktViewFlag, 0xF0); }},
      {"銘柄数 and 当日比 chosen", [] { MarketConditions::MktViewFlag = 0; }, [](const SysEnvSheetValues&) {},
       [](SysEnvSheetValues& v) {
         // These two are bits 0x4 and 0x8, together 0xC. Starting from 0 shows that the write adds
         // nothing else.
         v.overview.today = 1;
         v.overview.count = 1;
       },
       [] { EXPECT_EQ(MarketConditions::MktViewFlag, 0xC); }},
      {"AlarmCtrl keeps only its three bits", [] { Alarm::AlarmCtrl = 0xFF; },
       [](const SysEnvSheetValues& v) {
         // Each field is 0 or 1, so a sum of 3 means that all are set. Of 0xFF only 0x7 is kept,
         // and clearing the update bit 0x2 leaves 0x5.
         EXPECT_EQ(v.watch.alarmWatch + v.watch.alarmUpdate + v.watch.alarmJump, 3);
       },
       [](SysEnvSheetValues& v) { v.watch.alarmUpdate = 0; }, [] { EXPECT_EQ(Alarm::AlarmCtrl, 0x5); }},
      {"seconds and texts", [] {},
       [](const SysEnvSheetValues& v) {
         EXPECT_EQ(v.board.flashTime, 15);
         EXPECT_EQ(v.watch.sortInterval, 30);
         EXPECT_EQ(v.watch.waveUp, "AlarmUp.wav");
         EXPECT_EQ(v.folders.priceFolder, "/data/KabuDat/");
       },
       [](SysEnvSheetValues& v) {
         v.board.flashTime = 1;
         v.watch.sortInterval = 600;
         v.watch.waveUp = "/snd/up.wav";
         v.folders.priceFolder = "/new/";
       },
       [] {
         EXPECT_EQ(DEduvi::FlashTime, 1);
         EXPECT_EQ(RealSort::RSortInt, 600);
         EXPECT_STREQ(Alarm::AlarmWaveUp, "/snd/up.wav");
         EXPECT_STREQ(g_szPriceFolderNew, "/new/");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes what the case before stored; otherwise its values would show up in this one.
    SetUp();
    c.before();
    SysEnvSheetValues values = ReadSysEnvSheetValues();
    c.shown(values);
    c.edit(values);
    // No case in this table edits the account, so the write must report no change.
    EXPECT_FALSE(WriteSysEnvSheetValues(values));
    c.stored();
  }
}

// Reception follows the account only when the page changed it; an unchanged account leaves the
// flag alone, even one that disagrees with the texts.
TEST_F(SysEnvValuesTest, AChangedAccountDecidesReceptionAnUnchangedOneLeavesItAlone) {
  struct Case {
    const char* id;
    const char* password;
    int login;
    bool changed;
    DWORD enabled;
  };
  // Reception needs both a name and a password. The login choice counts as a change of the account
  // but has no say in the result: with both texts present, switching it to 0 still gives 1.
  const Case cases[] = {
      {"member", "secret", 1, false, 7},  // 7: never recomputed
      {"member", "", 1, true, 0},
      {"Member", "secret", 1, true, 1},  // case counts
      {"member", "secret", 0, true, 1},
      {"", "", 0, true, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // A recomputed flag is 0 or 1, so a 7 that is still there proves that the write left it alone.
    g_bReceptionEnabled = 7;
    SysEnvSheetValues values = ReadSysEnvSheetValues();
    values.account = {c.id, c.password, c.login};
    EXPECT_EQ(WriteSysEnvSheetValues(values), c.changed) << c.id << "/" << c.password << "/" << c.login;
    EXPECT_EQ(g_bReceptionEnabled, c.enabled) << c.id << "/" << c.password << "/" << c.login;
    // The texts and the login choice must match the page in every case, whether or not the flag
    // was recomputed.
    EXPECT_EQ(g_strServiceId, c.id);
    EXPECT_EQ(g_strServicePassword, c.password);
    EXPECT_EQ(Receive::code3, static_cast<DWORD>(c.login));
  }
}

}  // namespace
