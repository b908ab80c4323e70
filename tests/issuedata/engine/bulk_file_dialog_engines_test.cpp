// What the bulk-file dialogs, their viewers and the missing-data picker compute, without windows.
#include <gtest/gtest.h>

#include <filesystem>

#include "issuedata/engine/bulk_file_listing.h"
#include "issuedata/engine/bulk_file_view.h"
#include "issuedata/engine/daily_reconversion_flags.h"
#include "issuedata/engine/missing_day_lines.h"
#include "issuedata/engine/running_data_job.h"
#include "tests/support/scratch_folder.h"

namespace {

std::string Line(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' ') + "\r\n"; }

TEST(DailyReconversionFlags, FollowTheCountTheWeeksAndTheMonthsOfTheFiles) {
  struct Case {
    int n;
    LONG first, last, newestBar;
    WORD flags;
  };
  const Case cases[] = {
      {1, 20040105, 20040105, 20040102, 0},                                  // one day after the newest bar
      {1, 20040105, 20040105, 0, 0},                                          // no reference bar: both pass
      {5, 20040105, 20040109, 20040102, 0},                                   // one week, one month
      {6, 20040105, 20040109, 20040102, RECONVERT_WEEKS},                     // six files always
      {2, 20040105, 20040113, 20040102, RECONVERT_WEEKS},                     // two weeks
      {21, 20040105, 20040130, 20031230, RECONVERT_WEEKS | RECONVERT_MONTHS},  // 21 files always
      {2, 20040130, 20040202, 20040129, RECONVERT_WEEKS | RECONVERT_MONTHS},   // across a month end
      {1, 20040105, 20040105, 20040116, RECONVERT_WEEKS},                     // bars newer than the week
      {1, 20040105, 20040105, 20040305, RECONVERT_WEEKS | RECONVERT_MONTHS},   // and than the month
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DailyReconversionFlags(c.n, c.first, c.last, c.newestBar), c.flags)
        << c.n << " " << c.first << "-" << c.last << " newest " << c.newestBar;
  }
}

TEST(BulkFileView, ShowsTheCountedLinesAndFindsCodes) {
  ScratchFolder folder;
  folder.Put("DS200401.05", Line("20040105", 62) + Line("4,0", 62) + Line("7203,0,トヨタ自動車,1,2,3,4,5", 62) +
                                Line("8001,1,伊藤忠", 62) + Line("6758,5,ソニー", 62) + "9999,1\r\n");
  const BulkFileView view = ReadBulkFileView(folder + "DS200401.05", false);
  ASSERT_TRUE(view.opened);
  EXPECT_EQ(view.date, "2004/01/05");
  EXPECT_EQ(view.count, "4");
  ASSERT_EQ(view.lines.size(), 4u);
  EXPECT_EQ(view.lines[0].substr(0, 30), "東１,7203,トヨタ自動車,1,2,3,4");
  EXPECT_EQ(view.lines[2].substr(0, 16), "ＪＱ,6758,ソニー");
  EXPECT_EQ(view.lines[3], "東２,9999,");  // a line under 7 characters has no rest
  EXPECT_EQ(view.codes, (std::vector<WORD>{7203, 8001, 6758, 9999}));
  EXPECT_EQ(view.marketLines[0], 1);
  EXPECT_EQ(view.marketLines[1], 2);
  EXPECT_EQ(view.marketLines[4], 1);

  // The daily search goes on after the line found last and wraps round; the first line too.
  EXPECT_EQ(FindCodeLine(view.codes, 7203, 1, true), 0);
  EXPECT_EQ(FindCodeLine(view.codes, 7203, 1, false), -1);
  EXPECT_EQ(FindCodeLine(view.codes, 6758, 3, true), 2);
  EXPECT_EQ(FindCodeLine(view.codes, 1234, 0, true), -1);
  EXPECT_EQ(FindCodeLine({}, 7203, 0, true), -1);
}

TEST(BulkFileView, ADamagedFileShowsOnlyTheLinesItHas) {
  ScratchFolder folder;
  // A count far above what the file holds and above what a list can hold.
  folder.Put("Ys200401.09", Line("20040109", 48) + Line("60000,70000", 48) + Line("7203,0,トヨタ自動車", 48));
  // A count beyond any number: the two counts add up without overflowing.
  folder.Put("Ys200401.16", Line("20040116", 48) + Line("99999999999999999999,4", 48) + Line("7203,0,トヨタ自動車", 48));
  folder.Put("DS200401.06", "2004");  // no second line at all
  const BulkFileView margin = ReadBulkFileView(folder + "Ys200401.09", true);
  EXPECT_EQ(margin.count, "60000");
  EXPECT_EQ(margin.errors, "70000");
  EXPECT_EQ(margin.lines.size(), 1u);
  EXPECT_EQ(ReadBulkFileView(folder + "Ys200401.16", true).lines.size(), 1u);
  const BulkFileView cut = ReadBulkFileView(folder + "DS200401.06", false);
  EXPECT_TRUE(cut.opened);
  EXPECT_TRUE(cut.lines.empty());
  EXPECT_EQ(cut.date, "");
  EXPECT_FALSE(ReadBulkFileView(folder + "DS200401.07", false).opened);
}

TEST(BulkFileListing, ListsEachOpenedFileWithItsDateAndCounts) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder + "DAYDT/DS200401.09");  // a folder is no file
  EXPECT_EQ(ListBulkFiles(folder.path() + "/", false).matched, 0);
  folder.Put("DAYDT/DS200401.05", Line("20040105", 62) + Line("1234, 5", 62));
  folder.Put("DAYDT/DS200401.06", "");
  folder.Put("DAYDT/notes.txt", "x");
  const BulkFileListing listing = ListBulkFiles(folder.path() + "/", false);
  EXPECT_EQ(listing.matched, 2);
  EXPECT_EQ(listing.lines, (std::vector<std::string>{"DS200401.05  2004/01/05   1234      5",
                                                     "DS200401.06" + std::string(24, ' ')}));
  EXPECT_EQ(BulkFileNameDate("DS200401.05"), 20040105);
  EXPECT_EQ(BulkFileNameDate("DS2004x1.05"), 0);
}

TEST(MissingDayLines, WalkThreeMonthsBackFromYesterday) {
  // Saturday 10 January 2004; the reference issue has the 9th.
  const std::vector<std::string> days = MissingDayLines(20040110, false, {20040109});
  ASSERT_EQ(days.size(), 93u);
  EXPECT_EQ(days[0], "2004/01/09 (金) ○");
  EXPECT_EQ(days[1], "2004/01/08 (木) ×");
  EXPECT_EQ(days[5], "2004/01/04 (日) －");
  EXPECT_EQ(days[6], "2004/01/03 (土) －");
  EXPECT_EQ(days[7], "2004/01/02 (金) －");  // New Year
  EXPECT_EQ(days[9], "2003/12/31 (水) －");
  EXPECT_EQ(days[92], "2003/10/09 (木) ×");
  EXPECT_EQ(MissingDayLineDate(days[92]), 20031009);
  EXPECT_EQ(MissingDayLineDate("祝日"), 0);

  // Weekly margin data: the Fridays from four days back, about 13 of them.
  const std::vector<std::string> fridays = MissingDayLines(20040110, true, {20031226});
  EXPECT_EQ(fridays.front(), "2004/01/02 (金) －");
  EXPECT_EQ(fridays[1], "2003/12/26 (金) ○");
  EXPECT_EQ(fridays.size(), 13u);
}

}  // namespace
