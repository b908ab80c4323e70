// Whole-file writes that never destroy the previous file, and whole-file reads.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/page_bytes.h"
#include "platform/win/types.h"

// Writes data as the whole content of a file: into a temporary file in the same folder, then
// renamed over the old one. With flush, the data and the rename are on disk (fsync) before it
// returns, as the user's own entries need; a data job that writes many files passes false and
// calls SyncFileSystemOf once at its end. FALSE with the last error (ERROR_PATH_NOT_FOUND,
// ERROR_DISK_FULL, ERROR_ACCESS_DENIED, ...); the old file is then untouched and no temporary
// is left behind.
BOOL WriteFileSafely(std::string_view cp932Path, const void* data, std::size_t size, bool flush);

// The step at which a safe write failed: the file could not be created (its folder missing or not
// writable, a read-only file system, a folder of its name), its data not written (a full disk), or
// the written file not put in place.
enum class SafeWriteStep { Create, Write, Place };
// The same, telling the failed step, so a caller's result follows what failed and not only why.
BOOL WriteFileSafely(std::string_view cp932Path, const void* data, std::size_t size, bool flush, SafeWriteStep& failed);

class TempFileBeside;

// The first half of WriteFileSafely: the data in a closed temporary beside the file (flushed with
// flush), which temp.Place renames over it; for a writer of many files that syncs their file
// system once before it puts any in place. FALSE with the last error, as WriteFileSafely.
BOOL PrepareFileSafely(std::string_view cp932Path, const void* data, std::size_t size, bool flush,
                       TempFileBeside& temp);

// Reads the whole content of a file into out. FALSE with the last error (ERROR_FILE_NOT_FOUND,
// ERROR_ACCESS_DENIED for a folder, ...), out then empty.
BOOL ReadWholeFile(std::string_view cp932Path, std::vector<BYTE>& out);
// The same into page-aligned bytes, for a large file read into bytes kept from one read to the next,
// followed by kPageBytesPadding zero bytes that are not the file's.
BOOL ReadWholeFile(std::string_view cp932Path, PageBytes& out);

// Puts everything written to the file system that holds the path on disk (syncfs); FALSE with the
// last error when the path is missing.
BOOL SyncFileSystemOf(std::string_view cp932Path);
// The same for each file system that holds one of the paths, once each; FALSE with the last error
// of the first that fails, the others synced all the same.
BOOL SyncFileSystemsOf(const std::vector<std::string>& cp932Paths);

// For tests: called with each path of SyncFileSystemOf and SyncFileSystemsOf that opens, just before
// its file system is synced (or after, for a path of a file system the same call synced already),
// so a test sees what was on disk at each flush and of which path; a path that cannot be opened is
// synced by none and not seen. An empty one for none. Set while no writer runs.
void SetFileSystemSyncWatch(std::function<void(const std::string& cp932Path)> watch);
