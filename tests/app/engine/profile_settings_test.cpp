/*
 * Runs LoadProfile and SaveProfile against a registry file and an account store kept in a scratch
 * folder. The settings live in globals, so a test plants entries or changes globals, loads or
 * saves, and then looks at the globals, the stored entries or the files themselves. The tests
 * cover the defaults, a full round trip, values at and past their limits, values derived while
 * loading, and a save that can't write. Since the globals outlast a test, each one relies on the
 * fixture or on its own load to set what it reads.
 */
#include "app/engine/program_profile.h"
#include "settings/profile_settings.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

#include "issuedata/engine/issue_table.h"
#include "libs/authstore/authstore.h"
#include "platform/win/registry_store.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "platform/win/text.h"
#include "settings/calc_period.h"
#include "settings/sys_env.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/scratch_folder.h"

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  // Both stores must point to the scratch folder before any load or save, or a test would work on
  // whatever folder was set before.
  void SetUp() override {
    SetRegistryFolder(dir_.path());
    SetAuthStoreFolder(dir_.path().c_str());
    profile_.SetRegistryKey("PELTRAX", kProfileAppName);
    CopyToZeroField(theIssueTable.ProgramFolder, "/opt/tesvane/");
    // These globals may still hold the folders of an earlier test, so they are emptied before each
    // one.
    for (char* f : {theIssueTable.PriceFolder, theIssueTable.MarginFolder, theIssueTable.ConvertFolder}) f[0] = '\0';
  }
  void TearDown() override {
    SetRegistryFolder("");
    SetAuthStoreFolder("");
  }
  void Load() { LoadProfile(profile_, &viewFlags_); }
  // Writes an entry directly, past SaveProfile, so that a test can plant values which the settings
  // themselves would not hold.
  void Put(LPCSTR section, LPCSTR entry, int value) { profile_.WriteProfileInt(section, entry, value); }

  ScratchFolder dir_;
  ApplicationProfile profile_;
  DWORD viewFlags_ = 0;
};

TEST_F(ProfileTest, EmptyRegistryLoadsTheDefaults) {
  Load();
  // 319 is 0x13F, that is bits 0 to 5 and bit 8.
  EXPECT_EQ(theIssueTable.ManagedMarkets, 319u);
  EXPECT_EQ(theIssueTable.MarketFlagSetting, 319u);
  EXPECT_STREQ(theIssueTable.ProgramFolder, "/opt/tesvane/");
  EXPECT_EQ(Cp932Text(theIssueTable.CurrentGroupName), Cp932Text("全銘柄"));
  EXPECT_EQ(Cp932Text(SysEnv::Common::ActiveQueryName), Cp932Text("Sysdt/基本クエリー.sqi"));
  EXPECT_STREQ(g_szJournalFolder, "Dealing/");
  EXPECT_EQ(SysEnv::Common::ActiveDat, 0);
  EXPECT_EQ(viewFlags_, 0x413u);
  EXPECT_EQ(SysEnv::Receive::AutoReceive, 0u);
  // The hour is in the high byte and the minute in the low byte, as plain binary: 0x12 is 18, so
  // this is 18:00.
  EXPECT_EQ(SysEnv::Receive::AutoTime, 0x1200);
  EXPECT_EQ(SysEnv::Receive::AutoQuery, 1u);
  EXPECT_EQ(SysEnv::Receive::AutoSinyoDay, -1);
  EXPECT_EQ(SysEnv::Receive::ReadRDatFlg, 0u);
  EXPECT_EQ(g_szHostSet, "origin");
  EXPECT_EQ(g_bReceptionEnabled, 0u);
  EXPECT_EQ(g_nProgramVersion, 10005u);
  EXPECT_STREQ(SysEnv::Alarm::AlarmWaveUp, "AlarmUp.wav");
  EXPECT_STREQ(SysEnv::Alarm::AlarmWaveDown, "AlarmDown.wav");
  EXPECT_EQ(SysEnv::Alarm::AlarmCtrl, 2);
  EXPECT_EQ(SysEnv::RealSort::RSortRun, 1u);
  EXPECT_EQ(SysEnv::TelopNews::Font.height, -16);
  EXPECT_EQ(Cp932Text(SysEnv::TelopNews::Font.faceName), Cp932Text("ＭＳ Ｐ明朝"));
  EXPECT_EQ(g_calcPeriodWeek.RevWatch, 26);
  EXPECT_EQ(g_calcPeriodMonth.Kabuka1, 12);
}

