#include "platform/win/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/read_to_end.h"
#include "platform/win/temp_file.h"
#include "platform/win/text.h"

namespace {

// The data in a temporary beside the file, still open; failed tells the step that failed.
BOOL WriteTemporary(std::string_view cp932Path, const void* data, std::size_t size, TempFileBeside& temp,
                    SafeWriteStep& failed) {
  // One look at the target serves the case match, the folder check and the mode to keep.
  struct stat st;
  bool found = false;
  std::string path = ResolvePath(cp932Path, &st, &found);
  if (found && S_ISLNK(st.st_mode)) found = stat(path.c_str(), &st) == 0;
  failed = SafeWriteStep::Create;
  if (found && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!temp.Create(path, found && S_ISREG(st.st_mode) ? &st : nullptr)) return FALSE;
  failed = SafeWriteStep::Write;
  return temp.Write(data, size);
}

}  // namespace

BOOL WriteFileSafely(std::string_view cp932Path, const void* data, std::size_t size, bool flush, SafeWriteStep& failed) {
  TempFileBeside temp;
  if (!WriteTemporary(cp932Path, data, size, temp, failed)) return FALSE;
  failed = SafeWriteStep::Place;
  return temp.Commit(flush, false);
}

BOOL WriteFileSafely(std::string_view cp932Path, const void* data, std::size_t size, bool flush) {
  SafeWriteStep failed;
  return WriteFileSafely(cp932Path, data, size, flush, failed);
}

BOOL PrepareFileSafely(std::string_view cp932Path, const void* data, std::size_t size, bool flush,
                       TempFileBeside& temp) {
  SafeWriteStep failed;
  return WriteTemporary(cp932Path, data, size, temp, failed) && temp.Close(flush);
}

namespace {

// `padding` zero bytes follow the file's in out, room for them taken before the first read.
template <class Bytes>
BOOL ReadWhole(std::string_view cp932Path, Bytes& out, std::size_t padding) {
  out.clear();
  // The exact spelling, the common case, is opened at once; any other, and every error, goes
  // through the layer's open. One look serves the folder check and the size.
  int fd = open(Cp932ToUtf8(cp932Path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && (fd = OpenFileDescriptor(cp932Path, GENERIC_READ, OPEN_EXISTING)) < 0) return FALSE;
  struct stat st;
  if (fstat(fd, &st) != 0) st = {};
  if (S_ISDIR(st.st_mode)) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  const std::size_t expected = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  if (padding > 0) out.reserve(expected + 1 + padding);
  if (int err = ReadToEnd(fd, out, expected)) {
    close(fd);
    out.clear();
    SetLastError(err == EIO ? ERROR_READ_FAULT : ErrorFromErrno(err));
    return FALSE;
  }
  close(fd);
  out.resize(out.size() + padding, 0);
  return TRUE;
}

}  // namespace

BOOL ReadWholeFile(std::string_view cp932Path, std::vector<BYTE>& out) { return ReadWhole(cp932Path, out, 0); }

BOOL ReadWholeFile(std::string_view cp932Path, PageBytes& out) { return ReadWhole(cp932Path, out, kPageBytesPadding); }

namespace {

std::function<void(const std::string&)> g_syncWatch;

// Opens the path for a sync: the descriptor, or -1 with the last error. The watch sees only a path
// that opened: a sync of one that cannot is none.
int OpenForSync(std::string_view cp932Path) {
  const std::string path = ResolvePath(cp932Path);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
  } else if (g_syncWatch) {
    g_syncWatch(std::string(cp932Path));
  }
  return fd;
}

BOOL SyncAndClose(int fd) {
  const int r = syncfs(fd);
  const int err = errno;
  close(fd);
  if (r == 0) return TRUE;
  SetLastError(ErrorFromErrno(err));
  return FALSE;
}

}  // namespace

void SetFileSystemSyncWatch(std::function<void(const std::string& cp932Path)> watch) { g_syncWatch = std::move(watch); }

BOOL SyncFileSystemOf(std::string_view cp932Path) {
  const int fd = OpenForSync(cp932Path);
  return fd >= 0 && SyncAndClose(fd);
}

BOOL SyncFileSystemsOf(const std::vector<std::string>& cp932Paths) {
  std::vector<dev_t> synced;
  DWORD failure = 0;
  for (const std::string& path : cp932Paths) {
    const int fd = OpenForSync(path);
    struct stat st;
    if (fd >= 0 && fstat(fd, &st) == 0) {
      if (std::find(synced.begin(), synced.end(), st.st_dev) != synced.end()) {
        close(fd);
        continue;
      }
      synced.push_back(st.st_dev);
    }
    if (!(fd >= 0 && SyncAndClose(fd)) && failure == 0) failure = GetLastError();
  }
  if (failure == 0) return TRUE;
  SetLastError(failure);
  return FALSE;
}
