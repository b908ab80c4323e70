// The data editors' tests: three coded issues and price and margin folders in a scratch folder.
#pragma once

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/pricebase.h"
#include "platform/win/test_hooks.h"
#include "tests/issuedata/engine/issue_table_fixture.h"
#include "tests/support/price_files.h"
#include "tests/support/scratch_folder.h"

// Fills the global issue table with three named issues and points its price and margin folders
// into a scratch folder. Tests write price days for one issue, run an editor, then read the file
// back to see what was saved. Teardown clears the shared table's folders and coded count.
inline constexpr BrandId kIssue{1301, 0, 0};

class DataEditorTest : public IssueTableTest {
 protected:
  void SetUp() override {
    const struct {
      WORD code;
      BYTE market;
      const char* name;
    } issues[] = {{1301, 0, "極洋"}, {1332, 1, "日水"}, {7203, 0, "トヨタ"}};
    for (const auto& n : issues) {
      Fill({{n.code, n.market, 0}});
      // Fill has just appended the entry, so it is the last one, at IssueCount - 1.
      std::strcpy(IssueEntryTable[theIssueTable.IssueCount - 1]->name, n.name);
    }
    theIssueTable.CodedIssueCount = theIssueTable.IssueCount;
    std::strcpy(theIssueTable.PriceFolder, (folder.path() + "/").c_str());
    mkdir((folder + "margin").c_str(), 0755);
    std::strcpy(theIssueTable.MarginFolder, MarginRoot().c_str());
  }
  void TearDown() override {
    testhooks::Reset();
    theIssueTable.CodedIssueCount = 0;
    // The folder member outlives TearDown, so the paths are emptied before their directory's owner
    // is destroyed.
    theIssueTable.PriceFolder[0] = theIssueTable.MarginFolder[0] = '\0';
    IssueTableTest::TearDown();
  }

  std::string MarginRoot() const { return folder + "margin/"; }

  struct Day {
    LONG date;
    LONG close;
  };
  void WriteDays(std::initializer_list<Day> days) {
    PriceBlock block{};
    // A close of 500 gives open 500, high 510, low 490, volume 100 and factor 1.
    for (const Day& d : days) block.records[block.count++] = PriceRecord{d.date, d.close, d.close + 10, d.close - 10, d.close, 100.0f, 1.0f};
    WriteTestRing(theIssueTable.PriceFolder, kIssue, block);
  }
  PriceBlock DaysOnDisk() const {
    PriceBlock b{};
    PBS_ReadBrandDataSel(theIssueTable.PriceFolder, kIssue, &b, kDailyRingFirst);
    return b;
  }

  ScratchFolder folder;
};
