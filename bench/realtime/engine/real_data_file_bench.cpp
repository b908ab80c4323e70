// The intraday store's two hot paths over 4,000 issues, each against the plain file writes it
// cannot do without: the ticks of one quote block (a new minute for every issue) against one
// positioned write of each 8-byte record, aim within 3 times; and the build of a new data file
// under its progress steps against writing the same bytes in one pass, aim within 1.5 times.
// The issue table is set up here for each benchmark, after the other benchmarks of the folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/clock.h"
#include "realtime/engine/real_data_file.h"

namespace {

constexpr int kIssues = 4000;

void SetUpIssues() {
  for (int i = 0; i < kIssues; ++i) {
    if (IssueEntryTable[i] == nullptr) AllocIssueSlot(static_cast<SHORT>(i));
    IssueEntry& e = *IssueEntryTable[i];
    e = IssueEntry{};
    e.code = static_cast<WORD>(1300 + i * 2);
    e.flags = static_cast<BYTE>(i % 5);
    e.status = ISSUE_HAS_QUOTE | ISSUE_TRADING;
    e.current = 500 + i;
    e.hasTime = 1;
  }
  theIssueTable.IssueCount = kIssues;
}

// Minute n of a run: six hours a day from the 1st, so every block's times keep rising.
void QuoteMinute(long n) {
  const WORD day = static_cast<WORD>(1 + n / 360 % 28);
  const WORD time = static_cast<WORD>((9 + n % 360 / 60) << 8 | n % 60);
  for (int i = 0; i < kIssues; ++i) {
    IssueEntryTable[i]->quoteDay = day;
    IssueEntryTable[i]->quoteTime = time;
  }
}

void BM_TicksOfAQuoteBlock(benchmark::State& state) {
  SetUpIssues();
  VirtualClock clock;
  clock.SetLocal(2004, 3, 28, 15, 30);
  BenchFolder folder;
  CRealDataFile store;
  if (store.CreateDataFile(folder.c_str(), kIssues) != 0) state.SkipWithError("no data file");
  store.m_bUsable = 1;
  long minute = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QuoteMinute(minute++);
    state.ResumeTiming();
    for (int i = 0; i < kIssues; ++i) {
      if (store.RecordTick(i) != 0) state.SkipWithError("tick not recorded");
    }
  }
  state.SetItemsProcessed(state.iterations() * kIssues);
}
BENCHMARK(BM_TicksOfAQuoteBlock)->Unit(benchmark::kMillisecond);

void BM_PlainRecordWrites(benchmark::State& state) {
  BenchFolder folder;
  const std::string path = folder.path() + "KBREAL.DAT";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  std::vector<char> bytes(RealBlockOffset(kIssues), 0);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) state.SkipWithError("no file");
  long slot = 0;
  for (auto _ : state) {
    for (int i = 0; i < kIssues; ++i) {
      const RealTickRecord record{static_cast<DWORD>(slot), 500 + i};
      const off_t at = static_cast<off_t>(RealBlockOffset(i) + 4 + slot % kRealRingSize * 8);
      if (pwrite(fd, &record, sizeof record, at) != sizeof record) state.SkipWithError("write failed");
    }
    ++slot;
  }
  close(fd);
  state.SetItemsProcessed(state.iterations() * kIssues);
}
BENCHMARK(BM_PlainRecordWrites)->Unit(benchmark::kMillisecond);

void BM_BuildDataFile(benchmark::State& state) {
  SetUpIssues();
  BenchFolder folder;
  for (auto _ : state) {
    CRealDataFile store;
    if (store.CreateDataFile(folder.c_str(), kIssues) != 0) state.SkipWithError("not built");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(RealBlockOffset(kIssues)));
}
BENCHMARK(BM_BuildDataFile)->Unit(benchmark::kMillisecond);

void BM_PlainOnePassWrite(benchmark::State& state) {
  BenchFolder folder;
  const std::string path = folder.path() + "KBREAL.DAT";
  const std::vector<char> bytes(RealBlockOffset(kIssues), 0);
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) state.SkipWithError("no file");
    close(fd);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(RealBlockOffset(kIssues)));
}
BENCHMARK(BM_PlainOnePassWrite)->Unit(benchmark::kMillisecond);

}  // namespace
