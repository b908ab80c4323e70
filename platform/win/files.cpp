/*
 * Carries out Win32 file calls on POSIX system calls. A CP932 path is turned into a file system
 * path by ResolvePath, the POSIX call is made, and a failure goes through Fail or FailErrno, which
 * set the last error and return FALSE. Copying writes a temporary beside the target and then puts
 * it in place; MoveFile falls back on that same copy when a rename cannot cross file systems.
 * FileFinder reads, filters and sorts a whole folder in FindFirst, then hands the entries out one
 * by one through FindNext.
 */
#include "platform/win/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/win/error.h"
#include "platform/win/own_modes.h"
#include "platform/win/paths.h"
#include "platform/win/temp_file.h"
#include "platform/win/text.h"

namespace {

// Win32 tells a missing file (its folder exists) from a missing folder on the way.
DWORD MissingError(const std::string& fsPath) {
  // stat follows links, so a link to a folder counts as a folder. A parent that is itself a file
  // gives ERROR_PATH_NOT_FOUND.
  struct stat st;
  std::string parent = ParentOfPath(fsPath);
  return stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ERROR_FILE_NOT_FOUND
                                                               : ERROR_PATH_NOT_FOUND;
}

// err is taken by value because MissingError makes a system call of its own, which may change
// errno. ENOENT alone needs the path, to choose between its two Win32 codes.
BOOL FailErrno(int err, const std::string& fsPath) {
  SetLastError(err == ENOENT ? MissingError(fsPath) : ErrorFromErrno(err));
  return FALSE;
}

BOOL Fail(DWORD code) {
  SetLastError(code);
  return FALSE;
}

// The bits add up: a folder ".x" with mode 0555 gives 0x10 | 0x01 | 0x02 = 0x13.
// FILE_ATTRIBUTE_NORMAL stands in only when no other bit is set.
DWORD AttributesOf(const struct stat& st, std::string_view name) {
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  if (!name.empty() && name[0] == '.') attributes |= FILE_ATTRIBUTE_HIDDEN;
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

// tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. The milliseconds
// stay 0, since a time_t has none; GetFileLastWriteTime fills them in itself.
SYSTEMTIME LocalTimeOf(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  SYSTEMTIME s{};
  s.wYear = static_cast<WORD>(tm.tm_year + 1900);
  s.wMonth = static_cast<WORD>(tm.tm_mon + 1);
  s.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  s.wDay = static_cast<WORD>(tm.tm_mday);
  s.wHour = static_cast<WORD>(tm.tm_hour);
  s.wMinute = static_cast<WORD>(tm.tm_min);
  s.wSecond = static_cast<WORD>(tm.tm_sec);
  return s;
}

// An inode number is unique only within its device, so both are compared. Two hard links to one
// file count as the same file.
bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The copy of from in a closed temporary beside to, for temp.Place; owner-writable with writable.
BOOL PrepareResolvedCopy(const std::string& from, const std::string& to, bool failIfExists, bool writable,
                         TempFileBeside& temp) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return FailErrno(errno, from);
  struct stat src;
  fstat(in, &src);
  struct stat dst;
  bool targetExists = stat(to.c_str(), &dst) == 0;
  // The first reason that applies wins, and it is found before the temporary is created, so a
  // refused copy leaves nothing behind. A file copied onto itself, under whatever spelling or
  // link, ends as ERROR_SHARING_VIOLATION.
  DWORD refusal = ERROR_SUCCESS;
  if (S_ISDIR(src.st_mode)) refusal = ERROR_ACCESS_DENIED;
  else if (targetExists && failIfExists) refusal = ERROR_FILE_EXISTS;
  else if (targetExists && S_ISDIR(dst.st_mode)) refusal = ERROR_ACCESS_DENIED;
  else if (targetExists && SameFile(src, dst)) refusal = ERROR_SHARING_VIOLATION;
  if (refusal != ERROR_SUCCESS) {
    close(in);
    return Fail(refusal);
  }
  if (!temp.Create(to)) {
    close(in);
    return FALSE;
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = read(in, buffer, sizeof buffer);
    // A signal that interrupts the read before any byte came is no failure; the read is made
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, because close may overwrite errno.
      int err = errno;
      close(in);
      return Fail(err == EIO ? ERROR_READ_FAULT : ErrorFromErrno(err));
    }
    if (n == 0) break;
    if (!temp.Write(buffer, static_cast<std::size_t>(n))) {
      close(in);
      return FALSE;
    }
  }
  close(in);
  // The copy is no less private than its source or the file it replaces, and the user's alone.
  fchmod(temp.fd(), (src.st_mode | (writable ? S_IWUSR : 0)) & OwnFileMode(targetExists ? &dst : nullptr));
  // Set after the last write, since each write would move the modification time to now. The access
  // time is the one fstat saw before the source was read.
  struct timespec times[2] = {src.st_atim, src.st_mtim};
  futimens(temp.fd(), times);
  return temp.Close(false);
}

