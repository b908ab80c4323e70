#include "libs/pricebase/whole_file.h"

#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/safe_write.h"

namespace {

// Codes shared with the margin files.
constexpr SHORT kOpenFailed = -22;
constexpr SHORT kDiskFull = -24;
constexpr SHORT kWriteFailed = -25;
constexpr SHORT kNoFile = -27;
constexpr SHORT kDamaged = -28;

SHORT WriteFailure() {
  const DWORD error = GetLastError();
  return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? kDiskFull : kWriteFailed;
}

}  // namespace

SHORT ReadIssueFile(const std::string& path, std::size_t size, std::vector<BYTE>& bytes) {
  if (!ReadWholeFile(path, bytes)) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? kNoFile : kOpenFailed;
  }
  return bytes.size() == size ? 0 : kDamaged;
}

SHORT WriteIssueFile(const std::string& bucketFolder, const std::string& path, const BYTE* data,
                     std::size_t size) {
  // Issue files are not flushed one by one; a data job syncs once at its end.
  if (WriteFileSafely(path, data, size, false)) return 0;
  if (GetLastError() != ERROR_PATH_NOT_FOUND) return WriteFailure();
  if (!CreateDirectory(bucketFolder) && GetLastError() != ERROR_ALREADY_EXISTS) return WriteFailure();
  return WriteFileSafely(path, data, size, false) ? 0 : WriteFailure();
}
