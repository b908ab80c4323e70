/*
 * Drives the job base class through RecordingJob and checks how the live job registers itself, the
 * limits on file names and folder text, the status line, the stop question and the handling of
 * price file error codes. Issues 0 and 1 from SetUp supply the codes and names that the texts
 * show. Message boxes take their answers from buttons queued in testhooks, so a button is queued
 * before the call that asks, and the shown boxes are read back afterwards.
 */
#include "issuedata/engine/running_data_job.h"

#include <gtest/gtest.h>

#include "platform/win/test_hooks.h"
#include "tests/issuedata/engine/bulk_job_fixture.h"
#include "tests/issuedata/engine/recording_job.h"

namespace {

class RunningDataJobTest : public BulkJobTest {
 protected:
  void SetUp() override {
    BulkJobTest::SetUp();
    AddIssues({{7203, 0, "トヨタ自動車"}, {ISSUE_NO_CODE, 5, "新規上場"}});
  }
};

TEST_F(RunningDataJobTest, RegistersItselfWhileItLives) {
  {
    // The inner block destroys the job before the pointer is read again, so the test sees both the
    // registration and its removal.
    RecordingJob job(JOB_REBUILD_WEEKS, "週足");
    EXPECT_EQ(g_pRunningDataJob, &job);
    EXPECT_STREQ(job.Title(), "週足");
  }
  EXPECT_EQ(g_pRunningDataJob, nullptr);
  EXPECT_STREQ(RunningDataJob::GetJobName(JOB_CONVERT_MARGIN_WEEKLY), "信用残週データ→信用残データ変換");
  EXPECT_STREQ(RunningDataJob::GetJobName(5), " ");
}

TEST_F(RunningDataJobTest, HoldsAtMostAThousandFileNames) {
  RecordingJob job(JOB_CONVERT_DAILY_BULK);
  for (int i = 0; i < kDataJobMaxFiles; ++i) ASSERT_EQ(job.AddFileName("DS200401.06"), 1);
  EXPECT_EQ(job.AddFileName("DS200401.07"), 0);
  EXPECT_EQ(job.FileCount(), kDataJobMaxFiles);
  // Both texts have 300 characters; the folder keeps the first 255 of them.
  job.AddFileName(std::string(300, 'x').c_str());
  job.SetFolder(std::string(300, 'y').c_str());
  EXPECT_EQ(std::string(job.Folder()).size(), 255u);
}

TEST_F(RunningDataJobTest, StatusLineNamesTheIssue) {
  RecordingJob job(JOB_REBUILD_WEEKS);
  job.ShowIssueStatus(0);
  job.ShowIssueStatus(1);
  job.ShowIssueStatus(-1);
  job.ShowIssueStatus(9000);  // outside the table
  EXPECT_EQ(job.statusLines,
            (std::vector<std::string>{"東１  7203  トヨタ自動車", "ＪＱ  ????  新規上場", "", ""}));
  EXPECT_EQ(job.steps, 4);
}

TEST_F(RunningDataJobTest, StopQuestionGoesOnUnlessConfirmed) {
  RecordingJob job(JOB_REBUILD_WEEKS);
  EXPECT_EQ(job.ConfirmCancel("週足変換", "変換", 0), 1);  // no stop asked for: no question
  job.RequestCancel();
  testhooks::QueueButton(IDNO);
  EXPECT_EQ(job.ConfirmCancel("週足変換", "変換", 0), 1);
  EXPECT_FALSE(job.CancelRequested());  // the request was taken
  job.RequestCancel();
  testhooks::QueueButton(IDYES);
  EXPECT_EQ(job.ConfirmCancel("週足変換", "変換", -1), 0);
  // Three calls but two boxes, because the first call returned 1 without asking.
  EXPECT_EQ(testhooks::ShownSoFar().size(), 2u);  // no issue to name
}

TEST_F(RunningDataJobTest, PriceFileCodesAreJudgedInOnePlace) {
  // An answer of 0 means that no box is expected, so no button is queued and the shown count must
  // be 0. Where a box is expected, IDYES leads to the result 1 and IDNO to 0.
  struct Case { int code; int answer; int result; int beeps; };
  const Case cases[] = {
      {-40, 0, 1, 1}, {-32, 0, 1, 1}, {-25, 0, 1, 1}, {-23, 0, 1, 1}, {-22, 0, 1, 1},
      {-20, 0, 1, 1}, {-31, 0, 1, 0}, {-27, 0, 1, 0}, {-26, 0, 1, 0},
      {-24, IDYES, 1, 0}, {-24, IDNO, 0, 0}, {-28, IDNO, 0, 0}, {-21, IDYES, 1, 0},
  };
  for (const Case& c : cases) {
    // Without this reset the boxes of earlier cases would count towards this one.
    testhooks::Reset();
    RecordingJob job(JOB_CONVERT_DAILY_BULK);
    if (c.answer) testhooks::QueueButton(c.answer);
    EXPECT_EQ(job.ShowPriceFileError(c.code, BrandId{7203, 0, 0}), c.result) << c.code;
    EXPECT_EQ(job.beeps, c.beeps) << c.code;
    EXPECT_EQ(testhooks::ShownSoFar().size(), c.answer ? 1u : 0u) << c.code;
  }
  // Starts the list of boxes afresh, so that shown[0] and shown[1] are the two below.
  testhooks::Reset();
  RecordingJob job(JOB_CONVERT_DAILY_BULK);
  testhooks::QueueButton(IDYES);
  job.ShowPriceFileError(-24, BrandId{7203, 0, 0});
  testhooks::QueueButton(IDYES);
  job.ShowPriceFileError(-28, BrandId{7203, 0, 0});
  const auto shown = testhooks::ShownSoFar();
  EXPECT_EQ(shown[0].text, "ハードディスクの空きがありません。\n東１, 7203, トヨタ自動車\n続行しますか?");
  EXPECT_EQ(shown[1].text,
            "例外が発生しました。\n\n< ｴﾗｰNo. -28 >\n\n東１, 7203, トヨタ自動車\n続行しますか?");
  EXPECT_EQ(shown[1].icon, MB_ICONQUESTION);
  EXPECT_EQ(shown[1].caption, kDataJobAppTitle);
}

}  // namespace
