// Files and folders by CP932 path, with Win32's results: FALSE (or the documented failure value)
// and the reason in GetLastError(). Every path is resolved case-insensitively (paths.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

class TempFileBeside;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x100;
constexpr DWORD FILE_ATTRIBUTE_COMPRESSED = 0x800;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

// Opens or creates a file as Win32's CreateFile does with access (GENERIC_READ and/or
// GENERIC_WRITE) and disposition; the POSIX descriptor, or -1 with ERROR_FILE_EXISTS (CREATE_NEW on
// an existing file), ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED (a folder) ...
int OpenFileDescriptor(std::string_view cp932Path, DWORD access, DWORD disposition);

// Copies a file, keeping its mode and last-write time; the target is replaced whole or not at all.
// With failIfExists an existing target fails with ERROR_FILE_EXISTS; a missing source gives
// ERROR_FILE_NOT_FOUND, a full disk ERROR_DISK_FULL, a folder as source or target ERROR_ACCESS_DENIED.
BOOL CopyFile(std::string_view cp932Source, std::string_view cp932Target, BOOL failIfExists);

// The first half of CopyFile over an existing target or none, for a writer of many files that puts
// them in place together (FileCommit): the copy closed in a temporary beside the target, for
// temp.Place; left writable by its owner with writable. FALSE with the last error, as CopyFile.
BOOL PrepareCopy(std::string_view cp932Source, std::string_view cp932Target, bool writable, TempFileBeside& temp);

// Moves or renames a file or folder. Unlike POSIX rename, an existing target is refused with
// ERROR_ALREADY_EXISTS (a change of case only of the same file is a rename); a file moves across
// file systems by copy and delete, a folder does not (ERROR_NOT_SAME_DEVICE).
BOOL MoveFile(std::string_view cp932Source, std::string_view cp932Target);

// Deletes a file; a folder is refused with ERROR_ACCESS_DENIED.
BOOL DeleteFile(std::string_view cp932Path);

// Creates one folder; ERROR_ALREADY_EXISTS when it (or a file of that name) exists,
// ERROR_PATH_NOT_FOUND when its parent is missing.
BOOL CreateDirectory(std::string_view cp932Path);

// Removes an empty folder; ERROR_DIR_NOT_EMPTY, ERROR_DIRECTORY for a file, ERROR_FILE_NOT_FOUND.
BOOL RemoveDirectory(std::string_view cp932Path);

// FILE_ATTRIBUTE_DIRECTORY, _READONLY (not writable by the owner), _HIDDEN (a name beginning with
// '.') or _NORMAL alone; INVALID_FILE_ATTRIBUTES with the last error when the path is missing.
DWORD GetFileAttributes(std::string_view cp932Path);

// Sets or clears the read-only state (the owner's write permission); other attributes have no
// counterpart and are accepted as they are.
BOOL SetFileAttributes(std::string_view cp932Path, DWORD attributes);

// The size of a file in bytes.
BOOL GetFileSizeOf(std::string_view cp932Path, ULONGLONG& size);

// The last-write time of a file or folder as local time, and as seconds since 1970 (UTC) when
// unixSeconds is given.
BOOL GetFileLastWriteTime(std::string_view cp932Path, SYSTEMTIME& localTime,
                          std::int64_t* unixSeconds = nullptr);

// Space on the file system that holds the path: free for this user, total, free in all (each may
// be null).
BOOL GetDiskFreeSpaceEx(std::string_view cp932Path, ULONGLONG* freeToCaller, ULONGLONG* totalBytes,
                        ULONGLONG* totalFree);

// One entry found by FileFinder.
struct FileFindData {
  DWORD attributes = 0;             // as GetFileAttributes
  ULONGLONG size = 0;               // 0 for folders
  std::int64_t lastWriteSeconds = 0;  // since 1970, UTC
  SYSTEMTIME lastWriteLocal = {};
  std::string name;                 // CP932, without the folder
};

// Lists the entries of a folder that match a wildcard, in case-insensitive name order.
// "." and "..", and names that have no CP932 spelling, are never listed.
class FileFinder {
 public:
  // The first entry of the pattern's folder whose name matches the pattern's last component: '*'
  // any run of characters, '?' one character (a double-byte one too), ASCII letters in any case,
  // a final ".*" also matching names without an extension (so "*.*" matches every name). FALSE with
  // ERROR_FILE_NOT_FOUND when nothing matches, ERROR_PATH_NOT_FOUND when the folder is missing.
  BOOL FindFirst(std::string_view cp932Pattern, FileFindData& data);

  // The next entry; FALSE with ERROR_NO_MORE_FILES after the last.
  BOOL FindNext(FileFindData& data);

 private:
  std::vector<FileFindData> entries_;
  std::size_t next_ = 0;
};

// True when a CP932 name matches a wildcard pattern by FileFinder's rules.
bool MatchesWildcard(std::string_view cp932Name, std::string_view cp932Pattern);
