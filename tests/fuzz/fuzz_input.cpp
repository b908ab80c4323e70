/*
 * Gives each fuzz input a folder that is empty at its start and cuts the raw bytes into parts. One
 * scratch folder serves the whole process: StartInput empties it and PutFile fills it, both
 * through Folder. StartInput therefore has to come before an input's PutFile calls, as it deletes
 * whatever is there.
 */
#include "tests/fuzz/fuzz_input.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/win/test_hooks.h"

namespace fuzz {

namespace {

struct ScratchFolder {
  ScratchFolder() {
    std::string base = (std::filesystem::temp_directory_path() / "tesvane-fuzz-XXXXXX").string();
    if (mkdtemp(base.data()) == nullptr) std::abort();
    path = base + "/";
    // No script answers the boxes: each closes as a failed box, and nothing waits.
    testhooks::SetFailureReporter([](const std::string&) {});
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

ScratchFolder& Scratch() {
  // Destroyed only at a normal exit: std::abort skips the destructor, so the folder of a failing
  // input stays on disk.
  static ScratchFolder folder;
  return folder;
}

}  // namespace

const std::string& Folder() { return Scratch().path; }

void StartInput() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
  testhooks::Reset();
}

std::string PutFile(const std::string& name, std::string_view bytes) {
  const std::filesystem::path path = Folder() + name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

std::vector<std::string_view> SplitInto(std::string_view input, std::size_t count) {
  std::vector<std::string_view> parts;
  std::string_view rest = input;
  while (parts.size() + 1 < count) {
    // A lone byte is no length; it is left in place and ends up in the last part.
    if (rest.size() < 2) {
      parts.emplace_back();
      continue;
    }
    // Without the unsigned casts, bytes from 0x80 up could turn negative. Bytes 5 and 1 give 5 +
    // 256 = 261.
    const std::size_t wanted = static_cast<unsigned char>(rest[0]) | static_cast<std::size_t>(static_cast<unsigned char>(rest[1])) << 8;
    rest.remove_prefix(2);
    const std::size_t first = wanted < rest.size() ? wanted : rest.size();
    parts.push_back(rest.substr(0, first));
    rest.remove_prefix(first);
  }
  parts.push_back(rest);
  return parts;
}

std::pair<std::string_view, std::string_view> SplitInTwo(std::string_view input) {
  const std::vector<std::string_view> parts = SplitInto(input, 2);
  return {parts[0], parts[1]};
}

}  // namespace fuzz
