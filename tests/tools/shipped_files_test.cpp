/*
 * Checks that the files made for shipping and for the demo can be read by the code that uses them:
 * dictionaries, issue lists, queries, price rings, margin weeks, journal, settings and service
 * data. Each test writes into its scratch folder through the tools' functions, then reads the
 * result back through the engine or library concerned, so writer and reader must agree on the
 * layout. The issue table and the account and registry folders are process-wide: tests set them
 * before the calls that use them and reset them afterwards, or leave the table to the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "analysis/engine/bda_query.h"
#include "issuedata/engine/issue_code_list_file.h"
#include "issuedata/engine/issue_table.h"
#include "journal/engine/deal_book.h"
#include "libs/authstore/authstore.h"
#include "libs/linkvault/linkvault.h"
#include "libs/marginfile/marginfile.h"
#include "libs/pricebase/pricebase.h"
#include "libs/quotepull/quotepull.h"
#include "platform/win/profile.h"
#include "platform/win/registry_store.h"
#include "platform/win/text.h"
#include "settings/profile_settings.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/scratch_profile.h"
#include "tools/shipped-files/demo_folder.h"
#include "tools/shipped-files/demo_history.h"
#include "tools/shipped-files/demo_issues.h"
#include "tools/shipped-files/demo_runs.h"
#include "tools/shipped-files/shipped_issues.h"
#include "tools/shipped-files/shipped_system_files.h"

namespace {

// Each test has its own scratch_, so files and settings written by one are not found by the next;
// the issue table is a global and has to be emptied separately.
class ShippedFiles : public testing::Test {
 protected:
  // Frees every slot up to kMaxIssues, not just those counted in IssueCount, and zeroes the three
  // counts with them, so the next LoadDictionary meets an empty table even when a test stopped at
  // a failed assertion.
  void TearDown() override {
    for (int i = 0; i < kMaxIssues; ++i) FreeIssueSlot(static_cast<SHORT>(i));
    theIssueTable.IssueCount = theIssueTable.CodedIssueCount = theIssueTable.CurrentGroupCount = 0;
  }
  // Ends in a slash, so that a relative name can be appended directly, as in Folder() + "bin/".
  std::string Folder() const { return scratch_.folder.path() + "/"; }
  ScratchProfile scratch_;
};

TEST_F(ShippedFiles, SystemFilesAreReadBackByTheirOwners) {
  ASSERT_TRUE(WriteShippedSystemFiles(Folder() + "bin/"));
  const std::string bin = Folder() + "bin/";

  theIssueTable.ManagedMarkets = 319;
  EXPECT_EQ(theIssueTable.LoadDictionary(bin.c_str()), 0u);
  // Asserted, because the loop dereferences one table entry for each shipped issue. Entry i is
  // compared with shipped issue i, so loading must also keep the order of the list.
  ASSERT_EQ(theIssueTable.IssueCount, static_cast<SHORT>(ShippedIssues().size()));
  for (std::size_t i = 0; i < ShippedIssues().size(); ++i) {
    const ShippedIssue& shipped = ShippedIssues()[i];
    const IssueEntry& loaded = *IssueEntryTable[i];
    EXPECT_EQ(loaded.code, shipped.code);
    EXPECT_EQ(loaded.Market(), shipped.market);
    EXPECT_EQ(Cp932Text(loaded.name), Cp932Text(shipped.name));
    EXPECT_EQ(Cp932Text(loaded.reading), Cp932Text(shipped.reading));
  }
  EXPECT_FALSE(scratch_.folder.Has("bin/MCode4.dat"));

  std::vector<IssueCodeListEntry> converted, margin;
  EXPECT_EQ(ReadIssueCodeList(bin, kConverterListFile, converted), 1u);
  EXPECT_EQ(ReadIssueCodeList(bin, kMarginListFile, margin), 1u);
  EXPECT_EQ(converted.size(), ShippedIssues().size());
  EXPECT_EQ(margin.size(), ShippedIssues().size() - 2);  // not the two pseudo-issues

  ASSERT_EQ(LKQ_SetDBFilePath(bin.c_str()), 1u);
  char url[256];
  ASSERT_EQ(LKQ_GetUrlText(ShippedIssues()[2].code, url, sizeof url), 1u);
  EXPECT_EQ(std::string(url), "https://www.example.jp/ir/" + std::to_string(ShippedIssues()[2].code) + "/");

  CBDAQuery query;
  for (const char* name : kShippedQueryNames) {
    ASSERT_EQ(query.Load((bin + name + ".sqi").c_str()), 0) << Cp932ToUtf8(name);
  }
  double upper = 0, lower = 0;
  // The loop reuses one query object, so it now holds the file loaded last. These bounds therefore
  // belong to the last name in kShippedQueryNames; a name added after it would make this check
  // read another query.
  EXPECT_EQ(query.search[0].GetBounds(14, &upper, &lower), 1u);  // the rebound query: RSI 0 to 30
  EXPECT_EQ(upper, 30.0);
  EXPECT_EQ(lower, 0.0);
  // Loading the first query into the same object must leave items 1 to 26 switched off, which also
  // shows that nothing enabled by the query loaded before it stays behind.
  ASSERT_EQ(query.Load((bin + kShippedQueryNames[0] + ".sqi").c_str()), 0);
  for (int item = 1; item <= 26; ++item) EXPECT_EQ(query.search[0].enable[item], 0) << item;
}

// A demo at the real market's size: the shipped issues and made-up ones with codes of their own on
// every market, which the program's issue table takes from the demo's dictionaries.
TEST_F(ShippedFiles, ADemoAtTheMarketsSizeHasIssuesOfItsOwnOnEveryMarket) {
  const DemoIssueList list(4000);
  const std::span<const ShippedIssue> issues = list.Issues();
  ASSERT_EQ(issues.size(), 4000u);
  // A made-up issue must not reuse a shipped code on any market: the count goes by code alone and
  // has to be exactly 1.
  for (const ShippedIssue& shipped : ShippedIssues()) {
    EXPECT_EQ(std::count_if(issues.begin(), issues.end(), [&](const ShippedIssue& i) { return i.code == shipped.code; }), 1)
        << shipped.code;
  }
  int perMarket[6] = {};
  for (std::size_t i = 0; i < issues.size(); ++i) {
    ++perMarket[issues[i].market];
    // Lengths are in bytes, and a full-width CP932 character takes two, so 12 bytes hold six such
    // characters.
    EXPECT_LE(std::strlen(issues[i].name), 12u);
    EXPECT_LE(std::strlen(issues[i].reading), 15u);
    // The list must rise strictly by market, then by code. A repeated code within one market fails
    // here, while the same code on two markets would pass this check.
    if (i > 0) {
      EXPECT_TRUE(issues[i - 1].market < issues[i].market ||
                  (issues[i - 1].market == issues[i].market && issues[i - 1].code < issues[i].code))
          << issues[i].code;
    }
  }
  // Market 4 is left out of the check, in keeping with the shipped files, which have no
  // MCode4.dat.
  for (int market : {0, 1, 2, 3, 5}) EXPECT_GT(perMarket[market], 100) << market;
  // Names differ in the first two characters, all that a board cell shows of most of them.
  std::set<std::string> heads;
  // Four bytes are two full-width characters.
  for (const ShippedIssue& issue : issues) heads.insert(std::string(issue.name, 4));
  EXPECT_GT(heads.size(), 500u);
  EXPECT_EQ(Cp932Text(DemoIssueList(4000).Issues()[3000].name), Cp932Text(issues[3000].name));  // the same every time
  // Asking for fewer issues than are shipped does not cut the shipped ones: a request for 3 still
  // gives them all.
  EXPECT_EQ(DemoIssueList(3).Issues().size(), ShippedIssues().size());
  EXPECT_GE(DemoIssueList(kMaxDemoIssues).Issues().size(), kMaxDemoIssues);

  // A smaller one written and loaded as the program loads it (every file of 4,000 takes long here).
  const DemoIssueList written(300);
  const std::string bin = Folder() + "bin/";
  ASSERT_TRUE(WriteShippedSystemFiles(bin, written.Issues()));
  theIssueTable.ManagedMarkets = 319;
  EXPECT_EQ(theIssueTable.LoadDictionary(bin.c_str()), 0u);
  ASSERT_EQ(theIssueTable.IssueCount, 300);
  // Every seventh issue is compared, from 0 to 294, 43 in all; the step keeps the test short while
  // still reaching across the markets' order.
  for (std::size_t i = 0; i < written.Issues().size(); i += 7) {
    const ShippedIssue& issue = written.Issues()[i];
    EXPECT_EQ(IssueEntryTable[i]->code, issue.code);
    EXPECT_EQ(IssueEntryTable[i]->Market(), issue.market);
    EXPECT_EQ(Cp932Text(IssueEntryTable[i]->name), Cp932Text(issue.name));
    EXPECT_EQ(Cp932Text(IssueEntryTable[i]->reading), Cp932Text(issue.reading));
  }
}

TEST_F(ShippedFiles, DemoHistoryFillsEveryRingAndTheMarginWeeks) {
  const std::string price = Folder() + "price/", margin = Folder() + "margin/";
  std::filesystem::create_directories(price);
  std::filesystem::create_directories(margin);
  // The date given is the last day of the history, and all the dates expected below are counted
  // back from it.
  ASSERT_EQ(WriteDemoHistory(price, margin, 20261211), 0);  // a Friday
  for (const ShippedIssue& issue : ShippedIssues()) {
    SCOPED_TRACE(issue.code);
    const BrandId id{issue.code, issue.market, 0};
    PriceBlock block;
    // The newest two dates of each ring; a month is dated by its end.
    const struct {
      // The value of first picks the ring to read; previous and newest are the dates expected in
      // its last two records. With the history ending on 11 December, the weekly ring steps back
      // to Friday the 4th, and the current month is already dated the 31st.
      int first;
      LONG previous, newest;
    } rings[] = {{kDailyRingFirst, 20261210, 20261211},
                 {kWeeklyRingFirst, 20261204, 20261211},
                 {kMonthlyRingFirst, 20261130, 20261231}};
    for (const auto [first, previous, newest] : rings) {
      ASSERT_EQ(PBS_ReadBrandDataSel(price.c_str(), id, &block, first), 0);
      // A full ring has 190 records, oldest first, so index 189 is the newest. The monthly ring
      // needs the longest history: 189 months before December 2026 is March 2011.
      EXPECT_EQ(block.count, 190);
      EXPECT_EQ(PBS_CheckDataUnusual(&block), 0);
      for (int i = 0; i < block.count; ++i) {
        const PriceRecord& r = block.records[i];
        EXPECT_TRUE(r.low <= r.open && r.open <= r.high && r.low <= r.close && r.close <= r.high && r.low > 0);
      }
      EXPECT_EQ(block.records[188].date, previous);
      EXPECT_EQ(block.records[189].date, newest);
    }
    MarginFileBuffer buffer;
    const SHORT read = MGQ_OpenAndReadData(margin.c_str(), id, &buffer);
    // The average and TOPIX have prices but no margin balances, so the right answer for them is
    // the no-file error, and the loop moves on before touching the buffer.
    if (issue.code == ISSUE_CODE_AVERAGE || issue.code == ISSUE_CODE_TOPIX) {
      EXPECT_EQ(read, MGQ_ERR_NO_FILE);
      continue;
    }
    ASSERT_EQ(read, 0);
    EXPECT_EQ(buffer.count, 190);
    EXPECT_EQ(buffer.records[189].date, 20261211);
    EXPECT_EQ(buffer.records[0].date, 20230428);  // 189 weeks before
  }
}

TEST_F(ShippedFiles, DemoFolderStartsWithoutTheFirstRunDialog) {
  // The account store is set before the demo is made, so that what the making stores there lands
  // in the scratch folder.
  SetAuthStoreFolder(scratch_.folder.path().c_str());
  ASSERT_TRUE(MakeDemoFolder(Folder(), "/opt/tesvane/bin/"));
  SetAuthStoreFolder("");
  ApplicationProfile& profile = scratch_.profile;
  // The default passed is 1 and the expected value 0, so a flag that was never written fails the
  // check.
  EXPECT_EQ(profile.GetProfileInt("Common", "InitializeFlag", 1), 0u);
  EXPECT_EQ(profile.GetProfileString("Common", "KDatPath"), Folder() + "data/price/");
  EXPECT_EQ(profile.GetProfileString("Common", "SDatPath"), Folder() + "data/margin/");
  EXPECT_EQ(profile.GetProfileString("Common", "ConvDatPath"), Folder() + "data/price/Cnvdt/");
  EXPECT_EQ(profile.GetProfileString("Alarm", "AlarmWaveUp"), "/opt/tesvane/bin/AlarmUp.wav");
  EXPECT_TRUE(scratch_.folder.Has("data/price/SysDt/MCode0.dat"));
  EXPECT_TRUE(scratch_.folder.Has("data/margin/Yd10"));
  PriceBlock block;
  EXPECT_EQ(PBS_ReadBrandDataSel((Folder() + "data/price/").c_str(), {1001, 0, 0}, &block, kDailyRingFirst), 0);
  EXPECT_EQ(block.count, 190);
}

// The demo's journal is the one the start opens: four trades of companies written through the
// engine.
TEST_F(ShippedFiles, TheDemoJournalHoldsItsTrades) {
  SetAuthStoreFolder(scratch_.folder.path().c_str());
  ASSERT_TRUE(MakeDemoFolder(Folder(), "/opt/tesvane/bin/"));
  SetAuthStoreFolder("");
  const std::string active = scratch_.profile.GetProfileString("Dealing\\Common", "ActiveDealDat");
  EXPECT_EQ(active, Folder() + "data/price/Dealing/Data/デモ.ddt");
  CDealBook book;
  ASSERT_EQ(book.ReadTradeFile(active.c_str()), 0);
  // Asserted before the loop, which dereferences Record(i) for four records.
  ASSERT_EQ(book.RecordCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_GE(book.Record(i)->code, 1300) << i;
    EXPECT_GT(book.Record(i)->payment, 0) << i;
  }
}

// Made once, then kept: later runs keep the user's files and settings and choose only the view,
// the asset-management view with --journal and never without it; a fresh run makes it anew. The
// making tells how far each long step has come, issue by issue.
TEST_F(ShippedFiles, TheDemoIsMadeOnceAndKeptUntilARunStartsItAfresh) {
  // The registry and account stores get a folder of their own here, and the profile is built only
  // after they are set, so this test works on a separate profile and not on scratch_.profile.
  const std::string config = Folder() + "config";
  std::filesystem::create_directories(config);
  SetRegistryFolder(config);
  SetAuthStoreFolder(config.c_str());
  ApplicationProfile profile;
  profile.SetRegistryKey("PELTRAX", kProfileAppName);
  const std::string bin = "/opt/tesvane/bin/";
  // The scratch folder is asked for the journal by its UTF-8 name, while ReadTradeFile at the end
  // of the test gets the name unconverted.
  const std::string journal = Cp932ToUtf8("data/price/Dealing/Data/デモ.ddt");
  // The mask keeps only the view bits: 0x233 & 0x1F00 is 0x200. A missing value falls back to
  // 0x433, which reads as 0x400, the board.
  const auto view = [&profile] { return profile.GetProfileInt("Common", "ChildWndFlg", 0x433) & 0x1F00; };
  const auto enter = [&profile] { return profile.GetProfileInt("Common", "SelectInfoEnter", 1); };

  std::vector<std::string> told;  // each step's start and end
  std::size_t last = 0;
  bool stepByStep = true;
  const DemoProgress record = [&](const char* step, std::size_t done, std::size_t total) {
    // A step must start at 0 and then rise by exactly one, never past its total. The outcome is
    // gathered in one flag and only the ends are kept in told, so the expected list stays at four
    // lines however many issues there are.
    stepByStep = stepByStep && (done == 0 || done == last + 1) && done <= total;
    last = done;
    if (done == 0 || done == total) told.push_back(step + (" " + std::to_string(done)) + "/" + std::to_string(total));
  };
  ASSERT_TRUE(PrepareDemo(Folder(), bin, {.journalView = true, .progress = record}));
  EXPECT_EQ(view(), 0x1000u);
  const std::string all = std::to_string(ShippedIssues().size());
  const std::vector<std::string> steps{"writing the history 0/" + all, "writing the history " + all + "/" + all,
                                       "writing the service's past data 0/" + all,
                                       "writing the service's past data " + all + "/" + all};
  EXPECT_EQ(told, steps);
  EXPECT_TRUE(stepByStep);
  const UINT madeEnter = enter();
  // What the user did in it: the journal saved, a setting changed.
  scratch_.folder.Put(journal, "the user's trades");
  // Adding 3 to the value the making left guarantees a different one, so a run that rewrote the
  // setting would show.
  ASSERT_TRUE(profile.WriteProfileInt("Common", "SelectInfoEnter", static_cast<int>(madeEnter) + 3));

  struct Run {
    DemoRun run;
    DWORD savedViews;  // what the last run left, 0 to leave it
    UINT view;
  };
  // The runs build on each other: each starts from the view the one before it left, unless
  // savedViews replaces it. A plain run turns the journal view 0x1000 back into 0x400 but keeps a
  // 0x200 chosen by the user.
  const Run runs[] = {
      {{}, 0, 0x400},                    // the plain run after --journal: the board
      {{}, 0x233, 0x200},                // the view the user left it on
      {{.journalView = true}, 0, 0x1000},
  };
  for (const Run& r : runs) {
    if (r.savedViews != 0) {
      ASSERT_TRUE(profile.WriteProfileInt("Common", "ChildWndFlg", static_cast<int>(r.savedViews)));
    }
    // The table is const, so the callback is attached to a copy.
    DemoRun run = r.run;
    run.progress = record;
    ASSERT_TRUE(PrepareDemo(Folder(), bin, run));
    EXPECT_EQ(view(), r.view) << r.savedViews;
    EXPECT_EQ(told, steps);  // nothing made
    EXPECT_EQ(scratch_.folder.Get(journal), "the user's trades");
    EXPECT_EQ(enter(), madeEnter + 3);
  }

  // No callback is passed this time, so the making has to work without one. The view comes back as
  // 0x400 although the last run left 0x1000, and the user's text gives way to a readable journal.
  ASSERT_TRUE(PrepareDemo(Folder(), bin, {.afresh = true}));
  EXPECT_EQ(view(), 0x400u);
  EXPECT_EQ(enter(), madeEnter);
  CDealBook book;
  ASSERT_EQ(book.ReadTradeFile((Folder() + "data/price/Dealing/Data/デモ.ddt").c_str()), 0);
  EXPECT_EQ(book.RecordCount(), 4);
  EXPECT_TRUE(scratch_.folder.Has("service"));
  SetAuthStoreFolder("");
  SetRegistryFolder(scratch_.folder.path());
}

// The demo's program logs in with the account it finds in the service-account store, through the
// service client pointed at the demo's service folder, which also holds the issues' past data.
TEST_F(ShippedFiles, TheDemoServiceKnowsTheDemoAccountAndTheIssuesPast) {
  // The store stays on the scratch folder until both accounts have been looked up, since
  // GetAuthMemberInfo reads from it.
  SetAuthStoreFolder(scratch_.folder.path().c_str());
  ASSERT_TRUE(MakeDemoFolder(Folder(), "/opt/tesvane/bin/"));
  EXPECT_EQ(scratch_.profile.GetProfileInt("Receive", "code3", 0), 1u);
  EXPECT_EQ(QuotepullServiceFolder(), Folder() + "service");
  for (const auto& names : {std::pair{"code1", "code2"}, std::pair{"code4", "code5"}}) {
    // The record works both ways: the key path and the two value names go in, and the stored user
    // and password come back in firstValue and secondValue.
    _tag_AuthInfo record{};
    std::strcpy(record.keyPath, "Software\\PELTRAX\\「Tesvane」Brenlowバージョン\\Receive");
    std::strcpy(record.firstName, names.first);
    std::strcpy(record.secondName, names.second);
    ASSERT_EQ(GetAuthMemberInfo(&record, sizeof record), 1);
    LoginRecord login{};
    std::strcpy(login.userId, record.firstValue);
    std::strcpy(login.password, record.secondValue);
    // Starts at -1, so the 0 expected afterwards must have been written by the call.
    std::int32_t code = -1;
    EXPECT_EQ(AuthToRealTimeServer(&login, 0, &code), 0) << names.first;
    EXPECT_EQ(code, 0);
  }
  SetAuthStoreFolder("");

  PastDataRequest past{};
  past.kind = 7;
  past.code = 1379;
  past.exchangeFlags = 1;
  std::strcpy(past.folder, (Folder() + "TempDt").c_str());
  std::strcpy(past.account, "demo");
  std::strcpy(past.accountPassword, "demo-pass");
  std::int32_t code = -1;
  ASSERT_EQ(GetPastStockData(&past, &code), 0);
  PriceBlock days;
  ASSERT_EQ(PBS_ReadBrandDataSel((Folder() + "data/price/").c_str(), {1379, 0, 0}, &days, kDailyRingFirst), 0);
  // The ring keeps its newest day last, whereas the service's day file puts it on the first line.
  const PriceRecord& newest = days.records[days.count - 1];
  const std::string dayFile = scratch_.folder.Get("TempDt/day/1379_1.txt");
  // The first line is cut at its carriage return and compared field by field with the ring. Its
  // volume is the ring's times 1000, rounded because the ring's value is a floating-point number:
  // 12.5 would be written as 12500.
  EXPECT_EQ(dayFile.substr(0, dayFile.find('\r')),
            std::to_string(newest.date) + ",0,1,1," + std::to_string(newest.open) + "," + std::to_string(newest.high) +
                "," + std::to_string(newest.low) + "," + std::to_string(newest.close) + "," +
                std::to_string(static_cast<long>(std::lround(newest.volume * 1000))));
  EXPECT_TRUE(scratch_.folder.Has("TempDt/credit/1379_1.txt"));
  past.kind = 1;
  // The same request is used again with another kind. The daily file covers one date for all
  // issues, so its line feeds must number as many as the issues.
  ASSERT_EQ(GetPastDailyData(&past, newest.date, &code), 0);
  const std::string daily = scratch_.folder.Get("TempDt/daily/" + std::to_string(newest.date) + ".txt");
  EXPECT_EQ(static_cast<std::size_t>(std::count(daily.begin(), daily.end(), '\n')), ShippedIssues().size());
}

}  // namespace
