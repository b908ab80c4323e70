// The save and restore of 4,000 price files (ops 16 and 19) against a plain CopyFile loop over the
// same files, and the period delete over them (op 18) against a Pricebase open, write and close of
// each file. Every loop ends with the one sync that the jobs make.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/price_folder.h"
#include "bench/support/quiet_job.h"
#include "issuedata/engine/data_job_worker.h"
#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/issue_file_path.h"
#include "platform/win/files.h"
#include "platform/win/safe_write.h"
#include "platform/win/user.h"

namespace {

constexpr int kIssues = 4000;

BrandId IssueAt(int i) { return BrandId{static_cast<WORD>(1300 + i), 0, 0}; }

struct Tree {
  Tree() : prices(kIssues, IssueAt, BenchRandomWalk()) {
    std::snprintf(theIssueTable.PriceFolder, 256, "%s", prices.root());
    std::snprintf(theIssueTable.SystemFolder, 256, "%sSysDt/", prices.root());
    std::filesystem::create_directories(theIssueTable.SystemFolder);
    for (const char* name : {"MCode0.dat", "MCode1.dat", "MCode2.dat", "MCode3.dat", "MCode4.dat", "MCode5.dat", "Plsel.dat"}) {
      std::FILE* file = std::fopen((std::string(theIssueTable.SystemFolder) + name).c_str(), "wb");
      std::fputs(std::string(30 * 1000, ' ').c_str(), file);
      std::fclose(file);
    }
    for (int i = 0; i < kIssues; ++i) {
      const int slot = theIssueTable.AddIssueSlot();
      IssueEntryTable[slot]->code = IssueAt(i).code;
      IssueEntryTable[slot]->flags = ISSUE_IN_DICTIONARY;
    }
    theIssueTable.CodedIssueCount = kIssues;
    saved = std::string(prices.root()) + "saved/";
    std::filesystem::create_directories(saved);
    for (int i = 0; i < kIssues; ++i) {
      const std::string source = IssueFilePath(prices.root(), "DD", "Dd", IssueAt(i));
      sources.push_back(source);
      names.push_back(source.substr(source.rfind('/') + 1));
    }
  }
  BenchPriceFolder prices;
  std::string saved;
  std::vector<std::string> sources;
  std::vector<std::string> names;
};

Tree& TheTree() {
  static Tree tree;
  return tree;
}

void BM_SavePricesJob(benchmark::State& state) {
  Tree& tree = TheTree();
  for (auto _ : state) {
    QuietJob job(JOB_SAVE_PRICES);
    job.issueCount = kIssues;
    job.SetFolder(tree.saved.c_str());
    if (DataJobWorker(job) != 1) state.SkipWithError("the save failed");
  }
}

void BM_PlainCopyOut(benchmark::State& state) {
  Tree& tree = TheTree();
  for (auto _ : state) {
    for (const char* name : {"MCode0.dat", "MCode1.dat", "MCode2.dat", "MCode3.dat", "MCode4.dat", "MCode5.dat", "Plsel.dat"}) {
      CopyFile(std::string(theIssueTable.SystemFolder) + name, tree.saved + name, FALSE);
    }
    for (int i = 0; i < kIssues; ++i) CopyFile(tree.sources[i], tree.saved + tree.names[i], FALSE);
    SyncFileSystemOf(tree.saved);
  }
}

// The job's boxes take OK: no further disk, and the dictionary is not taken (its question wants Yes).
void BM_RestorePricesJob(benchmark::State& state) {
  Tree& tree = TheTree();
  for (auto _ : state) {
    QuietJob job(JOB_RESTORE_PRICES);
    job.SetFolder(tree.saved.c_str());
    if (DataJobWorker(job) != 1) state.SkipWithError("the restore failed");
  }
}

void BM_PlainCopyIn(benchmark::State& state) {
  Tree& tree = TheTree();
  for (auto _ : state) {
    for (int i = 0; i < kIssues; ++i) CopyFile(tree.saved + tree.names[i], tree.sources[i], FALSE);
    SyncFileSystemOf(tree.prices.root());
  }
}

void BM_DeletePricePeriodJob(benchmark::State& state) {
  TheTree();
  for (auto _ : state) {
    QuietJob job(JOB_DELETE_PRICE_PERIOD);
    job.issueCount = kIssues;
    for (int i = 0; i < kIssues; ++i) job.issueList.push_back(static_cast<WORD>(i));
    // A range before every bar: each file is read, its ring and control written back unchanged.
    job.date1 = 19900101;
    job.date2 = 19901231;
    job.ringMask = RING_DAILY;
    if (DataJobWorker(job) != 1) state.SkipWithError("the period delete failed");
  }
}

void BM_PricebaseOpenWriteClose(benchmark::State& state) {
  Tree& tree = TheTree();
  for (auto _ : state) {
    for (int i = 0; i < kIssues; ++i) {
      const BrandId id = IssueAt(i);
      PBS_HANDLE handle = PBS_INVALID_HANDLE;
      PBS_OpenBrandDataFile(tree.prices.root(), &id, &handle, PBS_MODE_READWRITE);
      PriceFileControl control{};
      PBS_ReadDataRecord(handle, &control, kControlSlot);
      PBS_WriteDataRecord(handle, &control, kControlSlot);
      PBS_CloseFile(handle);
    }
    SyncFileSystemOf(tree.prices.root());
  }
}

BENCHMARK(BM_SavePricesJob)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopyOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestorePricesJob)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopyIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeletePricePeriodJob)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PricebaseOpenWriteClose)->Unit(benchmark::kMillisecond);

}  // namespace
