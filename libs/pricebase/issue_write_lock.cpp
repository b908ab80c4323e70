#include "libs/pricebase/issue_write_lock.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <time.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <utility>

#include "libs/pricebase/whole_file.h"

namespace {

constexpr SHORT kLockOpenFailed = -22;
constexpr long long kWaitLimitMs = 10000;
constexpr useconds_t kRetryPauseUs = 5000;

long long MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The files this process holds write locks on. flock cannot tell: two descriptors of one process
// exclude each other like two processes do, so a second handle would wait for itself.
std::mutex g_mutex;
std::set<std::pair<dev_t, ino_t>>& LockedFiles() {
  static std::set<std::pair<dev_t, ino_t>> files;
  return files;
}

bool IsLockedHere(const struct stat& st) {
  std::lock_guard lock(g_mutex);
  return LockedFiles().count({st.st_dev, st.st_ino}) != 0;
}

// Whether fsPath still names the locked file: a writer that finished meanwhile renamed its new file
// over it, which leaves the old one linked nowhere, so one name (the common case) needs no look at
// the path; a file linked under several names is looked up.
bool StillNamedBy(const std::string& fsPath, const struct stat& held) {
  if (held.st_nlink <= 1) return held.st_nlink == 1;
  struct stat now;
  return stat(fsPath.c_str(), &now) == 0 && now.st_dev == held.st_dev && now.st_ino == held.st_ino;
}

}  // namespace

SHORT IssueWriteLock::Acquire(const std::string& path, std::size_t size, FileBytes& bytes) {
  Release();
  const long long deadline = MonotonicMs() + kWaitLimitMs;
  for (;;) {
    int fd = -1;
    std::string fsPath;
    if (const SHORT opened = OpenIssueFile(path, fd, &fsPath); opened != 0) return opened;
    const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
    const int lockError = errno;
    // Looked at once the lock is taken, so that the link count tells whether the file was replaced.
    struct stat st;
    if (fstat(fd, &st) != 0 || IsLockedHere(st)) {
      close(fd);
      return kLockOpenFailed;
    }
    if (!locked) {
      close(fd);
      if (lockError != EWOULDBLOCK || MonotonicMs() >= deadline) return kLockOpenFailed;
      usleep(kRetryPauseUs);
      continue;
    }
    if (!StillNamedBy(fsPath, st)) {
      close(fd);  // also unlocks
      continue;
    }
    {
      std::lock_guard lock(g_mutex);
      if (!LockedFiles().insert({st.st_dev, st.st_ino}).second) {
        close(fd);
        return kLockOpenFailed;
      }
    }
    fd_ = fd;
    held_ = st;
    fsPath_ = std::move(fsPath);
    return ReadOpenIssueFile(fd, size, bytes);
  }
}

void IssueWriteLock::Release() {
  if (fd_ < 0) return;
  {
    std::lock_guard lock(g_mutex);
    LockedFiles().erase({held_.st_dev, held_.st_ino});
  }
  close(fd_);
  fd_ = -1;
  fsPath_.clear();
}

void IssueWriteLock::HandOver(FileCommit& commit) {
  if (fd_ < 0) return;
  {
    std::lock_guard lock(g_mutex);
    LockedFiles().erase({held_.st_dev, held_.st_ino});
  }
  commit.CloseWhenPlaced(fd_);
  fd_ = -1;
  fsPath_.clear();
}

SHORT WriteIssueFileUnder(const IssueWriteLock& lock, const std::string& bucketFolder, const std::string& path,
                          const BYTE* data, std::size_t size) {
  if (!lock.fsPath_.empty()) return RewriteIssueFile(lock.fsPath_, lock.held_, data, size);
  return WriteIssueFile(bucketFolder, path, data, size);
}

SHORT PrepareIssueFileUnder(const IssueWriteLock& lock, const std::string& bucketFolder, const std::string& path,
                            const BYTE* data, std::size_t size, CreatedModes& modes, TempFileBeside& temp) {
  if (!lock.fsPath_.empty()) return PrepareIssueRewrite(lock.fsPath_, lock.held_, data, size, modes, temp);
  return PrepareIssueFile(bucketFolder, path, data, size, temp);
}
