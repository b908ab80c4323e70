/*
 * Reads issue files whole and replaces them through a temporary file. A read opens the path and
 * accepts the content only at the exact expected length. A write has two steps, filling the
 * temporary file and then placing it: the Write and Rewrite calls do both, while the Prepare calls
 * stop after the first and leave the placing to their caller. Whether the two-step calls flush
 * depends on a per-thread count that living FlushedIssueWrites objects raise.
 */
#include "libs/pricebase/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/safe_write.h"
#include "platform/win/temp_file.h"
#include "platform/win/text.h"

namespace {

// Codes shared with the margin files.
constexpr SHORT kOpenFailed = -22;
constexpr SHORT kReadFailed = -23;
constexpr SHORT kDiskFull = -24;
constexpr SHORT kWriteFailed = -25;
constexpr SHORT kNoFile = -27;
constexpr SHORT kDamaged = -28;

// Reads the thread's last error, so it must run before another call can overwrite it.
SHORT WriteFailure() {
  const DWORD error = GetLastError();
  return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? kDiskFull : kWriteFailed;
}

}  // namespace

SHORT OpenIssueFile(const std::string& path, int& fd, std::string* fsPath) {
  // The exact spelling is the common case and costs one system call; any other spelling goes
  // through the layer's case-insensitive lookup.
  std::string exact = Cp932ToUtf8(path);
  fd = open(exact.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    if (fsPath != nullptr) *fsPath = std::move(exact);
    return 0;
  }
  // Only a missing name goes to the slower lookup; other errors are carried into the last-error
  // value tested below.
  if (errno == ENOENT) {
    fd = OpenFileDescriptor(path, GENERIC_READ, OPEN_EXISTING);
    if (fd >= 0 && fsPath != nullptr) *fsPath = ResolvePath(path);
  } else {
    SetLastError(ErrorFromErrno(errno));
  }
  if (fd >= 0) return 0;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? kNoFile : kOpenFailed;
}

SHORT ReadOpenIssueFile(int fd, std::size_t size, FileBytes& bytes) {
  // One byte more than the file should hold tells a longer file from a whole one in one read.
  bytes.resize(size + 1);
  ssize_t n;
  // A signal can interrupt the read before data arrives; it is then repeated.
  do {
    n = pread(fd, bytes.data(), size + 1, 0);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    bytes.clear();
    return kReadFailed;
  }
  // With a size of 15988, a longer file yields 15989 bytes and a shorter one fewer than 15988, so
  // both count as damaged.
  bytes.resize(static_cast<std::size_t>(n));
  return bytes.size() == size ? 0 : kDamaged;
}

SHORT ReadIssueFile(const std::string& path, std::size_t size, FileBytes& bytes) {
  int fd = -1;
  if (const SHORT opened = OpenIssueFile(path, fd); opened != 0) return opened;
  const SHORT result = ReadOpenIssueFile(fd, size, bytes);
  close(fd);
  return result;
}

namespace {

// A count rather than a flag, so that nested FlushedIssueWrites objects keep flushing on until the
// outermost is gone.
thread_local int t_flushedWrites = 0;

bool Flushed() { return t_flushedWrites > 0; }

SHORT Prepare(const std::string& bucketFolder, const std::string& path, const BYTE* data, std::size_t size,
              bool flush, TempFileBeside& temp) {
  if (PrepareFileSafely(path, data, size, flush, temp)) return 0;
  if (GetLastError() != ERROR_PATH_NOT_FOUND) return WriteFailure();
  // The folder is made only after a write has failed for lack of it, and one that another writer
  // made meanwhile is accepted.
  if (!CreateDirectory(bucketFolder) && GetLastError() != ERROR_ALREADY_EXISTS) return WriteFailure();
  return PrepareFileSafely(path, data, size, flush, temp) ? 0 : WriteFailure();
}

SHORT PrepareRewrite(const std::string& fsPath, const struct stat& replaced, const BYTE* data, std::size_t size,
                     bool flush, CreatedModes* modes, TempFileBeside& temp) {
  // The chain stops at the first failing step, so WriteFailure sees that step's error.
  return temp.Create(fsPath, &replaced, modes) && temp.Write(data, size) && temp.Close(flush) ? 0 : WriteFailure();
}

// A failed preparation keeps its own code and nothing is placed.
SHORT Place(SHORT prepared, bool flush, TempFileBeside& temp) {
  if (prepared != 0) return prepared;
  return temp.Place(flush, false) ? 0 : WriteFailure();
}

}  // namespace

FlushedIssueWrites::FlushedIssueWrites() { ++t_flushedWrites; }
FlushedIssueWrites::~FlushedIssueWrites() { --t_flushedWrites; }

SHORT WriteIssueFile(const std::string& bucketFolder, const std::string& path, const BYTE* data,
                     std::size_t size) {
  TempFileBeside temp;
  return Place(Prepare(bucketFolder, path, data, size, Flushed(), temp), Flushed(), temp);
}

SHORT RewriteIssueFile(const std::string& fsPath, const struct stat& replaced, const BYTE* data, std::size_t size) {
  TempFileBeside temp;
  return Place(PrepareRewrite(fsPath, replaced, data, size, Flushed(), nullptr, temp), Flushed(), temp);
}

SHORT PrepareIssueFile(const std::string& bucketFolder, const std::string& path, const BYTE* data, std::size_t size,
                       TempFileBeside& temp) {
  // Not flushed, even while a FlushedIssueWrites object is alive.
  return Prepare(bucketFolder, path, data, size, false, temp);
}

SHORT PrepareIssueRewrite(const std::string& fsPath, const struct stat& replaced, const BYTE* data,
                          std::size_t size, CreatedModes& modes, TempFileBeside& temp) {
  return PrepareRewrite(fsPath, replaced, data, size, false, &modes, temp);
}
