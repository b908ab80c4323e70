// The writing of a data job's kept files as its last step, on its worker and under its dialog: a
// status line of its own, the bar over every file written and put in place, and no stop button
// (the commit runs to its end, so that each file is old or new). The price files of the open
// price-file batch and the margin files of the worker's margin-file batch go in one commit.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "issuedata/engine/running_data_job.h"
#include "libs/marginfile/marginfile.h"
#include "libs/pricebase/price_file_batch.h"

// The status lines of the step: price files, or margin files alone.
extern const char kBatchCommitStatus[];
extern const char kMarginCommitStatus[];

// Both batches' files and the job's copies in one commit under the job (any may be null): 0, or the
// first failure (-24, -25), the paths of the files left old added to unwritten.
SHORT CommitBatchesUnderJob(RunningDataJob& job, PriceFileBatch* prices, MarginFileBatch* margins,
                            std::deque<RunningDataJob::PendingCopy>* copies, std::vector<std::string>* unwritten);

// A job body's files, committed at the end of its scope whether it completed, stopped or failed (a
// stopped job's files are on disk as surely as a finished one's): its price and margin files kept
// in batches meanwhile and its copies beside their targets, committed under the job, the issues of
// those left old told at the job's end (ReportUnwrittenIssues), then the folder it changed in other
// ways synced.
class CommitAtJobEnd {
 public:
  CommitAtJobEnd(RunningDataJob& job, const char* folder) : job_(job), folder_(folder), copies_(job.DeferCopies()) {}
  ~CommitAtJobEnd() { Commit(); }
  CommitAtJobEnd(const CommitAtJobEnd&) = delete;
  CommitAtJobEnd& operator=(const CommitAtJobEnd&) = delete;

  // The commit before the scope ends, for a body whose result it decides: 0, or the first
  // failure. Once only; later calls give 0.
  SHORT Commit();

 private:
  RunningDataJob& job_;
  const char* folder_;
  PriceFileBatch prices_;
  MarginFileBatch margins_;
  bool copies_;  // the job's copies are this commit's
  bool committed_ = false;
};
