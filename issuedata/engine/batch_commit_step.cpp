/*
 * Gathers price files, margin files and finished copies into one FileCommit and shows its advance
 * in the job's dialog. CommitAtJobEnd drives it once, from Commit or its destructor: it takes the
 * copies, runs the commit, hands the paths left old to the job, then syncs the folder.
 */
#include "issuedata/engine/batch_commit_step.h"

#include "platform/win/file_commit.h"

const char kBatchCommitStatus[] = "株価データファイルを書き込んでいます。";
const char kMarginCommitStatus[] = "信用残データファイルを書き込んでいます。";

namespace {

// The bar's range is a short: a larger batch moves it once every few steps.
constexpr std::size_t kMostBarSteps = 30000;

class JobCommitSteps : public CommitSteps {
 public:
  // status is kept as a pointer, so the text must outlive this object; the two constants do.
  JobCommitSteps(RunningDataJob& job, const char* status) : job_(job), status_(status) {}

  void Begin(std::size_t steps) override {
    if (steps == 0) return;
    // The added 1 keeps the range below 30000: 70000 steps give 70000 / 30000 + 1 = 3 per bar step
    // and a range of 23333.
    stepsPerBarStep_ = steps / kMostBarSteps + 1;
    job_.HideStopButton();
    job_.ShowStatusLine(status_);
    job_.SetProgressRange(static_cast<int>(steps / stepsPerBarStep_));
  }
  void Step() override {
    if (++steps_ % stepsPerBarStep_ == 0) job_.StepProgress();
  }

 private:
  RunningDataJob& job_;
  const char* status_;
  std::size_t stepsPerBarStep_ = 1;
  std::size_t steps_ = 0;
};

}  // namespace

SHORT CommitBatchesUnderJob(RunningDataJob& job, PriceFileBatch* prices, MarginFileBatch* margins,
                            std::deque<RunningDataJob::PendingCopy>* copies, std::vector<std::string>* unwritten) {
  const std::size_t priceFiles = prices != nullptr ? prices->End() : 0;
  const std::size_t marginFiles = margins != nullptr ? margins->End() : 0;
  const std::size_t files = priceFiles + marginFiles;
  const std::size_t copied = copies != nullptr ? copies->size() : 0;
  // Copies alone are put in place without steps: the job named each as it copied.
  JobCommitSteps steps(job, priceFiles != 0 || marginFiles == 0 ? kBatchCommitStatus : kMarginCommitStatus);
  FileCommit commit(files, files != 0 ? &steps : nullptr, files != 0 ? copied : 0);
  for (std::size_t i = 0; i < copied; ++i) {
    RunningDataJob::PendingCopy& copy = (*copies)[i];
    commit.AddPrepared(std::move(copy.target), std::move(copy.folder), std::move(copy.temp));
  }
  // A failure among the price files does not hold the margin files back; both are prepared, and
  // the price code is reported first.
  SHORT result = prices != nullptr ? prices->PrepareInto(commit, unwritten) : 0;
  const SHORT margin = margins != nullptr ? margins->PrepareInto(commit, unwritten) : 0;
  if (result == 0) result = margin;
  // A failed write of the commit itself is one of the files' write failures.
  if (!commit.Finish(unwritten) && result == 0) result = MGQ_ERR_WRITE;
  return result;
}

SHORT CommitAtJobEnd::Commit() {
  if (committed_) return 0;
  // Set before the work, so the destructor does nothing after an earlier call.
  committed_ = true;
  std::vector<std::string> unwritten;
  std::deque<RunningDataJob::PendingCopy> copies;
  if (copies_) copies = job_.TakePendingCopies();
  const SHORT result = CommitBatchesUnderJob(job_, &prices_, &margins_, &copies, &unwritten);
  job_.NoteUnwrittenFiles(unwritten, result);
  job_.SyncFolder(folder_);
  return result;
}
