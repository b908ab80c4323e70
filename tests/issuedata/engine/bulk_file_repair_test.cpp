#include "issuedata/engine/bulk_file_repair.h"

#include <gtest/gtest.h>

#include "platform/win/test_hooks.h"
#include "tests/issuedata/engine/bulk_job_fixture.h"
#include "tests/issuedata/engine/recording_job.h"

namespace {

// Pads or cuts each line to the given number of bytes and adds CR LF, so a line of size 62 takes
// 64 bytes in the file.
std::string SizedLines(std::size_t size, std::initializer_list<std::string> lines) {
  std::string text;
  for (std::string line : lines) {
    line.resize(size, ' ');
    text += line + "\r\n";
  }
  return text;
}

class BulkFileRepairTest : public BulkJobTest {
 protected:
  void SetUp() override {
    BulkJobTest::SetUp();
    AddIssues({{1301, 0, "極洋"}, {6501, 0, "日立製作所"}, {2001, 1, "日本製粉"},
               {4502, 2, "武田薬品工業"}});
  }
};

TEST_F(BulkFileRepairTest, DailyFileGetsItsCodesBackAndMarketAndCodeOrder) {
  const std::string source = SizedLines(62, {
      "20040106",
      "3,2",
      "4502,2,武田薬品工業,   4300,   4350,   4280,   4320,      1234",
      "6501,0,日立製作所  ,    500,    510,    490,    505,       100",
      "2001,1,日本製粉    ,    410,    420,    405,    415,      3000",
      "????,0,極 洋       ,    250,    260,    248,    255,     12000",  // blanks do not count
      "????,2,新規上場    ,    900,    950,    880,    940,       300",
  });
  std::string repaired;
  ASSERT_TRUE(RepairBulkText(source, false, repaired));
  // The counts go from 3,2 to 4,1 because one of the two unknown codes is found. Lines are ordered
  // by market first, so 6501 of market 0 precedes 2001 of market 1, and the line still without a
  // code comes last. The name stays as the file spelled it, blank included.
  EXPECT_EQ(repaired, SizedLines(62, {
      "20040106",
      "4,1",
      "1301,0,極 洋       ,    250,    260,    248,    255,     12000",
      "6501,0,日立製作所  ,    500,    510,    490,    505,       100",
      "2001,1,日本製粉    ,    410,    420,    405,    415,      3000",
      "4502,2,武田薬品工業,   4300,   4350,   4280,   4320,      1234",
      "????,2,新規上場    ,    900,    950,    880,    940,       300",
  }));
  // A file in order with every code is rewritten as it was.
  std::string again;
  ASSERT_TRUE(RepairBulkText(repaired, false, again));
  EXPECT_EQ(again, repaired);
}

TEST_F(BulkFileRepairTest, OldMarginFileGetsLinesOfOneSize) {
  const std::string source =
      SizedLines(49, {"20040109"}) + SizedLines(48, {"1,1",
                                           "????,0,日立製作所  ,      1000,      2000,000000",
                                           "1301,0,極洋        ,       500,       600,000000"});
  std::string repaired;
  ASSERT_TRUE(RepairBulkText(source, true, repaired));
  // The 49-byte date line shrinks to 48 like the rest, and the line that regains code 6501 moves
  // behind 1301.
  EXPECT_EQ(repaired, SizedLines(48, {"20040109", "2,0",
                                 "1301,0,極洋        ,       500,       600,000000",
                                 "6501,0,日立製作所  ,      1000,      2000,000000"}));
}

TEST_F(BulkFileRepairTest, JobRewritesEachFileAndStopsAtADamagedOne) {
  const std::string folder = std::string(Prices()) + "DAYDT/";
  const std::string good = SizedLines(62, {"20040106", "2,0",
      "6501,0,日立製作所  ,    500,    510,    490,    505,       100",
      "1301,0,極洋        ,    250,    260,    248,    255,     12000"});
  // Cuts eight characters and the line end, then puts the line end back, which leaves a last line
  // of 54 bytes instead of 62.
  const std::string damaged = good.substr(0, good.size() - 10) + "\r\n";
  Write(folder + "DS200401.06", good);
  Write(folder + "DS200401.07", damaged);
  RecordingJob job(JOB_REPAIR_DAILY_BULK);
  job.AddFileName("DS200401.06");
  job.AddFileName("DS200401.07");
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(RepairBulkFiles(job), 0);
  // Offset 128 skips the date and count lines of 64 bytes each, so this is the first issue line,
  // which held 6501 before the repair.
  EXPECT_EQ(Read(folder + "DS200401.06").substr(128, 4), "1301");
  EXPECT_EQ(Read(folder + "DS200401.07"), damaged);  // left as it was
  // One box for two files: the good file is repaired without a message, and the queued button
  // answers the one for the damaged file.
  ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
  EXPECT_EQ(testhooks::ShownSoFar()[0].caption, "株価日々データ修正");
  EXPECT_EQ(job.statusLines, (std::vector<std::string>{"DS200401.06", "DS200401.07"}));
}

}  // namespace
