// A thousand new files in one folder, as a data job makes the price files of new issues: each
// written safely through the layer (its name looked for in other spellings first, a temporary
// renamed to it), timed in turns with the same files made by plain system calls (a temporary
// created, written, closed and renamed), on the disk and in memory. Each turn starts from an
// empty folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/paired_ratio.h"
#include "libs/pricebase/issue_file_path.h"
#include "platform/win/safe_write.h"

namespace {

constexpr int kFiles = 1000;

void BM_NewFilesOverPlainCreates(benchmark::State& state, BenchPlace place) {
  const BenchFolder root(place);
  const std::string folder = root.path() + IssueBucketName(IssueFileKind::Prices, 10) + "/";
  std::vector<std::string> paths;
  for (int i = 0; i < kFiles; ++i) paths.push_back(folder + "Dd0" + std::to_string(1000 + i));
  const std::vector<char> bytes(1024, 'x');
  auto empty = [&] {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  };
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(
                           10,
                           [&] {
                             for (const std::string& path : paths) WriteFileSafely(path, bytes.data(), bytes.size(), false);
                           },
                           [&] {
                             for (const std::string& path : paths) {
                               const std::string temp = path + ".tmp";
                               const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                               benchmark::DoNotOptimize(write(fd, bytes.data(), bytes.size()));
                               close(fd);
                               rename(temp.c_str(), path.c_str());
                             }
                           },
                           empty));
  }
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_NewFilesOverPlainCreates, ->Iterations(1)->Unit(benchmark::kMillisecond));

}  // namespace
