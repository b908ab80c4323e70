#include "platform/win/leftover_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/win/clock.h"
#include "platform/win/process.h"

namespace {

constexpr std::uint64_t kLookAgainMs = 60000;
constexpr char kSuffix[] = ".tmp";

// The writer's pid of a temporary's name ".<base>.<pid>.<8 hex digits>.tmp"; 0 for another name.
pid_t WriterOf(std::string_view name) {
  constexpr std::size_t kSalt = 8, kTail = kSalt + sizeof kSuffix - 1;
  if (name.size() < 1 + 2 + kTail + 2 || name[0] != '.' || name.substr(name.size() - 4) != kSuffix) return 0;
  const std::string_view salt = name.substr(name.size() - kTail, kSalt);
  if (name[name.size() - kTail - 1] != '.' || salt.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
    return 0;
  }
  std::string_view rest = name.substr(0, name.size() - kTail - 1);
  const std::size_t dot = rest.rfind('.');
  if (dot == 0 || dot == std::string_view::npos || rest.size() - dot - 1 > 9) return 0;
  pid_t pid = 0;
  for (char c : rest.substr(dot + 1)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// Whether the folder is due for a look, and if so notes that it is being looked at now.
bool DueForALook(const std::string& folder, bool everyTime) {
  static std::mutex mutex;
  static auto* looked = new std::unordered_map<std::string, std::uint64_t>;
  const std::uint64_t now = RealTickCount64();
  std::lock_guard lock(mutex);
  auto [it, first] = looked->try_emplace(folder, now);
  if (!first && !everyTime && now - it->second < kLookAgainMs) return false;
  it->second = now;
  return true;
}

// Removes the entry name of the folder dirFd when it is a temporary whose writer no longer runs (our
// own may be a write in progress on another thread).
void RemoveIfLeftOver(int dirFd, const char* name) {
  const pid_t writer = WriterOf(name);
  std::uint64_t start = 0;
  if (writer > 0 && writer != OwnProcessId() && !ProcessStartTime(writer, &start)) unlinkat(dirFd, name, 0);
}

}  // namespace

std::string TemporaryName(std::string_view base, unsigned int salt) {
  char tail[32];
  std::snprintf(tail, sizeof tail, ".%d.%08x%s", static_cast<int>(OwnProcessId()), salt, kSuffix);
  return "." + std::string(base.substr(0, 200)) + tail;
}

unsigned int NextTemporarySalt() {
  static std::atomic<unsigned int> next = [] {
    unsigned int start = 0;
    if (getrandom(&start, sizeof start, 0) != sizeof start) start = static_cast<unsigned int>(RealTickCount64());
    return start;
  }();
  return next.fetch_add(1, std::memory_order_relaxed);
}

void RemoveLeftoverTemporaries(const std::string& folder, bool everyTime) {
  if (!DueForALook(folder, everyTime)) return;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (dirent* e = readdir(dir)) RemoveIfLeftOver(dirfd(dir), e->d_name);
  closedir(dir);
}

namespace {

// Data trees are a few levels deep (the price folder's kinds and buckets); a deeper one is no tree of ours.
constexpr int kDeepestFolder = 8;

void RemoveUnder(int dirFd, int depth) {
  DIR* dir = fdopendir(dirFd);
  if (dir == nullptr) {
    close(dirFd);
    return;
  }
  while (dirent* e = readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    if (e->d_type == DT_DIR || e->d_type == DT_UNKNOWN) {
      const int sub = openat(dirfd(dir), e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub >= 0) {
        if (depth < kDeepestFolder) RemoveUnder(sub, depth + 1);
        else close(sub);
        continue;
      }
    }
    RemoveIfLeftOver(dirfd(dir), e->d_name);
  }
  closedir(dir);
}

}  // namespace

void RemoveLeftoverTemporariesUnder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) RemoveUnder(fd, 0);
}
