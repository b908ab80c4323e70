#include "platform/win/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/read_to_end.h"
#include "platform/win/temp_file.h"

BOOL WriteFileSafely(std::string_view cp932Path, const void* data, std::size_t size, bool flush) {
  // One look at the target serves the case match, the folder check and the mode to keep.
  struct stat st;
  bool found = false;
  std::string path = ResolvePath(cp932Path, &st, &found);
  if (found && S_ISLNK(st.st_mode)) found = stat(path.c_str(), &st) == 0;
  if (found && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  TempFileBeside temp;
  if (!temp.Create(path, found && S_ISREG(st.st_mode) ? &st : nullptr) || !temp.Write(data, size)) return FALSE;
  return temp.Commit(flush, false);
}

namespace {

// `padding` zero bytes follow the file's in out, room for them taken before the first read.
template <class Bytes>
BOOL ReadWhole(std::string_view cp932Path, Bytes& out, std::size_t padding) {
  out.clear();
  int fd = OpenFileDescriptor(cp932Path, GENERIC_READ, OPEN_EXISTING);
  if (fd < 0) return FALSE;
  struct stat st;
  const std::size_t expected = fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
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

BOOL SyncFileSystemOf(std::string_view cp932Path) {
  std::string path = ResolvePath(cp932Path);
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return FALSE;
  }
  int r = syncfs(fd);
  int err = errno;
  close(fd);
  if (r != 0) {
    SetLastError(ErrorFromErrno(err));
    return FALSE;
  }
  return TRUE;
}
