// The save and restore of 4,000 price files (ops 16 and 19) against a plain CopyFile loop over the
// same files, and the period delete over them (op 18) against a Pricebase open, write and close of
// each file, each timed in turns on the disk and in memory. Every loop ends with the one sync that
// the jobs make.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/paired_ratio.h"
#include "bench/support/price_folder.h"
#include "tests/support/quiet_job.h"
#include "issuedata/engine/data_job_worker.h"
#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/issue_file_path.h"
#include "platform/win/files.h"
#include "platform/win/safe_write.h"
#include "platform/win/user.h"

namespace {

constexpr int kIssues = 4000;

// The codes run from 1300 to 5299, all in market 0. The price folder, the issue table and the
// plain loops all take their issues from here, so index i means the same issue in each.
BrandId IssueAt(int i) { return BrandId{static_cast<WORD>(1300 + i), 0, 0}; }

// The issue table's 4,000 issues, once for both places: their slots.
const std::vector<WORD>& IssueSlots() {
  // The static's initialiser runs once for the whole program. A second run would add another 4,000
  // slots to the table that both places share.
  static const std::vector<WORD> slots = [] {
    std::vector<WORD> made;
    for (int i = 0; i < kIssues; ++i) {
      const int slot = theIssueTable.AddIssueSlot();
      IssueEntryTable[slot]->code = IssueAt(i).code;
      IssueEntryTable[slot]->flags = ISSUE_IN_DICTIONARY;
      ++theIssueTable.CodedIssueCount;
      made.push_back(static_cast<WORD>(slot));
    }
    return made;
  }();
  return slots;
}

// One place's files and the paths to them. sources[i] and names[i] both belong to IssueAt(i), and
// the copy loops rely on that pairing.
struct Tree {
  explicit Tree(BenchPlace place) : prices(kIssues, IssueAt, BenchRandomWalk(), place) {
    // Called for its effect on the table: the slots are made here, before a turn is timed, and
    // also for the restore, which never asks for them itself.
    IssueSlots();
    // The folder ends in a slash because file names are appended to it directly, as they are to
    // saved.
    std::snprintf(systemFolder, sizeof systemFolder, "%sSysDt/", prices.root());
    std::filesystem::create_directories(systemFolder);
    for (const char* name : kSystemFiles) {
      std::FILE* file = std::fopen((std::string(systemFolder) + name).c_str(), "wb");
      // Each of the seven system files is 30,000 spaces, so they have a size to copy but no
      // content.
      std::fputs(std::string(30 * 1000, ' ').c_str(), file);
      std::fclose(file);
    }
    // The save folder lies under the price root, so a copy reads and writes on the same place,
    // disk or memory.
    saved = std::string(prices.root()) + "saved/";
    std::filesystem::create_directories(saved);
    for (int i = 0; i < kIssues; ++i) {
      const std::string source = IssueFilePath(prices.root(), IssueFileKind::Prices, IssueAt(i));
      sources.push_back(source);
      // Keeps what follows the last slash, so "a/b/c" gives "c": the plain copy puts every file
      // straight into the one save folder.
      names.push_back(source.substr(source.rfind('/') + 1));
    }
  }
  // Both trees share the one global table, so its folders have to be pointed at this tree before a
  // job runs, or the job would work on the other place's files.
  void Use() const {
    std::snprintf(theIssueTable.PriceFolder, 256, "%s", prices.root());
    std::snprintf(theIssueTable.SystemFolder, 256, "%s", systemFolder);
  }
  static constexpr const char* kSystemFiles[] = {"MCode0.dat", "MCode1.dat", "MCode2.dat", "MCode3.dat",
                                                 "MCode4.dat", "MCode5.dat", "Plsel.dat"};
  BenchPriceFolder prices;
  char systemFolder[256];
  std::string saved;
  std::vector<std::string> sources;
  std::vector<std::string> names;
};

// The first call builds both trees, whichever place it asks for, and they stay until the program
// ends. The benchmarks call this ahead of their loops, which keeps the building out of the timed
// turns.
Tree& TreeOn(BenchPlace place) {
  static Tree disk(BenchPlace::Disk), ram(BenchPlace::Ram);
  Tree& tree = place == BenchPlace::Disk ? disk : ram;
  tree.Use();
  return tree;
}

// A turn on the disk takes seconds: fewer of them there.
int PairsOn(BenchPlace place) { return place == BenchPlace::Disk ? 3 : 10; }

void BM_SavePricesOverPlainCopyOut(benchmark::State& state, BenchPlace place) {
  Tree& tree = TreeOn(place);
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(
                           PairsOn(place),
                           [&] {
                             QuietJob job(JOB_SAVE_PRICES);
                             job.issueCount = kIssues;
                             // The list holds slot numbers in the issue table, not issue codes,
                             // and issueCount must match its length.
                             job.issueList = IssueSlots();
                             job.SetFolder(tree.saved.c_str());
                             // SkipWithError marks the run as failed but does not leave the
                             // lambda, so the remaining pairs still run.
                             if (DataJobWorker(job) != 1) state.SkipWithError("the save failed");
                           },
                           [&] {
                             for (const char* name : Tree::kSystemFiles) {
                               // FALSE lets the copy overwrite, which each turn after the first
                               // needs because the files are already there.
                               CopyFile(std::string(tree.systemFolder) + name, tree.saved + name, FALSE);
                             }
                             for (int i = 0; i < kIssues; ++i) CopyFile(tree.sources[i], tree.saved + tree.names[i], FALSE);
                             SyncFileSystemOf(tree.saved);
                           }));
  }
}
// One iteration is enough, as the repeated turns are the pairs inside it: 3 on the disk, 10 in
// memory.
TESVANE_BENCH_ON_BOTH_PLACES(BM_SavePricesOverPlainCopyOut, ->Iterations(1)->Unit(benchmark::kMillisecond));

