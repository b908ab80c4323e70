// A full journal of 2,000 records: loading it, revaluing its open positions at the latest prices
// (one price file per issue) and saving it, each timed in turns with plain reads and writes of the
// same bytes (the save's flushed to the disk before the rename, as the journal's is), on the disk
// and in memory.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/paired_ratio.h"
#include "issuedata/engine/issue_table.h"
#include "journal/engine/deal_book.h"
#include "libs/pricebase/issue_file_path.h"
#include "libs/pricebase/pricebase.h"

namespace {

constexpr int kRecords = CDealBook::kMaxRecords;

struct Setup {
  BenchFolder folder;
  std::string settledPath, openPath;
  std::vector<std::string> priceFiles;

  explicit Setup(BenchPlace place) : folder(place) {
    Use();
    CDealBook book;
    book.AllocForm(0);
    CommissionForm& f = *book.Form(0);
    f.id = 1;
    f.rows[0] = {0, 1000000, 1.0, 0};
    f.rows[1] = {1000000, 0, 0.5, 5000};
    book.formCount = 1;
    for (int i = 0; i < kRecords; ++i) {
      const WORD code = static_cast<WORD>(2000 + i);
      AllocIssueSlot(static_cast<SHORT>(i));
      IssueEntryTable[i]->code = code;
      const BrandId id{code, 0, 0};
      PBS_CreateEnptyFile(folder.c_str(), id);
      PBS_HANDLE h = PBS_INVALID_HANDLE;
      PBS_OpenBrandDataFile(folder.c_str(), &id, &h, PBS_MODE_READWRITE);
      const PriceRecord bar{20261211, 1, 1, 1, 500 + i % 300, 0, 1};
      PBS_WriteDataRecord(h, &bar, 1);
      const PriceFileControl control{1, 1, 0, 0, 0, 0, 0};
      PBS_WriteDataRecord(h, &control, kControlSlot);
      PBS_CloseFile(h);
      priceFiles.push_back(IssueFilePath(folder.c_str(), IssueFileKind::Prices, id));

      TradeRecord r{};
      r.code = code;
      std::strcpy(r.name, "ベンチ");
      r.shares = 100 + i;
      r.flags = TradeFlags::CashBuy | TradeFlags::CashSell | TradeFlags::Withheld | TradeFlags::Settled;
      r.buyDate = 20260105;
      r.buyPrice = 400 + i % 500;
      r.settlePrice = 450 + i % 400;
      r.buyFormId = r.settleFormId = 1;
      book.RecomputeRecord(r);
      book.StoreRecord(r, -1);
    }
    theIssueTable.IssueCount = kRecords;
    settledPath = folder.path() + "settled.ddt";
    book.WriteTradeFile(settledPath.c_str());
    for (int i = 0; i < kRecords; ++i)
      book.Record(i)->flags = (book.Record(i)->flags & ~TradeFlags::StateMask) | TradeFlags::Open;
    openPath = folder.path() + "open.ddt";
    book.WriteTradeFile(openPath.c_str());
  }
  void Use() const { std::snprintf(theIssueTable.PriceFolder, sizeof theIssueTable.PriceFolder, "%s", folder.c_str()); }
};

Setup& FixtureOn(BenchPlace place) {
  static Setup disk(BenchPlace::Disk), ram(BenchPlace::Ram);
  Setup& s = place == BenchPlace::Disk ? disk : ram;
  s.Use();
  return s;
}

std::vector<char> PlainRead(const std::string& path) {
  std::vector<char> bytes(static_cast<size_t>(std::filesystem::file_size(path)));
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (::read(fd, bytes.data(), bytes.size()) < 0) std::abort();
  ::close(fd);
  return bytes;
}

void PlainWrite(const std::string& path, const std::vector<char>& bytes, bool flush) {
  const std::string temp = path + ".plain";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (::write(fd, bytes.data(), bytes.size()) < 0) std::abort();
  if (flush) ::fsync(fd);
  ::close(fd);
  std::rename(temp.c_str(), path.c_str());
  if (flush) {
    // The rename reaches the disk with its folder, as the safe write makes sure.
    const int folder = ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(folder);
    ::close(folder);
  }
}

// Loading: the file read, records placed in their slots, valued and marked; the rows and the totals
// are built when the list is first shown or asked for.
void BM_LoadJournalOverPlainRead(benchmark::State& state, BenchPlace place) {
  Setup& s = FixtureOn(place);
  CDealBook book;
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(
                           200, [&] { benchmark::DoNotOptimize(book.OpenTradeFile(s.settledPath.c_str())); },
                           [&] { benchmark::DoNotOptimize(PlainRead(s.settledPath)); }));
  }
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_LoadJournalOverPlainRead, ->Iterations(1)->Unit(benchmark::kMillisecond));

// Revaluing: every open position at its issue's latest close, read from its price file.
void BM_RevalueOpenPositionsOverPlainReads(benchmark::State& state, BenchPlace place) {
  Setup& s = FixtureOn(place);
  CDealBook book;
  book.OpenTradeFile(s.settledPath.c_str());
  book.AllocForm(0);
  book.Form(0)->id = 1;
  book.formCount = 1;
  for (int i = 0; i < kRecords; ++i)
    book.Record(i)->flags = (book.Record(i)->flags & ~TradeFlags::StateMask) | TradeFlags::Open;
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(
                           30, [&] { book.RevalueOpenPositions(); },
                           [&] {
                             for (const std::string& path : s.priceFiles) benchmark::DoNotOptimize(PlainRead(path));
                           }));
  }
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_RevalueOpenPositionsOverPlainReads, ->Iterations(1)->Unit(benchmark::kMillisecond));

// Saving: through the safe write, flushed to disk before the rename.
void BM_SaveJournalOverPlainFlushedWrite(benchmark::State& state, BenchPlace place) {
  Setup& s = FixtureOn(place);
  CDealBook book;
  book.OpenTradeFile(s.settledPath.c_str());
  const std::string path = s.folder.path() + "saved.ddt";
  const std::vector<char> bytes = PlainRead(s.settledPath);
  const std::string plain = s.folder.path() + "plain.ddt";
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(
                           place == BenchPlace::Disk ? 20 : 100,
                           [&] { benchmark::DoNotOptimize(book.WriteTradeFile(path.c_str())); },
                           [&] { PlainWrite(plain, bytes, true); }));
  }
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_SaveJournalOverPlainFlushedWrite, ->Iterations(1)->Unit(benchmark::kMillisecond));

}  // namespace
