// A folder of its own under the temporary folder for what one benchmark program writes, removed
// with everything in it when the object ends (the programs keep theirs in statics: at exit).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

class BenchFolder {
 public:
  BenchFolder() {
    std::string base = (std::filesystem::temp_directory_path() / "tesvane-bench-XXXXXX").string();
    if (mkdtemp(base.data()) != nullptr) path_ = base + "/";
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
