// Reading the daily ring of every issue and writing one bar with the control record of each, through
// the library against the same work with plain whole-file calls.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/price_folder.h"
#include "libs/pricebase/pricebase.h"

namespace {

constexpr int kIssues = 4000;

BrandId IssueAt(int i) { return BrandId{static_cast<WORD>(1300 + i), static_cast<BYTE>(i % 6), 0}; }

PriceBlock FlatRing() {
  PriceBlock block{};
  block.count = kPriceBlockCapacity;
  for (int i = 0; i < kPriceBlockCapacity; ++i) block.records[i] = PriceRecord{20230101 + i, 100, 110, 90, 105, 1000.0f, 1.0f};
  return block;
}

// 4,000 price files with a full daily ring of 190 bars, made once for the whole run, and the
// file-system path of each for the plain reads.
class PriceFolder : public BenchPriceFolder {
 public:
  PriceFolder() : BenchPriceFolder(kIssues, IssueAt, FlatRing()) {
    for (int i = 0; i < kIssues; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "DD%02d/Dd%1d%4d", IssueAt(i).code / 500 * 5, IssueAt(i).market,
                    IssueAt(i).code);
      paths_.push_back(std::string(root()) + name);
    }
  }
  const std::string& path(int i) const { return paths_[i]; }

 private:
  std::vector<std::string> paths_;
};

PriceFolder& Folder() {
  static PriceFolder folder;
  return folder;
}

bool ReadPlain(const std::string& path, BYTE* bytes) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool whole = read(fd, bytes, kPriceFileSize) == static_cast<ssize_t>(kPriceFileSize);
  close(fd);
  return whole;
}

void BM_ReadDailyRing_Pricebase(benchmark::State& state) {
  PriceFolder& folder = Folder();
  PriceBlock block;
  for (auto _ : state) {
    for (int i = 0; i < kIssues; ++i) {
      benchmark::DoNotOptimize(PBS_ReadBrandDataSel(folder.root(), IssueAt(i), &block, kDailyRingFirst));
    }
  }
  state.SetItemsProcessed(state.iterations() * kIssues);
}

void BM_ReadDailyRing_PlainWholeFile(benchmark::State& state) {
  PriceFolder& folder = Folder();
  BYTE bytes[kPriceFileSize];
  PriceBlock block;
  for (auto _ : state) {
    for (int i = 0; i < kIssues; ++i) {
      if (!ReadPlain(folder.path(i), bytes)) state.SkipWithError("read failed");
      // The ring is linear in these files: slots 1-190 as they stand.
      std::memcpy(block.records, bytes, sizeof block.records);
      block.count = kPriceBlockCapacity;
      benchmark::DoNotOptimize(block);
    }
  }
  state.SetItemsProcessed(state.iterations() * kIssues);
}

void BM_WriteBarAndControl_Pricebase(benchmark::State& state) {
  PriceFolder& folder = Folder();
  LONG date = 20240101;
  for (auto _ : state) {
    ++date;
    for (int i = 0; i < kIssues; ++i) {
      const BrandId id = IssueAt(i);
      PBS_HANDLE h;
      if (PBS_OpenBrandDataFile(folder.root(), &id, &h, PBS_MODE_READWRITE) != PBS_OK) {
        state.SkipWithError("open failed");
        break;
      }
      PriceFileControl control;
      PBS_ReadDataRecord(h, &control, kControlSlot);
      const PriceRecord bar{date, 100, 110, 90, 105, 1000.0f, 1.0f};
      control.dayLast = control.dayLast == 190 ? 1 : control.dayLast + 1;
      if (control.dayLast == control.dayFirst) control.dayFirst = control.dayFirst == 190 ? 1 : control.dayFirst + 1;
      PBS_WriteDataRecord(h, &bar, control.dayLast);
      PBS_WriteDataRecord(h, &control, kControlSlot);
      PBS_CloseFile(h);
    }
  }
  state.SetItemsProcessed(state.iterations() * kIssues);
}

void BM_RewriteWholeFile_Plain(benchmark::State& state) {
  PriceFolder& folder = Folder();
  BYTE bytes[kPriceFileSize];
  LONG date = 20240101;
  for (auto _ : state) {
    ++date;
    for (int i = 0; i < kIssues; ++i) {
      const std::string& path = folder.path(i);
      if (!ReadPlain(path, bytes)) state.SkipWithError("read failed");
      std::memcpy(bytes, &date, sizeof date);  // one bar changed
      std::memcpy(bytes + (kControlSlot - 1) * kPriceSlotSize + 4, &date, sizeof date);
      const int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
      if (fd < 0 || write(fd, bytes, kPriceFileSize) != static_cast<ssize_t>(kPriceFileSize)) {
        state.SkipWithError("write failed");
      }
      close(fd);
    }
  }
  state.SetItemsProcessed(state.iterations() * kIssues);
}

}  // namespace

BENCHMARK(BM_ReadDailyRing_Pricebase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDailyRing_PlainWholeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBarAndControl_Pricebase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewriteWholeFile_Plain)->Unit(benchmark::kMillisecond);
