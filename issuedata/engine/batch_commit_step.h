// The writing of the open price-file batch as the last step of a data job, on its worker and
// under its dialog: a status line of its own, the bar over every file written and put in place,
// and no stop button (the commit runs to its end, so that each file is old or new).
#pragma once

#include <string>
#include <vector>

#include "issuedata/engine/running_data_job.h"
#include "libs/pricebase/price_file_batch.h"

// The status line of the step.
extern const char kBatchCommitStatus[];

// PriceFileBatch::Commit under the job.
SHORT CommitBatchUnderJob(RunningDataJob& job, PriceFileBatch& batch, std::vector<std::string>* unwritten);