BOOL CopyResolved(const std::string& from, const std::string& to, bool failIfExists) {
  TempFileBeside temp;
  return PrepareResolvedCopy(from, to, failIfExists, false, temp) && temp.Place(false, failIfExists);
}


// Wildcard match over CP932 characters; '*' and '?' are below every trail byte, so a byte that
// equals one of them is always the wildcard.
bool Match(std::string_view name, std::string_view pattern) {
  // The length in bytes of the character at i. A lead byte at the very end of the text counts as
  // one byte, so substr and the indexes stay within the text.
  auto charLen = [](std::string_view s, std::size_t i) -> std::size_t {
    return IsDbcsLeadByte(static_cast<BYTE>(s[i])) && i + 1 < s.size() ? 2 : 1;
  };
  std::size_t pi = 0;
  std::size_t ni = 0;
  while (pi < pattern.size()) {
    if (pattern[pi] == '*') {
      while (pi < pattern.size() && pattern[pi] == '*') ++pi;
      // A star at the end takes whatever is left, even nothing.
      if (pi == pattern.size()) return true;
      // Tries the rest of the pattern at each character start, so it never begins on a trail byte.
      // The end of the name is tried too, since the rest may match nothing more. With "ab.txt" and
      // "*.txt", k = 0 and 1 fail and k = 2 leaves ".txt", which matches.
      for (std::size_t k = ni; k <= name.size(); k += k < name.size() ? charLen(name, k) : 1) {
        if (Match(name.substr(k), pattern.substr(pi))) return true;
      }
      return false;
    }
    // Whatever is not a star needs a character of the name to stand against.
    if (ni >= name.size()) return false;
    std::size_t nl = charLen(name, ni);
    if (pattern[pi] == '?') {
      ++pi;
      ni += nl;
      continue;
    }
    std::size_t pl = charLen(pattern, pi);
    if (pl != nl || Cp932CompareNoCase(name.substr(ni, nl), pattern.substr(pi, pl)) != 0) return false;
    pi += pl;
    ni += nl;
  }
  // The pattern is used up; name characters left over mean no match, so "ab" does not match "a".
  return ni == name.size();
}

}  // namespace

int OpenFileDescriptor(std::string_view cp932Path, DWORD access, DWORD disposition) {
  std::string path = ResolvePath(cp932Path);
  bool r = access & GENERIC_READ;
  bool w = access & GENERIC_WRITE;
  // With neither access bit set the file is opened for reading.
  int flags = O_CLOEXEC | (r && w ? O_RDWR : w ? O_WRONLY : O_RDONLY);
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return -1;
  }
  int fd = open(path.c_str(), flags, kOwnFileMode);
  if (fd < 0) {
    // Opening a folder for writing fails with EISDIR; it is reported as a denied access, like the
    // folder caught after the open below.
    FailErrno(errno == EISDIR ? EACCES : errno, path);
    return -1;
  }
  struct stat st;
  const bool known = fstat(fd, &st) == 0;
  // POSIX lets a folder be opened for reading, so it has to be refused here, once the descriptor
  // tells what it is.
  if (known && S_ISDIR(st.st_mode)) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return -1;
  }
  // A file made here, or opened to be written anew, is the user's alone (a folder's default ACL
  // may have widened it).
  if (known && (flags & O_CREAT) != 0 && (st.st_mode & 0777) != OwnFileMode(&st)) fchmod(fd, OwnFileMode(&st));
  return fd;
}

BOOL CopyFile(std::string_view cp932Source, std::string_view cp932Target, BOOL failIfExists) {
  return CopyResolved(ResolvePath(cp932Source), ResolvePath(cp932Target), failIfExists);
}

BOOL PrepareCopy(std::string_view cp932Source, std::string_view cp932Target, bool writable, TempFileBeside& temp) {
  return PrepareResolvedCopy(ResolvePath(cp932Source), ResolvePath(cp932Target), false, writable, temp);
}

