// The margin week conversion of the first import of a week, on the disk: one weekly file into the
// margin files of 4,000 and 8,700 issues, each of which it replaces. Reported as medians of five
// runs: the longest stretch in which the job showed no sign on its dialog (a status line, a title
// or a step of its bar), from its start to its end, and the whole job.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "issuedata/engine/bar_conversion.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/margin_weekly_file.h"
#include "issuedata/engine/running_data_job.h"
#include "libs/marginfile/marginfile.h"
#include "platform/win/safe_write.h"
#include "platform/win/user.h"

namespace {

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A job whose every sign on the screen is timed.
class SignTimingJob : public RunningDataJob {
 public:
  SignTimingJob() : RunningDataJob(JOB_CONVERT_MARGIN_WEEKLY, "") {}
  void SetProgressRange(int) override { Sign(); }
  void StepProgress() override { Sign(); }
  void ShowStatusLine(const char*) override { Sign(); }
  void ShowTitleLine(const char*) override { Sign(); }
  int ShowMessageBox(const char*, const char*, UINT type) override { return MessageBoxDefaultButton(type); }
  void Beep() override {}
  void ShowPanelStatus(const char*) override {}

  void Start() { last_ = NowMs(); }
  // The longest stretch without a sign, the job's end included, in milliseconds.
  double End() {
    Sign();
    return longest_;
  }

 private:
  void Sign() {
    const double now = NowMs();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
  }
  double last_ = 0;
  double longest_ = 0;
};

std::string Padded(std::string text) {
  text.resize(kMarginLineChars, ' ');
  return text + "\r\n";
}

struct Market {
  BenchFolder scratch{BenchPlace::Disk};
  std::string weeklyFile;
  int issues = 0;
};

// The issues 1300 on, of three markets, each with a margin file of one older week, and the weekly
// file of the next week with a line for each.
Market& MarketOf(int issues) {
  static Market market;
  if (market.issues == issues) return market;
  market.issues = issues;
  for (int i = 0; i < kMaxIssues; ++i) {
    if (IssueEntryTable[i] != nullptr) FreeIssueSlot(static_cast<SHORT>(i));
  }
  theIssueTable.IssueCount = theIssueTable.CodedIssueCount = theIssueTable.UncodedIssueCount = 0;
  std::snprintf(theIssueTable.MarginFolder, 256, "%smargins/", market.scratch.path().c_str());
  std::string text = Padded("20040109") + Padded(std::to_string(issues) + ",0");
  for (int i = 0; i < issues; ++i) {
    IssueEntry& entry = *IssueEntryTable[theIssueTable.AddIssueSlot()];
    entry.code = static_cast<WORD>(1300 + i);
    const BYTE marketNumber = static_cast<BYTE>(i % 3 == 0 ? 0 : i % 3 == 1 ? 1 : 5);
    entry.flags = static_cast<BYTE>(marketNumber | ISSUE_IN_DICTIONARY);
    std::snprintf(entry.name, sizeof entry.name, "ISSUE%04d", i % 10000);
    char line[64];
    std::snprintf(line, sizeof line, "%d,%d,ISSUE%04d   ,%10d,%10d,000000", entry.code, marketNumber, i % 10000, 1000 + i, 500 + i);
    text += Padded(line);
  }
  theIssueTable.CountIssues();
  market.weeklyFile = market.scratch.path() + "Ys200401.09";
  WriteFileSafely(market.weeklyFile, text.data(), text.size(), true);
  return market;
}

void LayDownMarginFiles(const Market& market) {
  MarginFileBuffer week{};
  week.capacity = kMarginCapacity;
  week.unitFlags = MARGIN_UNIT_THOUSANDS;
  week.records[0] = MarginRecord{20040102, 10, 20, 0};
  week.count = 1;
  for (int i = 0; i < theIssueTable.IssueCount; ++i) {
    const IssueEntry& entry = *IssueEntryTable[i];
    MGQ_OpenAndWriteData(theIssueTable.MarginFolder, BrandId{entry.code, entry.Market(), 0}, &week);
  }
  // What the laying down wrote reaches the disk before the job is timed.
  SyncFileSystemOf(market.scratch.path());
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_MarginWeekConversionLongestStretchWithoutASign(benchmark::State& state) {
  Market& market = MarketOf(static_cast<int>(state.range(0)));
  std::vector<double> stretches, jobs;
  for (auto _ : state) {
    state.PauseTiming();
    LayDownMarginFiles(market);
    SignTimingJob job;
    job.AddFileName(market.weeklyFile.c_str());
    state.ResumeTiming();
    const double start = NowMs();
    job.Start();
    benchmark::DoNotOptimize(ConvertMarginWeeklyFiles(job));
    stretches.push_back(job.End());
    jobs.push_back(NowMs() - start);
  }
  state.counters["longest_stretch_ms"] = Median(stretches);
  state.counters["job_ms"] = Median(jobs);
}
BENCHMARK(BM_MarginWeekConversionLongestStretchWithoutASign)
    ->Arg(4000)
    ->Arg(8700)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
