/*
 * Wraps open, close, lseek, read, pread, preadv and write, and turns their outcomes into one
 * numbering of errors with a message text. The calls pass their outcome to one private step that
 * reads errno, so nothing that can change errno may run between the system call and that step.
 * Number and text live in the object and are overwritten by later calls; a success clears the
 * number but leaves the text. Win32 codes reach the same state through a switch of their own.
 */
#include "widgets/engine/posix_file.h"

#include "platform/win/error.h"
#include "platform/win/paths.h"
#include "platform/win/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

CPosixFile g_PosixFile;

namespace {

// The error numbers of the table, as the texts number them.
enum ErrorNumber {
  // These values are not the host's. On Linux, for example, errno 36 is ENAMETOOLONG, while 36
  // here is the deadlock error, so a raw errno must pass through ErrorNumberFromErrno before it is
  // stored or compared.
  kENOENT = 2, kENOEXEC = 8, kEBADF = 9, kECHILD = 10, kEAGAIN = 11, kENOMEM = 12, kEACCES = 13,
  kEEXIST = 17, kEXDEV = 18, kEINVAL = 22, kEMFILE = 24, kENOSPC = 28, kEDOM = 33, kERANGE = 34,
  kEDEADLOCK = 36, kENAMETOOLONG = 38, kENOLCK = 39, kENOSYS = 40, kENOTEMPTY = 41, kEILSEQ = 42,
};
// Errors the table's numbering has no name for are kept above it, so none is taken for another.
constexpr int kUnnamedBase = 1000;

struct ErrorEntry {
  int number;
  const char* text;
};
// Numbers without an entry, such as kENOTEMPTY or kENAMETOOLONG, are still returned as numbers but
// get kUndefinedText as their message.
constexpr ErrorEntry kErrorTexts[] = {
    {kENOENT, "ファイル名またはパス名が見つかりません。(ENOENT, 2)"},
    {kENOEXEC, "Exec format error.(ENOEXEC, 8)"},
    {kEBADF, "ファイルハンドルが無効です。(EBADF, 9)"},
    {kECHILD, "No spawned processes.(ECHILD, 10)"},
    {kEAGAIN, "No more processes.(EAGAIN, 11)"},
    {kENOMEM, "Not enough memory.(ENOMEM, 12)"},
    {kEACCES, "指定したファイルは、読み出し専用です。(EACCES, 13)"},
    {kEEXIST, "指定されたファイルは、既に存在します。(EEXIST, 17)"},
    {kEXDEV, "Cross-device link.(EXDEV, 18)"},
    {kEINVAL, "無効なパラメタの為、ファイルは開けません。(EINVAL, 22)"},
    {kEMFILE, "これ以上、ファイルを開けません。(EMFILE, 24)"},
    {kENOSPC, "ディスクに空きスペースがありません。(ENOSPC, 28)"},
    {kEDOM, "Math argument.(EDOM, 33)"},
    {kERANGE, "Result too large.(ERANGE, 34)"},
    {kEDEADLOCK, "Resource deadlock would occur.(EDEADLOCK, 36)"},
};
constexpr const char* kUndefinedText = "未定義エラーが発生しました。";

}  // namespace

std::string CPosixFile::SystemPath(const char* path) { return ResolvePath(path); }

int CPosixFile::ErrorNumberFromErrno(int err) {
  switch (err) {
    case 0: return 0;
    case ENOENT: return kENOENT;
    case ENOEXEC: return kENOEXEC;
    case EBADF: return kEBADF;
    case ECHILD: return kECHILD;
    case EAGAIN: return kEAGAIN;
    case ENOMEM: return kENOMEM;
    case EACCES: return kEACCES;
    case EEXIST: return kEEXIST;
    case EXDEV: return kEXDEV;
    case EINVAL: return kEINVAL;
    case EMFILE: return kEMFILE;
    case ENOSPC: return kENOSPC;
    case EDOM: return kEDOM;
    case ERANGE: return kERANGE;
    case EDEADLK: return kEDEADLOCK;
    case ENAMETOOLONG: return kENAMETOOLONG;
    case ENOLCK: return kENOLCK;
    case ENOSYS: return kENOSYS;
    case ENOTEMPTY: return kENOTEMPTY;
    case EILSEQ: return kEILSEQ;
    // EROFS, which is 30 on Linux, becomes 1030 and so gets the undefined-error text.
    default: return kUnnamedBase + err;
  }
}

void CPosixFile::SetErrorText(int err) {
  const char* text = kUndefinedText;
  for (const ErrorEntry& e : kErrorTexts)
    if (e.number == err) text = e.text;
  std::strncpy(m_errorText, text, sizeof m_errorText - 1);
  // strncpy writes no terminator when the text fills the whole copied length, so the last byte is
  // set here.
  m_errorText[sizeof m_errorText - 1] = '\0';
}

