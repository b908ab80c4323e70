// Reading the daily ring of every issue, and writing one bar with the control record of each,
// through the library, each timed in turns with the same work done with plain whole-file calls,
// on the disk and in memory: the reads of each file, and for the writes each file read and
// rewritten whole through a temporary renamed over it, as the library writes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/paired_ratio.h"
#include "bench/support/price_folder.h"
#include "libs/pricebase/issue_file_path.h"
#include "libs/pricebase/pricebase.h"
#include "platform/win/paths.h"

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
// file-system path of each, as it lies on the disk, for the plain calls. In capitals, the tree is
// as if copied from a system that spells its folders and files so ("DD10/DD01301").
class PriceFolder : public BenchPriceFolder {
 public:
  PriceFolder(BenchPlace place, bool capitals) : BenchPriceFolder(kIssues, IssueAt, FlatRing(), place) {
    if (capitals) InCapitals();
    for (int i = 0; i < kIssues; ++i) paths_.push_back(ResolvePath(IssueFilePath(root(), IssueFileKind::Prices, IssueAt(i))));
  }
  const std::string& path(int i) const { return paths_[i]; }

 private:
  void InCapitals() {
    for (int i = 0; i < kIssues; ++i) {
      const std::string path = IssueFilePath(root(), IssueFileKind::Prices, IssueAt(i));
      const std::size_t name = path.rfind('/') + 1;
      std::filesystem::rename(path, path.substr(0, name) + "DD" + path.substr(name + 2));
    }
    for (int bucket = 5; bucket <= 95; bucket += 5) {
      const std::string folder = std::string(root()) + IssueBucketName(IssueFileKind::Prices, bucket);
      std::error_code ignored;
      std::filesystem::rename(folder, std::string(root()) + "DD" + folder.substr(folder.size() - 2), ignored);
    }
  }

  std::vector<std::string> paths_;
};

PriceFolder& FolderOn(BenchPlace place, bool capitals = false) {
  static PriceFolder disk(BenchPlace::Disk, false), ram(BenchPlace::Ram, false);
  static PriceFolder diskInCapitals(BenchPlace::Disk, true), ramInCapitals(BenchPlace::Ram, true);
  if (capitals) return place == BenchPlace::Disk ? diskInCapitals : ramInCapitals;
  return place == BenchPlace::Disk ? disk : ram;
}

bool ReadPlain(const std::string& path, BYTE* bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool whole = read(fd, bytes, kPriceFileSize) == static_cast<ssize_t>(kPriceFileSize);
  close(fd);
  return whole;
}

void ReadDailyRingsOverPlainReads(benchmark::State& state, PriceFolder& folder) {
  PriceBlock block;
  BYTE bytes[kPriceFileSize];
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(
                           20,
                           [&] {
                             for (int i = 0; i < kIssues; ++i) {
                               benchmark::DoNotOptimize(PBS_ReadBrandDataSel(folder.root(), IssueAt(i), &block, kDailyRingFirst));
                             }
                           },
                           [&] {
                             for (int i = 0; i < kIssues; ++i) {
                               if (!ReadPlain(folder.path(i), bytes)) state.SkipWithError("read failed");
                               // The ring is linear in these files: slots 1-190 as they stand.
                               std::memcpy(block.records, bytes, sizeof block.records);
                               block.count = kPriceBlockCapacity;
                               benchmark::DoNotOptimize(block);
                             }
                           }));
  }
}

// The program's own tree, as its folder tree and the library make it.
void BM_ReadDailyRingOverPlainReads(benchmark::State& state, BenchPlace place) {
  ReadDailyRingsOverPlainReads(state, FolderOn(place));
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_ReadDailyRingOverPlainReads, ->Iterations(1)->Unit(benchmark::kMillisecond));

// A tree spelt otherwise: each file is looked for in another spelling, each folder walked once.
void BM_ReadDailyRingInCapitalsOverPlainReads(benchmark::State& state, BenchPlace place) {
  ReadDailyRingsOverPlainReads(state, FolderOn(place, true));
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_ReadDailyRingInCapitalsOverPlainReads, ->Iterations(1)->Unit(benchmark::kMillisecond));

void BM_WriteBarAndControlOverPlainSafeRewrite(benchmark::State& state, BenchPlace place) {
  PriceFolder& folder = FolderOn(place);
  BYTE bytes[kPriceFileSize];
  LONG date = 20240101;
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(
                           place == BenchPlace::Disk ? 5 : 20,
                           [&] {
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
                               if (control.dayLast == control.dayFirst) {
                                 control.dayFirst = control.dayFirst == 190 ? 1 : control.dayFirst + 1;
                               }
                               PBS_WriteDataRecord(h, &bar, control.dayLast);
                               PBS_WriteDataRecord(h, &control, kControlSlot);
                               PBS_CloseFile(h);
                             }
                           },
                           [&] {
                             for (int i = 0; i < kIssues; ++i) {
                               const std::string& path = folder.path(i);
                               if (!ReadPlain(path, bytes)) state.SkipWithError("read failed");
                               const std::string temp = path + ".tmp";
                               const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                               if (fd < 0 || write(fd, bytes, kPriceFileSize) != static_cast<ssize_t>(kPriceFileSize)) {
                                 state.SkipWithError("write failed");
                               }
                               close(fd);
                               rename(temp.c_str(), path.c_str());
                             }
                           }));
  }
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_WriteBarAndControlOverPlainSafeRewrite, ->Iterations(1)->Unit(benchmark::kMillisecond));

}  // namespace
