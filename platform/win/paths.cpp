#include "platform/win/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/win/text.h"

namespace {

std::atomic<std::size_t> g_respelt{0};
std::atomic<std::size_t> g_foldersWalked{0};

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

// A path as it is on disk, component by component: each one that does not exist as given is
// looked for in its folder's entries; from the first that exists in no spelling on, the rest is
// kept as given, and *found is false.
std::string Walk(const std::string& path, bool* found) {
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
    std::string entry = FindEntryIgnoringCase(resolved, component);
    missing = entry.empty();
    resolved = missing ? exact : Join(resolved, entry);
  }
  *found = !missing;
  g_foldersWalked.fetch_add(1, std::memory_order_relaxed);
  return resolved;
}

// Folders found in another spelling than the one given, by the path given: each is walked once,
// and the files looked for in it afterwards cost no walk. An entry is dropped when its folder is
// no longer there (renamed or removed), and the next look walks again.
class FolderSpellings {
 public:
  std::optional<std::string> Find(const std::string& given) {
    std::lock_guard lock(mutex_);
    const auto it = folders_.find(given);
    if (it == folders_.end()) return std::nullopt;
    return it->second;
  }
  void Remember(const std::string& given, const std::string& onDisk) {
    std::lock_guard lock(mutex_);
    if (folders_.size() >= kMostFolders) folders_.clear();  // a bound, never reached by a data tree
    folders_[given] = onDisk;
  }
  void Forget(const std::string& given) {
    std::lock_guard lock(mutex_);
    folders_.erase(given);
  }

 private:
  static constexpr std::size_t kMostFolders = 256;
  std::mutex mutex_;
  std::unordered_map<std::string, std::string> folders_;
};

FolderSpellings& Spellings() {
  static FolderSpellings spellings;
  return spellings;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder on disk of a folder path given in any spelling, and whether it exists.
std::string FolderOnDisk(const std::string& given, bool* exists, bool* remembered) {
  *remembered = false;
  if (IsFolder(given)) {  // also when it has come to exist since another spelling was remembered
    *exists = true;
    return given;
  }
  if (std::optional<std::string> known = Spellings().Find(given)) {
    *remembered = *exists = true;
    return *known;
  }
  std::string onDisk = Walk(given, exists);
  *exists = *exists && IsFolder(onDisk);
  if (*exists) Spellings().Remember(given, onDisk);
  return onDisk;
}

// A path that does not exist as given, without a trailing '/', resolved as ResolvePath says.
std::string ResolveMissing(const std::string& path, struct stat* st, bool* found) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) {
    std::string resolved = Walk(path, found);
    *found = *found && lstat(resolved.c_str(), st) == 0;
    return resolved;
  }
  const std::string given = path.substr(0, slash);
  const std::string_view name = std::string_view(path).substr(slash + 1);
  for (;;) {
    bool exists = false, remembered = false;
    const std::string folder = FolderOnDisk(given, &exists, &remembered);
    std::string resolved = Join(folder, name);
    if (!exists) return resolved;
    // In a folder spelt otherwise the name may well be spelt as given.
    if (folder != given && lstat(resolved.c_str(), st) == 0) {
      *found = true;
      return resolved;
    }
    if (const std::string entry = FindEntryIgnoringCase(folder, name); !entry.empty()) {
      resolved = Join(folder, entry);
      if (lstat(resolved.c_str(), st) == 0) {
        *found = true;
        return resolved;
      }
    }
    // Not there: a new file, unless the folder remembered has gone meanwhile.
    if (!remembered || IsFolder(folder)) return resolved;
    Spellings().Forget(given);
  }
}

}  // namespace

PathLookups PathLookupsSoFar() {
  return {g_respelt.load(std::memory_order_relaxed), g_foldersWalked.load(std::memory_order_relaxed)};
}

std::string ResolvePath(std::string_view cp932Path) {
  struct stat st;
  bool found = false;
  return ResolvePath(cp932Path, &st, &found);
}

std::string ResolvePath(std::string_view cp932Path, struct stat* st, bool* found) {
  std::string path = Cp932ToUtf8(cp932Path);
  *found = !path.empty() && lstat(path.c_str(), st) == 0;
  if (path.empty() || *found) return path;
  g_respelt.fetch_add(1, std::memory_order_relaxed);
  std::string resolved = ResolveMissing(WithoutTrailingSlash(path), st, found);
  if (path.back() == '/' && resolved.back() != '/') resolved += '/';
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

std::string SpeltOnDisk(std::string_view cp932Path) {
  std::string spelt;
  return TryUtf8ToCp932(ResolvePath(cp932Path), spelt) ? spelt : std::string(cp932Path);
}
