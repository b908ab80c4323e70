#include "platform/win/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/win/text.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  if (folder.back() == '/') return folder + std::string(name);
  return folder + '/' + std::string(name);
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Names of this many ASCII letters at most are looked for by trying their other spellings, a look
// at one path each (the price and margin files' names have two letters); a longer name among its
// folder's entries, which reads the whole folder.
constexpr unsigned kMostLettersSpelt = 3;

// The spellings of name in byte order (capitals before small letters, letter by letter), each tried
// with one look: the first that exists, other than name itself. Empty when none does.
std::string FindSpellingIgnoringCase(const std::string& folder, std::string_view name, const std::size_t* letters,
                                     unsigned count) {
  std::string spelling(name);
  for (unsigned smallOnes = 0; smallOnes < (1u << count); ++smallOnes) {
    for (unsigned i = 0; i < count; ++i) {
      const char c = spelling[letters[i]];
      const bool small = (smallOnes >> (count - 1 - i) & 1u) != 0;
      spelling[letters[i]] = small ? static_cast<char>(c | 0x20) : static_cast<char>(c & ~0x20);
    }
    if (spelling != name && Exists(Join(folder, spelling))) return spelling;
  }
  return {};
}

// The entry of folder whose name equals name in another case; the first in byte order when
// several do, so the choice is stable. Empty when none does.
std::string FindEntryIgnoringCase(const std::string& folder, std::string_view name) {
  std::size_t letters[kMostLettersSpelt + 1];
  unsigned count = 0;
  for (std::size_t i = 0; i < name.size() && count <= kMostLettersSpelt; ++i) {
    if (IsAsciiLetter(name[i])) letters[count++] = i;
  }
  if (count <= kMostLettersSpelt) return FindSpellingIgnoringCase(folder, name, letters, count);
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  std::string best;
  while (dirent* e = readdir(dir)) {
    std::string_view entry = e->d_name;
    if (Utf8EqualNoCase(entry, name) && (best.empty() || entry < best)) best = entry;
  }
  closedir(dir);
  return best;
}

}  // namespace

std::string ResolvePath(std::string_view cp932Path) {
  struct stat st;
  bool found = false;
  return ResolvePath(cp932Path, &st, &found);
}

std::string ResolvePath(std::string_view cp932Path, struct stat* st, bool* found) {
  std::string path = Cp932ToUtf8(cp932Path);
  *found = !path.empty() && lstat(path.c_str(), st) == 0;
  if (path.empty() || *found) return path;
  // Most often the folder is spelt as it is (a new file in a known folder): only the name is
  // looked for among its entries.
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && slash + 1 < path.size()) {
    const std::string folder = path.substr(0, slash);
    struct stat dir;
    if (lstat(folder.c_str(), &dir) == 0 && S_ISDIR(dir.st_mode)) {
      const std::string entry = FindEntryIgnoringCase(folder, std::string_view(path).substr(slash + 1));
      if (entry.empty()) return path;
      std::string resolved = Join(folder, entry);
      *found = lstat(resolved.c_str(), st) == 0;
      return resolved;
    }
  }

  std::string resolved = path[0] == '/' ? "/" : "";
  bool missing = false;
  std::size_t pos = 0;
  while (pos < path.size()) {
    std::size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    std::string_view component(path.data() + pos, end - pos);
    pos = end + 1;
    if (component.empty()) continue;
    std::string exact = Join(resolved, component);
    if (missing || component == "." || component == ".." || Exists(exact)) {
      resolved = exact;
      continue;
    }
    std::string found = FindEntryIgnoringCase(resolved, component);
    missing = found.empty();
    resolved = missing ? exact : Join(resolved, found);
  }
  if (path.back() == '/' && resolved.back() != '/') resolved += '/';
  *found = !missing && lstat(resolved.c_str(), st) == 0;
  return resolved;
}

std::string ParentOfPath(const std::string& fsPath) {
  std::string_view p = fsPath;
  while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
  std::size_t slash = p.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(p.substr(0, slash));
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string_view LastPathComponent(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
