// The intraday store's two hot paths over 4,000 issues, each timed in turns with the plain file
// writes of the same bytes, on the disk and in memory: the ticks of one quote block (a new minute
// for every issue) against writing each issue's new 8-byte record and its ring's new ends in
// place, as a new minute needs, aim within 3 times; and the build of a new data file under its
// progress steps against writing the same bytes in one pass, aim within 1.5 times.
// The issue table is set up here for each benchmark, after the other benchmarks of the folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/paired_ratio.h"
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

// A data file of 4,000 empty blocks for the plain writes, built as the store builds its own: the
// kernel keeps a file written in one large write in large pages, on which small writes cost more.
int PlainDataFile(const BenchFolder& folder) {
  CRealDataFile built;
  if (built.CreateDataFile(folder.c_str(), kIssues) != 0) return -1;
  built.CloseDataFile();
  return open((folder.path() + "KBREAL.DAT").c_str(), O_RDWR | O_CLOEXEC);
}

void BM_TicksOfAQuoteBlockOverPlainWrites(benchmark::State& state, BenchPlace place) {
  SetUpIssues();
  VirtualClock clock;
  clock.SetLocal(2004, 3, 28, 15, 30);
  BenchFolder folder(place), plainFolder(place);
  const int fd = PlainDataFile(plainFolder);
  CRealDataFile store;
  if (store.CreateDataFile(folder.c_str(), kIssues) != 0) state.SkipWithError("no data file");
  store.m_bUsable = 1;
  if (fd < 0) state.SkipWithError("no plain file");
  // Both files start on the disk, neither with pages still being written back.
  syncfs(fd);
  long minute = 0, slot = 0;
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(
                           200,
                           [&] {
                             for (int i = 0; i < kIssues; ++i) {
                               if (store.RecordTick(i) != 0) state.SkipWithError("tick not recorded");
                             }
                           },
                           [&] {
                             const WORD last = static_cast<WORD>(slot % kRealRingSize + 1);
                             const WORD ends[2] = {1, last};
                             for (int i = 0; i < kIssues; ++i) {
                               const RealTickRecord record{static_cast<DWORD>(slot), 500 + i};
                               const off_t block = static_cast<off_t>(RealBlockOffset(i));
                               if (pwrite(fd, &record, sizeof record, block + 4 + (last - 1) * 8) != sizeof record ||
                                   pwrite(fd, ends, sizeof ends, block) != sizeof ends) {
                                 state.SkipWithError("write failed");
                               }
                             }
                             ++slot;
                           },
                           [&] { QuoteMinute(minute++); }));
  }
  close(fd);
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_TicksOfAQuoteBlockOverPlainWrites, ->Iterations(1)->Unit(benchmark::kMillisecond));

void BM_BuildDataFileOverOnePassWrite(benchmark::State& state, BenchPlace place) {
  SetUpIssues();
  BenchFolder folder(place);
  const std::string plain = folder.path() + "PLAIN.DAT";
  const std::vector<char> bytes(RealBlockOffset(kIssues), 0);
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(
                           20,
                           [&] {
                             CRealDataFile store;
                             if (store.CreateDataFile(folder.c_str(), kIssues) != 0) state.SkipWithError("not built");
                           },
                           [&] {
                             const int fd = open(plain.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                             if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
                               state.SkipWithError("no file");
                             }
                             close(fd);
                           }));
  }
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_BuildDataFileOverOnePassWrite, ->Iterations(1)->Unit(benchmark::kMillisecond));

}  // namespace
