#include "analysis/engine/bda_file_io.h"

#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/safe_write.h"

#include <cerrno>
#include <unistd.h>

namespace {

bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_ACCESS_DENIED ||
         error == ERROR_INVALID_NAME || error == ERROR_FILENAME_EXCED_RANGE || error == ERROR_DIRECTORY;
}

}  // namespace

WORD ReadBDAFile(const char* path, std::size_t maxBytes, std::vector<BYTE>& out) {
  out.clear();
  ULONGLONG size = 0;
  if (!GetFileSizeOf(path, size)) return IsMissing(GetLastError()) ? kBDAFileOpenFailed : kBDAFileOther;
  // A file larger than any file of its kind is damaged; it is refused before it is read.
  if (size > maxBytes) return kBDAFileOther;
  if (!ReadWholeFile(path, out)) return IsMissing(GetLastError()) ? kBDAFileOpenFailed : kBDAFileOther;
  if (out.size() > maxBytes) {
    out.clear();
    return kBDAFileOther;
  }
  return kBDAFileDone;
}

WORD ReadBDAFileStart(const char* path, std::size_t maxBytes, std::vector<BYTE>& out) {
  out.assign(maxBytes, 0);
  const int fd = OpenFileDescriptor(path, GENERIC_READ, OPEN_EXISTING);
  if (fd < 0) {
    out.clear();
    return IsMissing(GetLastError()) ? kBDAFileOpenFailed : kBDAFileOther;
  }
  std::size_t got = 0;
  int error = 0;
  while (got < maxBytes) {
    const ssize_t n = read(fd, out.data() + got, maxBytes - got);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  out.resize(error == 0 ? got : 0);
  if (error == EISDIR) return kBDAFileOpenFailed;
  return error == 0 ? kBDAFileDone : kBDAFileOther;
}

WORD WriteBDAFile(const char* path, const void* data, std::size_t size, bool flush) {
  SafeWriteStep failed;
  if (WriteFileSafely(path, data, size, flush, failed)) return kBDAFileDone;
  // A file that cannot be created is 1 whatever the cause (a read-only file system too); a full
  // disk while writing or putting it in place 2.
  if (failed == SafeWriteStep::Create) return kBDAFileOpenFailed;
  const DWORD error = GetLastError();
  return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? kBDAFileDiskFull : kBDAFileOther;
}
