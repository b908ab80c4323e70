#include "issuedata/engine/batch_commit_step.h"

const char kBatchCommitStatus[] = "株価データファイルを書き込んでいます。";

namespace {

// The bar's range is a short: a larger batch moves it once every few steps.
constexpr std::size_t kMostBarSteps = 30000;

class JobCommitSteps : public BatchCommitSteps {
 public:
  explicit JobCommitSteps(RunningDataJob& job) : job_(job) {}

  void Begin(std::size_t steps) override {
    stepsPerBarStep_ = steps / kMostBarSteps + 1;
    job_.HideStopButton();
    job_.ShowStatusLine(kBatchCommitStatus);
    job_.SetProgressRange(static_cast<int>(steps / stepsPerBarStep_));
  }
  void Step() override {
    if (++steps_ % stepsPerBarStep_ == 0) job_.StepProgress();
  }

 private:
  RunningDataJob& job_;
  std::size_t stepsPerBarStep_ = 1;
  std::size_t steps_ = 0;
};

}  // namespace

SHORT CommitBatchUnderJob(RunningDataJob& job, PriceFileBatch& batch, std::vector<std::string>* unwritten) {
  JobCommitSteps steps(job);
  return batch.Commit(unwritten, &steps);
}
