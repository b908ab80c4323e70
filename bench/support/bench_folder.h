// A folder of its own for what one benchmark program writes, removed with everything in it when
// the object ends (the programs keep theirs in statics: at exit). A file benchmark runs on both
// places and names them: on the disk, where the writes meet the block device, and in memory, where
// nothing hides the program's own cost.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

enum class BenchPlace {
  Temporary,  // the temporary folder: runtime sockets and scratch that no timing reads
  Disk,       // below the build tree
  Ram,        // /dev/shm
};

// Registers a file benchmark taking its BenchPlace as "<function>/disk" and "<function>/tmpfs",
// each with the settings that follow (e.g. ->Iterations(1)).
#define TESVANE_BENCH_ON_BOTH_PLACES(function, settings)        \
  BENCHMARK_CAPTURE(function, disk, BenchPlace::Disk) settings; \
  BENCHMARK_CAPTURE(function, tmpfs, BenchPlace::Ram) settings

class BenchFolder {
 public:
  explicit BenchFolder(BenchPlace place = BenchPlace::Temporary) {
    std::filesystem::path base = std::filesystem::temp_directory_path();
    if (place == BenchPlace::Disk) base = TESVANE_BENCH_DISK_FOLDER;
    if (place == BenchPlace::Ram) base = "/dev/shm";
    std::error_code ignored;
    std::filesystem::create_directories(base, ignored);
    std::string folder = (base / "tesvane-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) != nullptr) path_ = folder + "/";
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  // The folder's path ending in '/', as the system passes folders; "" when it could not be made.
  const std::string& path() const { return path_; }
  const char* c_str() const { return path_.c_str(); }

 private:
  std::string path_;
};
