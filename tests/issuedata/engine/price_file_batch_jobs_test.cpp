// The after-close import's price-file jobs run back to back in one batch of price-file writes:
// each leaves the files, dates and messages it leaves alone, also when it is stopped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "issuedata/engine/bar_conversion.h"
#include "issuedata/engine/batch_commit_step.h"
#include "libs/pricebase/price_file_batch.h"
#include "platform/win/test_hooks.h"
#include "tests/issuedata/engine/bulk_job_fixture.h"
#include "tests/issuedata/engine/recording_job.h"

namespace {

constexpr BrandId kIssues[] = {{1301, 0, 0}, {2001, 1, 0}, {4502, 2, 0}};

// Tuesday 6 January 2004, the three issues.
const char* const kBatchBulkLines[] = {
    "20040106                                                      ",
    "3,0                                                           ",
    "1301,0,極洋        ,    250,    260,    248,    255,     12000",
    "2001,1,日本製粉    ,    410,    420,    405,    415,    3000.5",
    "4502,2,武田薬品工業,   4300,   4350,   4280,   4320,  1234.125",
};

// What the jobs left: their results, dates, lines and boxes, and every price file. A job alone
// commits its files under itself, one in a batch leaves that to the job that ends it: the commit's
// status line is left out of the lines.
struct Outcome {
  std::vector<int> results;
  std::vector<DWORD> dates;
  std::vector<std::vector<std::string>> statusLines;
  std::vector<std::string> boxes;
  std::vector<std::string> files;
  bool operator==(const Outcome&) const = default;
};

class PriceFileBatchJobsTest : public BulkJobTest {
 protected:
  void SetUp() override {
    BulkJobTest::SetUp();
    AddIssues({{1301, 0, "極洋"}, {2001, 1, "日本製粉"}, {4502, 2, "武田薬品工業"}});
    std::string text;
    for (const char* line : kBatchBulkLines) text += std::string(line) + "\r\n";
    bulkPath_ = std::string(Prices()) + "DAYDT/DS200401.06";
    Write(bulkPath_, text);
  }

  // The daily bars from Wednesday 24 December 2003 to Monday 5 January 2004.
  void LayDownBars() {
    for (const BrandId& id : kIssues) {
      WriteDailyBars(id, {Day(20031224, 200), Day(20031225, 205), Day(20031226, 210), Day(20031229, 215),
                          Day(20031230, 220), Day(20040105, 240)});
    }
  }

  // The newest month, the day's import and the newest week, as the import runs them; a stop is
  // asked for in job `stopJob` after `stopStep` issues and confirmed.
  Outcome Run(bool inOneBatch, int stopJob, int stopStep) {
    LayDownBars();
    testhooks::Reset();
    if (stopJob >= 0) {
      testhooks::QueueButton(IDYES);  // the stop question
      testhooks::QueueButton(IDOK);   // how far the job came
    }
    Outcome out;
    {
      std::optional<PriceFileBatch> batch;
      if (inOneBatch) batch.emplace();
      const WORD ops[] = {JOB_NEWEST_MONTH, JOB_IMPORT_DAILY_BULK, JOB_NEWEST_WEEK};
      for (int j = 0; j < 3; ++j) {
        RecordingJob job(ops[j]);
        if (j == stopJob) job.cancelAtStep = stopStep;
        if (ops[j] == JOB_IMPORT_DAILY_BULK) job.AddFileName(bulkPath_.c_str());
        const int result = ops[j] == JOB_IMPORT_DAILY_BULK ? ConvertDailyBulkFiles(job)
                                                           : BuildNewestPeriodBar(job, ops[j] == JOB_NEWEST_MONTH);
        out.results.push_back(result);
        out.dates.push_back(job.date1);
        std::vector<std::string> lines = job.statusLines;
        std::erase(lines, std::string(kBatchCommitStatus));
        out.statusLines.push_back(lines);
        if (result == 0) break;
      }
    }
    for (const testhooks::Shown& shown : testhooks::ShownSoFar()) out.boxes.push_back(shown.text);
    for (const BrandId& id : kIssues) out.files.push_back(PriceFileBytes(id));
    testhooks::Reset();
    return out;
  }

  std::string bulkPath_;
};

TEST_F(PriceFileBatchJobsTest, EachJobLeavesWhatItLeavesAloneAlsoWhenStopped) {
  struct Case {
    int stopJob;  // -1: none
    int stopStep;
  };
  for (const Case& c : {Case{-1, 0}, Case{1, 2}, Case{2, 1}}) {
    SCOPED_TRACE(testing::Message() << "stop in job " << c.stopJob << " after " << c.stopStep);
    const Outcome alone = Run(false, c.stopJob, c.stopStep);
    const Outcome batched = Run(true, c.stopJob, c.stopStep);
    EXPECT_EQ(batched, alone);
    EXPECT_EQ(alone.results.back(), c.stopJob < 0 ? 1 : 0);
  }
}

}  // namespace