BOOL MoveFile(std::string_view cp932Source, std::string_view cp932Target) {
  std::string from = ResolvePath(cp932Source);
  std::string to = ResolvePath(cp932Target);
  struct stat src;
  // lstat, so that a symbolic link is moved itself and not what it points to.
  if (lstat(from.c_str(), &src) != 0) return FailErrno(errno, from);
  struct stat dst;
  if (lstat(to.c_str(), &dst) == 0) {
    if (!SameFile(src, dst)) return Fail(ERROR_ALREADY_EXISTS);
    // The target names the source in another case: rename it to the spelling given.
    to = ParentOfPath(to) + '/' + Cp932ToUtf8(LastPathComponent(cp932Target));
    // Already spelled as asked: nothing to rename.
    if (to == from) return TRUE;
  }
  if (RenameNoReplace(from, to)) return TRUE;
  DWORD code = GetLastError();
  // The target may have appeared since the lstat above; the caller gets the same code as for one
  // found there.
  if (code == ERROR_FILE_EXISTS) return Fail(ERROR_ALREADY_EXISTS);
  // The source was there a moment ago, so a missing file is put down to the target's side, and
  // MissingError looks at the target's parent folder.
  if (code != ERROR_NOT_SAME_DEVICE) return code == ERROR_FILE_NOT_FOUND ? Fail(MissingError(to)) : FALSE;
  // The last error is still ERROR_NOT_SAME_DEVICE from the rename.
  if (S_ISDIR(src.st_mode)) return FALSE;
  if (!CopyResolved(from, to, true)) return FALSE;
  // The source goes only after the copy is in place. If this fails, both files exist and the call
  // reports failure.
  if (unlink(from.c_str()) != 0) return FailErrno(errno, from);
  return TRUE;
}

