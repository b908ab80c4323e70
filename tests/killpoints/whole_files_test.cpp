// The writers of one file each: the old file is what the writer made of one state, the new one
// what it makes of the next.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/engine/bda_data.h"
#include "analysis/engine/bda_query.h"
#include "issuedata/engine/issue_dictionary.h"
#include "issuedata/engine/issue_group_file.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/price_data_editor.h"
#include "journal/engine/deal_book.h"
#include "libs/slantbook/slantbook.h"
#include "platform/win/clock.h"
#include "realtime/engine/alarm_history.h"
#include "realtime/engine/maint_notices.h"
#include "settings/calc_period.h"
#include "tests/fuzz/few_issues.h"
#include "tests/killpoints/kill_harness.h"

namespace {

// Makes the files of state 1 (the old ones) or state 2 (the new ones) in folder.
using StateWriter = void (*)(const std::string& folder, int state);

// The name becomes the last part of the test's name, so it must be unique in the table and hold
// only letters, digits or underscores.
struct WholeFileCase {
  const char* name;
  StateWriter write;
};

// State 1 saves a current of 100 and state 2 one of 200, so the two files differ in content. The
// sys folder is made before the save.
void Snapshot(const std::string& folder, int state) {
  fuzz::UseFewIssues(folder);
  std::filesystem::create_directories(folder + "sys");
  IssueEntryTable[2]->current = 100 * state;
  IssueEntryTable[3]->status = ISSUE_HAS_QUOTE;
  theIssueTable.SaveRealTimeDat();
}

// State 1 marks the first three groups and state 2 the first four. The loop assigns false as well
// as true, so marks left from an earlier call do not leak into the file.
void GroupFile(const std::string& folder, int state) {
  fuzz::UseFewIssues(folder);
  std::filesystem::create_directories(folder + "sys");
  for (int pos = 0; pos < theIssueTable.CurrentGroupCount; ++pos) CurrentGroupList[pos]->marked = pos < 2 + state;
  SaveGroupFile("注目");
}

// The files differ in one issue's name, 名前1 against 名前2. The text is cut to the size of the name
// field if it should not fit.
void Dictionary(const std::string& folder, int state) {
  fuzz::UseFewIssues(folder);
  std::filesystem::create_directories(folder + "sys");
  std::snprintf(IssueEntryTable[2]->name, sizeof IssueEntryTable[2]->name, "名前%d", state);
  WriteDictionaryFile(theIssueTable.SystemFolder, 0, 2, 2);
}

// State 1 writes 7 notices with codes 1000 to 1006, state 2 writes 14 with codes up to 1013, so
// the new file holds more records than the old one.
void MaintNotices(const std::string& folder, int state) {
  std::vector<MaintInfoRecord> notices(static_cast<std::size_t>(state) * 7);
  for (std::size_t i = 0; i < notices.size(); ++i) {
    notices[i].code = static_cast<SHORT>(1000 + i);
    notices[i].kind = 0x01;
  }
  WriteMaintNotices(MaintNoticesPath(folder.c_str()), notices);
}

// Only state 1 creates the file. State 2 writes its record into the file state 1 left in the same
// folder, so the two must run in that order.
void TrendLines(const std::string& folder, int state) {
  if (state == 1) SB_CreateEmptyFile(folder.c_str(), "TLine.dat", 10);
  TLineFileRec rec{};
  rec.count = static_cast<WORD>(state);
  // The key has 1301 in its high word and zero in its low word. Both states use the same key, so
  // they differ in the record's count alone.
  SB_OpenAndWriteData(folder.c_str(), "TLine.dat", 1301u << 16, 0, &rec);
}

// The query keeps pointers to the local period records. They are declared before it and so outlive
// it, which keeps the pointers valid through Save.
void QueryFile(const std::string& folder, int state) {
  CalcPeriodRec globals[3]{};
  CBDAQuery query;
  const CCalcPeriodSet set;
  for (int kind = 0; kind < 3; ++kind) {
    set.SetDefaults(&globals[kind], static_cast<WORD>(kind));
    query.globalPeriods[kind] = &globals[kind];
  }
  query.Reset();
  // The comment and the rank item tell the states apart. They are set after Reset, so that it
  // cannot undo them.
  query.comment = state == 1 ? "古い" : "新しい";
  query.rankItem = static_cast<SHORT>(10 + state);
  query.path = folder + "q.sqi";
  query.modified = 1;
  query.Save();
}

// The price folder is redirected to the test's folder before the data object is made and saved.
// The analysis date is 20261201 for state 1 and 20261202 for state 2.
void AnalysisData(const std::string& folder, int state) {
  fuzz::UseFewIssues(folder);
  CopyToZeroField(theIssueTable.PriceFolder, folder);
  std::filesystem::create_directories(folder + "Sysdt");
  CBDAData data(theIssueTable.CodedIssueCount, 0);
  data.analysisDate = 20261200 + static_cast<DWORD>(state);
  data.SaveAnaData(0);
}

// State 1 writes two trades at 501, state 2 four at 502. The book starts empty in both, so the new
// file comes from the four records and not from what the old file held.
void TradeFile(const std::string& folder, int state) {
  CDealBook book;
  for (int i = 0; i < 2 * state; ++i) {
    TradeRecord r{};
    r.code = static_cast<WORD>(1301 + i);
    r.shares = 100;
    r.buyDate = 20260105;
    r.buyPrice = 500 + state;
    book.StoreRecord(r, -1);
  }
  book.WriteTradeFile((folder + "a.ddt").c_str());
}

// State 1 has one form with id 1, state 2 has two with ids 1 and 2. A slot is allocated before its
// form is dereferenced.
void CommissionMaster(const std::string& folder, int state) {
  std::filesystem::create_directories(folder + "Master");
  CDealBook book;
  for (int slot = 0; slot < state; ++slot) {
    book.AllocForm(slot);
    CommissionForm& form = *book.Form(slot);
    form.id = static_cast<DWORD>(slot + 1);
    std::strcpy(form.name, "標準");
    form.rows[0] = {0, 1000000, 1.0, 0};
  }
  book.formCount = state;
  // The next id stays one above the highest in use: 2 after one form, 3 after two.
  book.nextFormId = static_cast<DWORD>(state + 1);
  book.WriteMaster(folder.c_str());
}

// A price edit: the editor reads the issue's file (made empty the first time), takes one more day
// and saves.
void PriceEdit(const std::string& folder, int state) {
  // The second state builds on the first: state 1 saves the day 20040105, then state 2 loads that
  // file and adds 20040106, so the new file holds both days.
  PriceDataEditor editor(BrandId{1301, 0, 0});
  editor.Load(folder.c_str());
  editor.Insert(PRICE_DAILY, PriceRecord{20040104 + state, 500 + state, 510 + state, 490, 500 + state, 100.0f, 1.0f});
  editor.Save(folder.c_str());
}

// State 1 leaves two lines. State 2 appends the second line once more to the same file, so the new
// file has three, and a kill must not leave part of the added line.
void AlarmHistory(const std::string& folder, int state) {
  if (state == 1) AppendAlarmHistory(folder + kAlarmHistoryName, "東１, 1301, 極洋        , 09:01,    250,    251, 上昇");
  AppendAlarmHistory(folder + kAlarmHistoryName, "東１, 7203, トヨタ      , 09:02,   5000,   4990, 下降");
}

// One row makes one test; a writer that is not listed here is not killed at all.
const WholeFileCase kCases[] = {
    {"Snapshot", Snapshot},
    {"GroupFile", GroupFile},
    {"Dictionary", Dictionary},
    {"MaintNotices", MaintNotices},
    {"TrendLines", TrendLines},
    {"QueryFile", QueryFile},
    {"AnalysisData", AnalysisData},
    {"TradeFile", TradeFile},
    {"CommissionMaster", CommissionMaster},
    {"PriceEdit", PriceEdit},
    {"AlarmHistory", AlarmHistory},
};

class WholeFileKill : public testing::TestWithParam<WholeFileCase> {
 protected:
  // Files stamped with the time of writing carry the same time in every run.
  VirtualClock clock_;
};

// The clock is set before either state is written, so a stamp cannot differ between runs that are
// compared. The writer is a plain function pointer copied into both lambdas, so they do not depend
// on the parameter object.
TEST_P(WholeFileKill, LeavesTheOldOrTheNewFile) {
  clock_.SetLocal(2026, 12, 15, 15, 7);
  const StateWriter write = GetParam().write;
  killpoints::ExpectOldOrNewAtEveryKill({[write](const std::string& folder) { write(folder, 1); },
                                         [write](const std::string& folder) { write(folder, 2); }});
}

// The generator uses the case name in place of an index, which gives for example
// Writers/WholeFileKill.LeavesTheOldOrTheNewFile/TradeFile.
INSTANTIATE_TEST_SUITE_P(Writers, WholeFileKill, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<WholeFileCase>& info) { return info.param.name; });

}  // namespace

namespace {

// However few points a writer's test asks for, it is killed at no fewer than the least.
TEST(KillHarness, KillsEveryWriterAtTheLeastNumberOfPointsWithinItsCalls) {
  // Three points are asked for in a run of seven calls, so the number visited has to come from the
  // lower bound and not from the request.
  std::vector<long> killedAt;
  killpoints::ForEachKillPoint(7, 3, [&](const killpoints::KillPoint& point) { killedAt.push_back(point.killAt); });
  ASSERT_EQ(killedAt.size(), static_cast<std::size_t>(killpoints::kLeastKillPoints));
  // Calls are counted from 1, so both 1 and 7 are valid points. A point of 0 or 8 would not fall
  // on a call of the writer.
  for (const long call : killedAt) EXPECT_TRUE(call >= 1 && call <= 7) << call;
}

}  // namespace