int CPosixFile::SetSystemError(unsigned long win32Error) {
  int number = 0;
  switch (win32Error) {
    case ERROR_SUCCESS: number = 0; break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: number = kENOENT; break;
    case ERROR_INVALID_HANDLE: number = kEBADF; break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: number = kENOMEM; break;
    case ERROR_ACCESS_DENIED: number = kEACCES; break;
    // A read-only file system is no refused permission: it is told apart as its errno is.
    case ERROR_WRITE_PROTECT: number = ErrorNumberFromErrno(EROFS); break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: number = kEEXIST; break;
    case ERROR_INVALID_PARAMETER: number = kEINVAL; break;
    case ERROR_TOO_MANY_OPEN_FILES: number = kEMFILE; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: number = kENOSPC; break;
    case ERROR_FILENAME_EXCED_RANGE: number = kENAMETOOLONG; break;
    // The remainder keeps the sum positive and within an int: code 32 gives 1032, and the largest
    // result is 100999.
    default: number = kUnnamedBase + static_cast<int>(win32Error % 100000); break;
  }
  m_lastError = number;
  // No error leaves the earlier text standing, as Result does after a success.
  if (number) SetErrorText(number);
  return number;
}

// Only -1 counts as failure, so Open can pass its descriptor straight in. errno is read here and
// must still be that of the failed call.
int CPosixFile::Result(int rc) {
  if (rc != -1) {
    m_lastError = 0;  // the text of the last failure stays
    return 0;
  }
  m_lastError = ErrorNumberFromErrno(errno);
  SetErrorText(m_lastError);
  return m_lastError;
}

int CPosixFile::Open(const char* path, int* fd, unsigned short mode) {
  int flags = O_RDONLY;
  if (mode == 2) flags = O_WRONLY;
  else if (mode == 3) flags = O_RDWR;
  else if (mode == 6) flags = O_WRONLY | O_CREAT | O_TRUNC;
  // A creating open skips the exact spelling: it would make a second file beside one whose name
  // differs only in case, where SystemPath finds the existing one.
  if (!(flags & O_CREAT)) {
    // A file spelt as on the disk opens at once; only a name not found so goes through the
    // case-insensitive lookup.
    *fd = ::open(Cp932ToUtf8(path).c_str(), flags | O_CLOEXEC);
    // Any other failure, such as a refused permission, is final, because another spelling would
    // not cure it.
    if (*fd >= 0 || (errno != ENOENT && errno != ENOTDIR)) return Result(*fd);
  }
  *fd = ::open(SystemPath(path).c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR);
  return Result(*fd);
}

int CPosixFile::Close(int fd) { return Result(::close(fd)); }

int CPosixFile::Seek(int fd, long offset, int origin, long* position) {
  // An origin other than 1 or 2 counts from the start.
  const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
  const off_t at = ::lseek(fd, offset, whence);
  // After a failed seek the caller's position holds -1, not the old offset.
  if (position) *position = at;
  return Result(at < 0 ? -1 : 0);
}

int CPosixFile::Read(int fd, void* buffer, unsigned count, unsigned* done) {
  ssize_t n;
  // A signal that arrives before any byte is transferred gives EINTR, and the call is simply
  // repeated. Other failures end the loop with errno intact for Result.
  do n = ::read(fd, buffer, count);
  while (n < 0 && errno == EINTR);
  if (done) *done = n < 0 ? 0 : static_cast<unsigned>(n);
  return Result(n < 0 ? -1 : 0);
}

int CPosixFile::ReadAt(int fd, long offset, void* buffer, unsigned count, unsigned* done) {
  ssize_t n;
  do n = ::pread(fd, buffer, count, offset);
  while (n < 0 && errno == EINTR);
  if (done) *done = n < 0 ? 0 : static_cast<unsigned>(n);
  return Result(n < 0 ? -1 : 0);
}

int CPosixFile::ReadAt(int fd, long offset, void* first, unsigned firstCount, void* second, unsigned secondCount,
                       unsigned* done) {
  // preadv fills the first span completely before it touches the second. With counts 100 and 50, a
  // *done of 120 means that 20 bytes reached the second buffer.
  const iovec spans[] = {{first, firstCount}, {second, secondCount}};
  ssize_t n;
  do n = ::preadv(fd, spans, 2, offset);
  while (n < 0 && errno == EINTR);
  if (done) *done = n < 0 ? 0 : static_cast<unsigned>(n);
  return Result(n < 0 ? -1 : 0);
}

// Writes once and does not loop for the rest: fewer bytes than count still return 0, so a caller
// that needs them all compares *done with count.
int CPosixFile::Write(int fd, const void* buffer, unsigned count, unsigned* done) {
  ssize_t n;
  do n = ::write(fd, buffer, count);
  while (n < 0 && errno == EINTR);
  if (done) *done = n < 0 ? 0 : static_cast<unsigned>(n);
  return Result(n < 0 ? -1 : 0);
}
