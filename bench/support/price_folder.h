// A temporary price folder for the benchmarks, laid down as the program lays it down (its folder
// tree, then the library's files): the same daily ring in the file of every issue, made once for
// the whole run and removed at its end.
#pragma once

#include <algorithm>
#include <cstdint>

#include "bench/support/bench_folder.h"
#include "issuedata/engine/data_folder_tree.h"
#include "libs/pricebase/pricebase.h"

class BenchPriceFolder {
 public:
  BenchPriceFolder(int issues, BrandId (*issueAt)(int), const PriceBlock& dailyRing,
                   BenchPlace place = BenchPlace::Temporary)
      : folder_(place) {
    CreateDataFolderTree(folder_.c_str(), DATA_TREE_PRICE);
    const PriceFileControl control{1, dailyRing.count, 0, 0, 0, 0, 0};
    for (int i = 0; i < issues; ++i) {
      PBS_CreateEnptyFile(folder_.c_str(), issueAt(i));
      PBS_WriteBrandDataSel(folder_.c_str(), issueAt(i), &dailyRing, kDailyRingFirst);
      PBS_WriteBrandPoint(folder_.c_str(), issueAt(i), &control);
    }
  }
  // The folder as the system passes it: ending in '/'.
  const char* root() const { return folder_.c_str(); }

 private:
  BenchFolder folder_;
};

// 190 daily bars of a random walk over nine months with a two-for-one rights-off at bar 120.
inline PriceBlock BenchRandomWalk() {
  PriceBlock block{};
  block.count = kPriceBlockCapacity;
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) & 0x7FFF);
  };
  int close = 1500;
  for (int i = 0; i < kPriceBlockCapacity; ++i) {
    const int open = close;
    close = std::max(100, close + next() % 61 - 30);
    const LONG date = 20230100 + (i / 20 + 1) * 100 + i % 20 + 1;
    block.records[i] = PriceRecord{date,  open, std::max(open, close) + next() % 15, std::min(open, close) - next() % 15,
                                   close, static_cast<float>(50000 + next() * 20), i == 120 ? 0.5f : 1.0f};
  }
  return block;
}