TEST_F(ProfileTest, ChangedValuesSurviveASaveAndALoad) {
  Load();
  // The new folder goes into a global of its own. PriceFolder, which is in use, takes it over only
  // at the load further down.
  CopyToZeroField(g_szPriceFolderNew, "/data/kabu/");
  theIssueTable.MarketFlagSetting = 0x03;
  theIssueTable.CurrentGroupName = "保有銘柄";
  SysEnv::Receive::AutoSinyoDay = -1;
  // 0x09 and 0x1E are 9 and 30, so half past nine.
  SysEnv::Receive::AutoTime = 0x091E;
  SysEnv::Common::BrandMarkColor = 0x123456;
  CopyToZeroField(SysEnv::HomeTrade::URL, "https://broker.example/");
  SysEnv::MarketConditions::MktViewFlag = 0x8D;
  SysEnv::TelopNews::Font.weight = 700;
  g_calcPeriodDay.Weight = 190;
  g_strServiceId = "member";
  g_strServicePassword = "secret pass";
  SaveProfile(profile_, 0x813);

  // What the save wrote takes effect at the next start only.
  EXPECT_EQ(theIssueTable.ManagedMarkets, 319u);
  // The -1 comes back as an unsigned number with all bits set. The fallback given here is 0, so
  // the value can only come from a stored entry.
  EXPECT_EQ(profile_.GetProfileInt("Receive", "AutoSinyoDay", 0), 0xFFFFFFFFu);
  EXPECT_EQ(profile_.GetProfileInt("Common", "CurrentVersion", 0), 10005u);

  // With both texts emptied, the member name checked after the load must have come from the
  // account store.
  g_strServiceId.clear();
  g_strServicePassword.clear();
  Load();
  EXPECT_STREQ(theIssueTable.PriceFolder, "/data/kabu/");
  // Not set by this test: the load derives it by joining Sysdt/ to the new price folder.
  EXPECT_STREQ(theIssueTable.SystemFolder, "/data/kabu/Sysdt/");
  EXPECT_EQ(theIssueTable.ManagedMarkets, 0x03u);
  EXPECT_EQ(Cp932Text(theIssueTable.CurrentGroupName), Cp932Text("保有銘柄"));
  EXPECT_EQ(SysEnv::Receive::AutoSinyoDay, -1);
  EXPECT_EQ(SysEnv::Receive::AutoTime, 0x091E);
  EXPECT_EQ(SysEnv::Common::BrandMarkColor, 0x123456u);
  EXPECT_STREQ(SysEnv::HomeTrade::URL, "https://broker.example/");
  EXPECT_EQ(SysEnv::MarketConditions::MktViewFlag, 0x8D);
  EXPECT_EQ(SysEnv::TelopNews::Font.weight, 700);
  EXPECT_EQ(g_calcPeriodDay.Weight, 190);
  EXPECT_EQ(viewFlags_, 0x813u);
  EXPECT_EQ(g_strServiceId, "member");
  // The load works this out from the account: here both name and password are present, while an
  // account without a password gives 0.
  EXPECT_EQ(g_bReceptionEnabled, 1u);

  // The account lives in its own store, never in the registry file.
  std::ifstream in(RegistryFilePath(), std::ios::binary);
  const std::string registry((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Without this check, the two searches below would also succeed on a file that could not be
  // read.
  EXPECT_FALSE(registry.empty());
  EXPECT_EQ(registry.find("secret"), std::string::npos);
  EXPECT_EQ(registry.find("member"), std::string::npos);
}

TEST_F(ProfileTest, OutOfRangeValuesTakeTheirDefaults) {
  // 0x13E is the default 0x13F without bit 0. The whole value is then refused, not just completed
  // with the missing bit.
  Put("Common", "MarketFlg", 0x13E);  // market 0 not managed
  Put("Common", "ActiveDat", 3);
  // One more than 0xFFFFFF, the largest colour of three bytes.
  Put("Common", "WndBackColor", 0x1000000);
  Put("Receive", "AutoTime", 0x1860);  // 24:96
  Put("Receive", "AutoReceiveMode", 5);
  Put("Receive", "AutoQuery", 2);
  Put("Market Conditions", "MktUpdateTime", 0);
  Put("RealSort", "RSortInt", 25);
  Put("RealSort", "RSortKind", 6);
  Put("CalcPeriod\\DAY", "CalcPeriodKagi_D", 101);
  // One past the limit, as 190 survives in the round trip above.
  Put("CalcPeriod\\WEEK", "CalcPeriodWeight_W", 191);
  Put("CalcPeriod\\MONTH", "CalcPeriodRSI_M", 0);
  // The only planted value that is in range. It shows that a refused neighbour in the same section
  // doesn't reset the others.
  Put("CalcPeriod\\MONTH", "CalcPeriodRCI1_M", 180);
  Load();
  EXPECT_EQ(theIssueTable.ManagedMarkets, 319u);
  EXPECT_EQ(SysEnv::Common::ActiveDat, 0);
  EXPECT_EQ(SysEnv::Common::WndBackColor, 0xFFFFFFu);
  EXPECT_EQ(SysEnv::Receive::AutoTime, 0x1200);
  EXPECT_EQ(SysEnv::Receive::AutoReceiveMode, 0);
  EXPECT_EQ(SysEnv::Receive::AutoQuery, 1u);
  EXPECT_EQ(SysEnv::MarketConditions::MktUpdateTime, 30);
  EXPECT_EQ(SysEnv::RealSort::RSortInt, 30);
  EXPECT_EQ(SysEnv::RealSort::RSortKind, 2);
  EXPECT_EQ(g_calcPeriodDay.Kagi, 10);
  EXPECT_EQ(g_calcPeriodWeek.Weight, 120);
  EXPECT_EQ(g_calcPeriodMonth.RSI, 12);
  EXPECT_EQ(g_calcPeriodMonth.RCI1, 180);
}

TEST_F(ProfileTest, DerivedValuesAndFixUps) {
  struct Case {
    int height;
    LONG loadedHeight, loadedWidth;
  };
  // Height -40 is too large and is replaced by 30 with a width of 15. Heights -30 and 20 are kept
  // with their sign, and the width stays 0.
  for (const Case& c : {Case{-40, 30, 15}, Case{-30, -30, 0}, Case{20, 20, 0}}) {
    SCOPED_TRACE(c.height);
    Put("Telop News", "FontHeight", c.height);
    Load();
    EXPECT_EQ(SysEnv::TelopNews::Font.height, c.loadedHeight);
    EXPECT_EQ(SysEnv::TelopNews::Font.width, c.loadedWidth);
  }
  Put("Receive", "Hosts", 1);
  // The load drops bit 0x20 and keeps the rest, which leaves 0x413.
  Put("Common", "ChildWndFlg", 0x433);
  _tag_AuthInfo account{};
  CopyToZeroField(account.keyPath, kServiceAccountKey);
  CopyToZeroField(account.firstName, "code1");
  CopyToZeroField(account.secondName, "code2");
  CopyToZeroField(account.firstValue, "member");  // no password
  ASSERT_EQ(PutAuthMemberInfo(&account, sizeof account), 1);
  Load();
  EXPECT_EQ(g_szHostSet, "test");
  EXPECT_EQ(viewFlags_, 0x413u);
  EXPECT_EQ(g_bReceptionEnabled, 0u);
  SaveProfile(profile_, viewFlags_);
  // The host choice is held as a name while the program runs, so the save has to turn "test" back
  // into 1.
  EXPECT_EQ(profile_.GetProfileInt("Receive", "Hosts", 0), 1u);
}

TEST_F(ProfileTest, HostileValuesAreRefusedOrHeld) {
  // A price folder that leaves no room for the folder names joined to it, and margins and font
  // sizes far out of range.
  const std::string longest(247, 'a');
  // Dealing/ has 8 characters, so 247 + 8 = 255 still fits and 248 + 8 = 256 does not. The margin
  // folder gets 8 more characters to meet the same limit directly: 256 on the first pass, 255 on
  // the second.
  for (const auto& [folder, kept] : {std::pair{longest + "b", false}, std::pair{longest, true}}) {
    profile_.WriteProfileString("Common", "KDatPath", folder.c_str());
    profile_.WriteProfileString("Common", "SDatPath", (folder + std::string(8, 'c')).c_str());
    // Emptied on each pass, so that any text found afterwards comes from this load.
    theIssueTable.PriceFolder[0] = theIssueTable.MarginFolder[0] = '\0';
    Load();
    EXPECT_EQ(std::string(theIssueTable.PriceFolder), kept ? folder : "") << folder.size();
    EXPECT_EQ(std::string(theIssueTable.MarginFolder), kept ? folder + std::string(8, 'c') : "");
    if (kept) {
      EXPECT_EQ(std::string(g_szJournalFolder), folder + "Dealing/");
    }
  }
  Put("Common", "PrintMargineTop", -5);
  Put("Common", "PrintMargineLeft", 500);
  // The lowest int has no positive counterpart, so its size can't be had by a plain change of
  // sign. It must still end up as the 30 by 15 font.
  Put("Telop News", "FontHeight", std::numeric_limits<int>::min());
  Put("Telop News", "FontWidth", std::numeric_limits<int>::min());
  Load();
  // Margins are held at the nearest limit instead of going back to a default: -5 becomes 0 and 500
  // becomes 100. The bottom margin was not planted and shows its default.
  EXPECT_EQ(SysEnv::Common::PrintMargineTop, 0u);
  EXPECT_EQ(SysEnv::Common::PrintMargineLeft, 100u);
  EXPECT_EQ(SysEnv::Common::PrintMargineBottom, 15u);
  EXPECT_EQ(SysEnv::TelopNews::Font.height, 30);
  EXPECT_EQ(SysEnv::TelopNews::Font.width, 15);
}

TEST_F(ProfileTest, AFailedSaveIsReportedOnceAndKeepsThePreviousFiles) {
  testhooks::Reset();
  Load();
  g_strServiceId = "member";
  g_strServicePassword = "old";
  // This first save succeeds and gives the files that the failed one is compared with.
  SaveProfile(profile_, 0x413);
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
  const std::string registry = dir_.Get("registry.txt");
  const std::string accounts = dir_.Get("authstore");
  ASSERT_FALSE(registry.empty());
  ASSERT_FALSE(accounts.empty());

  testhooks::Reset();
  // The answer must be queued before the save, because the message box appears inside that call.
  testhooks::QueueButton(IDOK);
  SysEnv::Common::ActiveDat = 2;
  g_strServicePassword = "new";
  {
    // The block limits the lock to the failing save.
    ReadOnlyFolder locked(dir_.path());
    SaveProfile(profile_, 0x413);
  }
  const auto shown = testhooks::ShownSoFar();
  // Two stores fail, yet there is one box, and its text must name both files and the error.
  ASSERT_EQ(shown.size(), 1u);
  const std::string text = shown[0].text;  // the scratch folder's path is ASCII, CP932 alike
  EXPECT_EQ(text.find("設定を保存できませんでした。"), 0u) << Cp932ToUtf8(text);
  EXPECT_NE(text.find(RegistryFilePath()), std::string::npos) << Cp932ToUtf8(text);
  EXPECT_NE(text.find(AuthStoreFilePath()), std::string::npos) << Cp932ToUtf8(text);
  EXPECT_NE(text.find("EACCES"), std::string::npos) << Cp932ToUtf8(text);
  EXPECT_EQ(shown[0].icon, MB_ICONEXCLAMATION);
  // The contents must be the same byte for byte: a save that fails may not leave a shortened or
  // half-written file.
  EXPECT_EQ(dir_.Get("registry.txt"), registry);
  EXPECT_EQ(dir_.Get("authstore"), accounts);
  testhooks::Reset();
}

}  // namespace