// The job's boxes take OK: no further disk, and the dictionary is not taken (its question wants Yes).
void BM_RestorePricesOverPlainCopyIn(benchmark::State& state, BenchPlace place) {
  // The tree only creates the save folder. The save benchmark, registered earlier, fills it, so it
  // has to have run on the same place before this one.
  Tree& tree = TreeOn(place);
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(
                           PairsOn(place),
                           [&] {
                             QuietJob job(JOB_RESTORE_PRICES);
                             job.SetFolder(tree.saved.c_str());
                             if (DataJobWorker(job) != 1) state.SkipWithError("the restore failed");
                           },
                           [&] {
                             // Only the price files go back, with source and target swapped
                             // against the copy out; the system files are left where they are.
                             for (int i = 0; i < kIssues; ++i) CopyFile(tree.saved + tree.names[i], tree.sources[i], FALSE);
                             SyncFileSystemOf(tree.prices.root());
                           }));
  }
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_RestorePricesOverPlainCopyIn, ->Iterations(1)->Unit(benchmark::kMillisecond));

void BM_DeletePricePeriodOverPricebaseOpenWriteClose(benchmark::State& state, BenchPlace place) {
  Tree& tree = TreeOn(place);
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(
                           PairsOn(place),
                           [&] {
                             QuietJob job(JOB_DELETE_PRICE_PERIOD);
                             job.issueCount = kIssues;
                             job.issueList = IssueSlots();
                             // A range before every bar: each file is read, its ring and control
                             // written back unchanged.
                             job.date1 = 19900101;
                             // Both dates are decimal year, month and day, so the range is the
                             // whole of 1990. As no bar falls in it, the files keep their bars and
                             // every turn finds the same work.
                             job.date2 = 19901231;
                             job.ringMask = RING_DAILY;
                             if (DataJobWorker(job) != 1) state.SkipWithError("the period delete failed");
                           },
                           [&] {
                             for (int i = 0; i < kIssues; ++i) {
                               const BrandId id = IssueAt(i);
                               PBS_HANDLE handle = PBS_INVALID_HANDLE;
                               PBS_OpenBrandDataFile(tree.prices.root(), &id, &handle, PBS_MODE_READWRITE);
                               PriceFileControl control{};
                               // The control record is read and written back with the same bytes,
                               // so each file gets one small write for the sync to flush. The bars
                               // are not touched here, so the job's handling of them shows up in
                               // the ratio.
                               PBS_ReadDataRecord(handle, &control, kControlSlot);
                               PBS_WriteDataRecord(handle, &control, kControlSlot);
                               PBS_CloseFile(handle);
                             }
                             SyncFileSystemOf(tree.prices.root());
                           }));
  }
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_DeletePricePeriodOverPricebaseOpenWriteClose,
                             ->Iterations(1)->Unit(benchmark::kMillisecond));

}  // namespace
