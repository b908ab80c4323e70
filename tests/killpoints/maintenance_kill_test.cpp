// Dictionary maintenance killed at any point: once the next start has settled it, the dictionary,
// the issues' data files, the trend lines and the groups are all as before the run or all as
// after it, never some of each, under their own names, and no temporary of the run is left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/ended_writers.h"
#include "issuedata/engine/issue_group_file.h"
#include "issuedata/engine/issue_group_list.h"
#include "issuedata/engine/issue_table.h"
#include "libs/slantbook/slantbook.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "tests/issuedata/engine/maint_tree_fixture.h"
#include "tests/killpoints/issue_tree.h"
#include "tests/killpoints/kill_harness.h"

namespace {

namespace fs = std::filesystem;

// The data tree of folder, its current group "Watch".
void UseTree(const std::string& folder) {
  UseIssueTree(folder);
  theIssueTable.CurrentGroupName = "Watch";
}

void LoadTreeTable() {
  theIssueTable.LoadDictionary(theIssueTable.SystemFolder);
  ReadGroupFile("Watch", 0);
}

void PutTree(const std::string& folder) {
  UseTree(folder);
  const std::string system = theIssueTable.SystemFolder;
  // Spelled as the shipped dictionaries are: a roll-back keeps a file's name.
  killpoints::PutFile(system + "MCode0.dat", DictFile({{1001, "平均株価", "", 0x08}, {1301, "極洋", "ｷｮｸﾖｳ", 0x08},
                                                      {6758, "ソニー", "ｿﾆｰ", 0x08}, {7203, "トヨタ", "ﾄﾖﾀ", 0x08}}));
  killpoints::PutFile(system + "mcode1.dat", DictFile({{1301, "極洋", "ｷｮｸﾖｳ", 0x09}}));
  for (const char* empty : {"mcode2.dat", "mcode3.dat"}) killpoints::PutFile(system + empty, DictFile({}));
  killpoints::PutFile(system + "MCode5.dat", DictFile({{4751, "サイバー", "ｻｲﾊﾞｰ", 0x0D}}));
  for (WORD code : {1301, 6758, 7203}) {
    killpoints::PutFile(PriceFilePath(code, 0), "prices of " + std::to_string(code));
    killpoints::PutFile(MarginFilePath(code, 0), "margins of " + std::to_string(code));
  }
  killpoints::PutFile(PriceFilePath(1301, 1), "prices of 1301 in 東２");
  TLineFileRec lines{};
  lines.count = 1;
  for (BYTE market : {0, 1}) SB_OpenAndWriteData(system.c_str(), "TLine.dat", TLineKey(1301, market), 0, &lines);
  SB_OpenAndWriteData(system.c_str(), "TLine.dat", TLineKey(7203, 0), 0, &lines);
  // The current group holds every issue of market 0 but the index.
  theIssueTable.LoadDictionary(theIssueTable.SystemFolder);
  for (int i = 0; i < theIssueTable.CurrentGroupCount; ++i) CurrentGroupList[i]->marked = i >= 1 && i <= 3 ? 1 : 0;
  WriteGroupFile("Watch");
}

// As a run: 6758 takes the code 6759 with its files, 7203 is removed with its files and trend
// lines, 1301 of 東２ takes over the 東１ issue's files (replacing the price file there, as the
// question is answered), and the group loses 7203.
void Maintain(const std::string& folder) {
  UseTree(folder);
  LoadTreeTable();
  CBrandMaint maint(0);
  maint.changes.Begin(theIssueTable.SystemFolder);
  for (int i = 0; i < theIssueTable.CurrentGroupCount; ++i) CurrentGroupList[i]->marked = 1;
  maint.changes.WillChange(GroupFilePath(kMaintGroupFileName));
  WriteGroupFile(kMaintGroupFileName);
  for (int i = 0; i < theIssueTable.CurrentGroupCount; ++i) CurrentGroupList[i]->marked = 0;
  for (int i = 0; i < theIssueTable.IssueCount; ++i) maint.NewRecordFromIssue(static_cast<SHORT>(i), BRAND_UNCHANGED);

  const SHORT renamed = maint.FindRecord(6758, 0);
  maint.records[renamed]->code = 6759;
  maint.records[renamed]->state = BRAND_CHANGED;
  maint.MoveIssueFiles(6758, 0, 6759, 0);
  const SHORT removed = maint.FindRecord(7203, 0);
  maint.records[removed]->state = BRAND_DELETED;
  maint.DeleteIssueFiles(removed);
  const SHORT source = maint.FindRecord(1301, 1), target = maint.FindRecord(1301, 0);
  maint.records[target]->state = BRAND_DELETED;
  testhooks::QueueButton(IDYES);  // the 東１ price file is replaced
  maint.MoveIssueFiles(1301, 1, 1301, 0);
  maint.records[source]->flags = 0x08;
  maint.records[source]->state = BRAND_TAKES_OVER;

  testhooks::QueueButton(IDOK);  // the group lost an issue
  maint.Finish();
  maint.SaveDictionary();
}

TEST(MaintenanceKill, TheNextStartFindsTheWholeRunOrNoneOfIt) {
  std::string root = (fs::temp_directory_path() / "tesvane-maint-kill-XXXXXX").string();
  ASSERT_NE(mkdtemp(root.data()), nullptr);
  const std::string old = root + "/old/", work = root + "/work/";
  fs::create_directories(old);
  PutTree(old);
  const killpoints::FileTree before = killpoints::ReadTree(old);

  killpoints::CopyFresh(old, work);
  const long calls = killpoints::RunInChild([&] { Maintain(work); }, 0, 0);
  const killpoints::FileTree after = killpoints::ReadTree(work);
  ASSERT_GT(calls, 0);
  ASSERT_NE(before, after);
  EXPECT_EQ(RecoverMaintenance((work + "SysDt/").c_str()), MaintRecovery::kNone) << "a whole run leaves its log";

  int asOld = 0, asNew = 0, kills = 0;
  killpoints::ForEachKillPoint(calls, 60, [&](const killpoints::KillPoint& point) {
    killpoints::CopyFresh(old, work);
    ASSERT_EQ(killpoints::RunInChild([&] { Maintain(work); }, point.killAt, point.tear), -1);
    const std::string system = work + "SysDt/";
    // The start itself may be killed while it settles the run; the one after it finishes the work.
    killpoints::RunInChild([&] { RecoverMaintenance(system.c_str()); }, 1 + static_cast<long>(point.tear % 8), 0);
    const MaintRecovery recovery = RecoverMaintenance(system.c_str());
    UseTree(work);
    RemoveEndedWritersTemporaries();
    EXPECT_NE(recovery, MaintRecovery::kFailed);
    EXPECT_EQ(killpoints::Temporaries(work), std::vector<std::string>{}) << "the start leaves a dead writer's temporary";
    const killpoints::FileTree settled = killpoints::ReadTree(work);
    EXPECT_TRUE(settled == before || settled == after)
        << "the files are neither all before nor all after the run: " << settled.size() << " files";
    if (settled == before) {
      EXPECT_NE(recovery, MaintRecovery::kCompleted);
    }
    ++kills;
    asOld += settled == before;
    asNew += settled == after;
    EXPECT_EQ(RecoverMaintenance(system.c_str()), MaintRecovery::kNone) << "the log outlives the start";
  });
  killpoints::ReportKills(kills, calls, asOld, asNew);
  fs::remove_all(root);
}

}  // namespace