BOOL DeleteFile(std::string_view cp932Path) {
  // The exact spelling, the common case, costs one system call; any other spelling goes through
  // the case-insensitive lookup.
  if (unlink(Cp932ToUtf8(cp932Path).c_str()) == 0) return TRUE;
  if (errno == EISDIR) return Fail(ERROR_ACCESS_DENIED);
  // Any other failure of the quick try, not just a missing name, leads to a second try on the
  // resolved path, and that one decides the error.
  std::string path = ResolvePath(cp932Path);
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return FailErrno(errno, path);
  if (S_ISDIR(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  return unlink(path.c_str()) == 0 ? TRUE : FailErrno(errno, path);
}

BOOL CreateDirectory(std::string_view cp932Path) {
  std::string path = ResolvePath(cp932Path);
  // chmod: the umask or the parent's default ACL may leave more than the user's own bits.
  if (mkdir(path.c_str(), kOwnFolderMode) == 0) {
    chmod(path.c_str(), kOwnFolderMode);
    return TRUE;
  }
  if (errno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
  // For mkdir, ENOENT means that a folder on the way is missing, so MissingError need not be
  // asked.
  return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
}

BOOL RemoveDirectory(std::string_view cp932Path) {
  std::string path = ResolvePath(cp932Path);
  if (rmdir(path.c_str()) == 0) return TRUE;
  // POSIX allows either code for a folder that still has entries.
  if (errno == EEXIST || errno == ENOTEMPTY) return Fail(ERROR_DIR_NOT_EMPTY);
  // ENOTDIR may mean the path itself or a component before it. If lstat finds the path, it is a
  // file or link in the place of a folder; otherwise the errno of lstat is reported.
  if (errno == ENOTDIR) {
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) return Fail(ERROR_DIRECTORY);
  }
  return FailErrno(errno, path);
}

DWORD GetFileAttributes(std::string_view cp932Path) {
  std::string path = ResolvePath(cp932Path);
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    FailErrno(errno, path);
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesOf(st, LastPathComponent(path));
}

BOOL SetFileAttributes(std::string_view cp932Path, DWORD attributes) {
  std::string path = ResolvePath(cp932Path);
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return FailErrno(errno, path);
  mode_t mode = st.st_mode & 07777;
  // Read-only takes the write bits from everyone, but clearing it gives back the owner's alone:
  // 0664 becomes 0444, then 0644.
  mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
  // No chmod when nothing changes, so a file the user may not change still succeeds if it is
  // already in the wanted state.
  if (mode == (st.st_mode & 07777)) return TRUE;
  return chmod(path.c_str(), mode) == 0 ? TRUE : FailErrno(errno, path);
}

BOOL GetFileSizeOf(std::string_view cp932Path, ULONGLONG& size) {
  std::string path = ResolvePath(cp932Path);
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return FailErrno(errno, path);
  if (S_ISDIR(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  size = static_cast<ULONGLONG>(st.st_size);
  return TRUE;
}

BOOL GetFileLastWriteTime(std::string_view cp932Path, SYSTEMTIME& localTime, std::int64_t* unixSeconds) {
  std::string path = ResolvePath(cp932Path);
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return FailErrno(errno, path);
  localTime = LocalTimeOf(st.st_mtim.tv_sec);
  // Whole milliseconds, cut and not rounded: 987654321 ns gives 987.
  localTime.wMilliseconds = static_cast<WORD>(st.st_mtim.tv_nsec / 1000000);
  if (unixSeconds) *unixSeconds = st.st_mtim.tv_sec;
  return TRUE;
}

BOOL GetDiskFreeSpaceEx(std::string_view cp932Path, ULONGLONG* freeToCaller, ULONGLONG* totalBytes,
                        ULONGLONG* totalFree) {
  std::string path = ResolvePath(cp932Path);
  struct statvfs vfs;
  if (statvfs(path.c_str(), &vfs) != 0) return FailErrno(errno, path);
  // The block counts are in units of f_frsize; f_bsize serves where that is 0. With a unit of
  // 4096, 1000 free blocks are 4096000 bytes.
  ULONGLONG unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
  if (freeToCaller) *freeToCaller = unit * vfs.f_bavail;
  if (totalBytes) *totalBytes = unit * vfs.f_blocks;
  if (totalFree) *totalFree = unit * vfs.f_bfree;
  return TRUE;
}

bool MatchesWildcard(std::string_view cp932Name, std::string_view cp932Pattern) {
  if (Match(cp932Name, cp932Pattern)) return true;
  // The second try drops a final ".*": "readme" fails against "*.*", which wants a dot, but
  // matches the "*" that is left.
  return cp932Pattern.size() >= 2 && cp932Pattern.substr(cp932Pattern.size() - 2) == ".*" &&
         Match(cp932Name, cp932Pattern.substr(0, cp932Pattern.size() - 2));
}

// The list is a snapshot: changes in the folder after this call do not show in FindNext. The old
// list is dropped first, so after a failure FindNext has nothing to give.
BOOL FileFinder::FindFirst(std::string_view cp932Pattern, FileFindData& data) {
  entries_.clear();
  next_ = 0;
  std::string_view namePattern = LastPathComponent(cp932Pattern);
  std::string_view folderPart = cp932Pattern.substr(0, cp932Pattern.size() - namePattern.size());
  std::string folder = folderPart.empty() ? "." : ResolvePath(folderPart);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return Fail(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
  while (dirent* e = readdir(dir)) {
    std::string_view fsName = e->d_name;
    if (fsName == "." || fsName == "..") continue;
    FileFindData entry;
    // A name without a CP932 spelling could not be opened again by the name the system sees.
    if (!TryUtf8ToCp932(fsName, entry.name) || !MatchesWildcard(entry.name, namePattern)) continue;
    struct stat st;
    std::string full = folder + (folder.back() == '/' ? "" : "/") + std::string(fsName);
    if (stat(full.c_str(), &st) != 0) continue;  // a dangling link or an entry removed meanwhile
    entry.attributes = AttributesOf(st, fsName);
    entry.size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
    entry.lastWriteSeconds = st.st_mtim.tv_sec;
    entry.lastWriteLocal = LocalTimeOf(st.st_mtim.tv_sec);
    entries_.push_back(std::move(entry));
  }
  closedir(dir);
  // Names that differ only in case can lie side by side here, so the bytes break the tie and the
  // order does not depend on readdir.
  std::sort(entries_.begin(), entries_.end(), [](const FileFindData& a, const FileFindData& b) {
    int c = Cp932CompareNoCase(a.name, b.name);
    return c != 0 ? c < 0 : a.name < b.name;
  });
  if (entries_.empty()) return Fail(ERROR_FILE_NOT_FOUND);
  return FindNext(data);
}

// At the end data is left as it was, and further calls keep failing the same way.
BOOL FileFinder::FindNext(FileFindData& data) {
  if (next_ >= entries_.size()) return Fail(ERROR_NO_MORE_FILES);
  data = entries_[next_++];
  return TRUE;
}
