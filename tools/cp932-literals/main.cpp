// cp932-literals <from> <to> <entry>...: mirrors each entry (a file or folder under <from>) to the
// same place under <to>, C++ sources with their non-ASCII narrow literals as CP932 escapes
// (literal_rewrite.h), every other file as it is. A file is written only when its bytes change,
// so a build of the copy redoes only what changed; files gone from <from> go from <to> too.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/literal-rewrite/literal_rewrite.h"

namespace fs = std::filesystem;

namespace {

bool ReadWhole(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad() && in.is_open();
}

bool IsSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".cpp" || ext == ".h" || ext == ".cc" || ext == ".hpp";
}

// Writes bytes to target unless it holds them already; through a temporary renamed over it.
bool WriteIfChanged(const fs::path& target, const std::string& bytes) {
  std::string old;
  if (fs::exists(target) && ReadWhole(target, old) && old == bytes) return true;
  fs::create_directories(target.parent_path());
  const fs::path temp = target.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  return !ec;
}

bool MirrorFile(const fs::path& from, const fs::path& to) {
  std::string bytes;
  if (!ReadWhole(from, bytes)) {
    std::fprintf(stderr, "cp932-literals: cannot read %s\n", from.c_str());
    return false;
  }
  if (IsSource(from)) {
    std::string rewritten, error;
    if (!RewriteNarrowLiterals(bytes, rewritten, error)) {
      std::fprintf(stderr, "cp932-literals: %s: %s\n", from.c_str(), error.c_str());
      return false;
    }
    bytes.swap(rewritten);
  }
  if (!WriteIfChanged(to, bytes)) {
    std::fprintf(stderr, "cp932-literals: cannot write %s\n", to.c_str());
    return false;
  }
  return true;
}

bool MirrorEntry(const fs::path& fromRoot, const fs::path& toRoot, const fs::path& entry) {
  const fs::path from = fromRoot / entry;
  const fs::path to = toRoot / entry;
  if (!fs::is_directory(from)) return MirrorFile(from, to);
  bool ok = true;
  std::set<fs::path> kept;
  for (const auto& item : fs::recursive_directory_iterator(from)) {
    if (!item.is_regular_file()) continue;
    const fs::path relative = fs::relative(item.path(), from);
    kept.insert(relative);
    ok = MirrorFile(item.path(), to / relative) && ok;
  }
  if (!fs::exists(to)) return ok;
  std::vector<fs::path> gone;
  for (const auto& item : fs::recursive_directory_iterator(to)) {
    if (item.is_regular_file() && !kept.count(fs::relative(item.path(), to))) gone.push_back(item.path());
  }
  for (const fs::path& path : gone) fs::remove(path);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: cp932-literals <from> <to> <entry>...\n");
    return 2;
  }
  bool ok = true;
  for (int i = 3; i < argc; ++i) ok = MirrorEntry(argv[1], argv[2], argv[i]) && ok;
  return ok ? 0 : 1;
}
