// A fresh folder for one test, removed with everything in it when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string base = (std::filesystem::temp_directory_path() / "tesvane-test-XXXXXX").string();
    path_ = mkdtemp(base.data()) ? base : std::string();
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder's file-system path, without a trailing '/'; "+" joins a relative name to it.
  const std::string& path() const { return path_; }
  std::string operator+(const std::string& name) const { return path_ + "/" + name; }

  // Writes a file of the given content (file-system name relative to the folder).
  void Put(const std::string& name, const std::string& content) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << content;
  }
  // The content of a file, empty when it is missing.
  std::string Get(const std::string& name) const {
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Has(const std::string& name) const { return std::filesystem::exists(path_ + "/" + name); }
  // How many entries the folder holds (to find stray temporary files).
  std::size_t Count() const {
    std::size_t n = 0;
    for (auto it = std::filesystem::directory_iterator(path_); it != std::filesystem::directory_iterator(); ++it) ++n;
    return n;
  }

 private:
  std::string path_;
};
