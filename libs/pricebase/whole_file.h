// Whole-file reads and safe whole-file writes of the per-issue data files, with the libraries'
// result codes (the same numbers for price and margin files).
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/own_modes.h"
#include "platform/win/temp_file.h"
#include "platform/win/types.h"
#include "platform/win/unset_elements.h"

// An allocator whose sizing leaves new elements unset (a value given is still copied in).
template <typename T>
struct UnsetAllocator : std::allocator<T>, LeavesNewElementsUnset {
  UnsetAllocator() = default;
  template <typename U>
  UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
};

// A whole file's bytes: a read sizes them and fills them where they stay, without zeroing them
// first.
using FileBytes = std::vector<BYTE, UnsetAllocator<BYTE>>;

// 0 with the file's bytes; -27 when the file is missing, -22 when it cannot be opened, -23 when
// reading fails, -28 when it does not hold exactly `size` bytes.
SHORT ReadIssueFile(const std::string& path, std::size_t size, FileBytes& bytes);
// Opens the file for reading: 0 and the descriptor, and in *fsPath when given the file-system path
// that named it; -27 when it is missing, -22 when it cannot be opened.
SHORT OpenIssueFile(const std::string& path, int& fd, std::string* fsPath = nullptr);
// Reads an open file from its start: 0 with its bytes; -23 when reading fails, -28 when it does
// not hold exactly `size` bytes.
SHORT ReadOpenIssueFile(int fd, std::size_t size, FileBytes& bytes);
// Writes the file whole through a temporary file renamed over the old one, creating the bucket
// folder when it is missing: 0, -24 when the disk is full, -25 for another failure. The file is
// not flushed: a data job syncs once at its end, a batch before its renames; while a
// FlushedIssueWrites lives on the thread, its data and its rename are on disk when it returns.
SHORT WriteIssueFile(const std::string& bucketFolder, const std::string& path, const BYTE* data,
                     std::size_t size);
// The same over a file known to be at fsPath (a file-system path) with the stat `replaced`.
SHORT RewriteIssueFile(const std::string& fsPath, const struct stat& replaced, const BYTE* data, std::size_t size);

// The first halves of the two, for a batch that syncs its files' data before it renames any: the
// new content in a closed temporary beside the file, for temp.Place; the same codes.
SHORT PrepareIssueFile(const std::string& bucketFolder, const std::string& path, const BYTE* data, std::size_t size,
                       TempFileBeside& temp);
SHORT PrepareIssueRewrite(const std::string& fsPath, const struct stat& replaced, const BYTE* data,
                          std::size_t size, CreatedModes& modes, TempFileBeside& temp);

// While one lives, the issue files this thread writes outside a batch are flushed one by one, for a
// commit of a file or two (an issue's download) that no job's sync follows.
class FlushedIssueWrites {
 public:
  FlushedIssueWrites();
  ~FlushedIssueWrites();
  FlushedIssueWrites(const FlushedIssueWrites&) = delete;
  FlushedIssueWrites& operator=(const FlushedIssueWrites&) = delete;
};
