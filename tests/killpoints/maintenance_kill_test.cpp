// Dictionary maintenance killed at any point: the issue files it moves and deletes and every
// market's dictionary are each the old or the new file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/issue_table.h"
#include "tests/issuedata/engine/maint_tree_fixture.h"
#include "tests/killpoints/kill_harness.h"

namespace {

// The data tree of folder, as the table names it.
void UseTree(const std::string& folder) {
  for (const char* sub : {"SysDt", "price", "margin"}) std::filesystem::create_directories(folder + sub);
  std::snprintf(theIssueTable.SystemFolder, sizeof theIssueTable.SystemFolder, "%sSysDt/", folder.c_str());
  std::snprintf(theIssueTable.PriceFolder, sizeof theIssueTable.PriceFolder, "%sprice/", folder.c_str());
  std::snprintf(theIssueTable.MarginFolder, sizeof theIssueTable.MarginFolder, "%smargin/", folder.c_str());
  theIssueTable.ManagedMarkets = 0x2F;
  theIssueTable.CurrentGroupName = "全銘柄";
}

void PutTree(const std::string& folder) {
  UseTree(folder);
  const std::string system = theIssueTable.SystemFolder;
  killpoints::PutFile(system + "mcode0.dat", DictFile({{1001, "平均株価", "", 0x08}, {6758, "ソニー", "ｿﾆｰ", 0x08},
                                                      {7203, "トヨタ", "ﾄﾖﾀ", 0x08}}));
  killpoints::PutFile(system + "mcode1.dat", DictFile({{1301, "極洋", "ｷｮｸﾖｳ", 0x09}}));
  for (const char* empty : {"mcode2.dat", "mcode3.dat"}) killpoints::PutFile(system + empty, DictFile({}));
  killpoints::PutFile(system + "mcode5.dat", DictFile({{4751, "サイバー", "ｻｲﾊﾞｰ", 0x0D}}));
  for (WORD code : {6758, 7203}) {
    killpoints::PutFile(PriceFilePath(code, 0), "prices of " + std::to_string(code));
    killpoints::PutFile(MarginFilePath(code, 0), "margins of " + std::to_string(code));
  }
}

// 6758 takes the code 6759 with its files; 7203 is removed with its files.
void Maintain(const std::string& folder) {
  UseTree(folder);
  theIssueTable.LoadDictionary(theIssueTable.SystemFolder);
  CBrandMaint maint(0);
  for (int i = 0; i < theIssueTable.IssueCount; ++i) maint.NewRecordFromIssue(static_cast<SHORT>(i), BRAND_UNCHANGED);
  // Run again after a kill, a change that was saved already is not there to make.
  if (const SHORT renamed = maint.FindRecord(6758, 0); renamed >= 0) {
    maint.records[renamed]->code = 6759;
    maint.records[renamed]->state = BRAND_CHANGED;
    maint.MoveIssueFiles(6758, 0, 6759, 0);
  }
  if (const SHORT removed = maint.FindRecord(7203, 0); removed >= 0) {
    maint.records[removed]->state = BRAND_DELETED;
    maint.DeleteIssueFiles(removed);
  }
  maint.CommitRecords();
  maint.SaveDictionary();
}

TEST(MaintenanceKill, MovesDeletesAndDictionaries) {
  killpoints::ExpectOldOrNewAtEveryKill({PutTree, Maintain});
}

}  // namespace
