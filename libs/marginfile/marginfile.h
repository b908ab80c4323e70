// Margin-balance files: one file per issue under the margin folder, holding up to 190 weeks.
// Every call returns a signed 16-bit code, 0 for success.
//
// A handle keeps the whole file in memory while it is open; closing writes it whole, safely
// (temporary file renamed over the old one), when it was written or created. A handle holds the
// file's write lock until it is closed: a second handle of this process on the file is refused
// (-22), another process's writer waits for it; readers take no lock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libs/marginfile/margin_records.h"
#include "libs/pricebase/price_records.h"
#include "platform/win/file_commit.h"
#include "platform/win/types.h"

using MGQ_HANDLE = int;
constexpr MGQ_HANDLE MGQ_INVALID_HANDLE = 0;

// Open modes.
constexpr int MGQ_MODE_OPEN = 3;
constexpr int MGQ_MODE_CREATE = 6;

// Result codes (the numbers the price files use for the same failures).
constexpr SHORT MGQ_OK = 0;
constexpr SHORT MGQ_ERR_PARAM = -20;      // argument out of range (mode, market, count)
constexpr SHORT MGQ_ERR_HANDLE = -21;     // not an open handle
constexpr SHORT MGQ_ERR_OPEN = -22;       // the file exists but cannot be read
constexpr SHORT MGQ_ERR_DISK_FULL = -24;  // no space left for the file
constexpr SHORT MGQ_ERR_WRITE = -25;      // writing failed for another reason
constexpr SHORT MGQ_ERR_NO_FILE = -27;    // the issue has no margin file
constexpr SHORT MGQ_ERR_DAMAGED = -28;    // wrong file size, or a record count above 190
constexpr SHORT MGQ_ERR_EMPTY = -31;      // the file holds no records
constexpr SHORT MGQ_ERR_TOO_OLD = -40;    // older than the oldest week of a full buffer

// Opens the file (mode 3) or starts a new empty one, capacity 190 (mode 6): 0 and a
// handle; -27 when mode 3 finds no file, -28 when the file is damaged, -20 for another mode;
// -22 while the file has a handle in this process, or one of another process not closed in 10 s.
SHORT MGQ_OpenBrandDataFile(const char* folder, BrandId id, MGQ_HANDLE* handle, int mode);
// The whole file; -28 when its count is above 190 (the buffer is then left alone).
SHORT MGQ_ReadAllData(MGQ_HANDLE handle, MarginFileBuffer* buffer);
// Replaces the whole file; -20 for a count above 190.
SHORT MGQ_WriteAllData(MGQ_HANDLE handle, const MarginFileBuffer* buffer);
// Writes the file when it was written or created and closes the handle: 0, or the write's code.
SHORT MGQ_CloseDataFile(MGQ_HANDLE handle);

// In memory: puts the week in date order and raises the count, replacing a week of the same date;
// a full buffer drops its oldest week. -40 when the buffer is full and the week older than its
// oldest (buffer unchanged); -20 for a count above 190.
SHORT MGQ_InsertRecord(MarginFileBuffer* buffer, const MarginRecord* record);

// Open, read the whole file, close: 0; -27 no file; -31 a file without records (the buffer holds
// it); other codes are failures.
SHORT MGQ_OpenAndReadData(const char* folder, BrandId id, MarginFileBuffer* buffer);
// Creates or replaces the file with the buffer, creating its sub-folder; -22 while the
// file has a handle.
SHORT MGQ_OpenAndWriteData(const char* folder, BrandId id, const MarginFileBuffer* buffer);
// The path of the margin file under folder, as a message names the file.
std::string MGQ_FilePathOf(const char* folder, BrandId id);

// While one lives on the thread, the margin files its handles write are kept (their contents and
// their write locks) instead of written at each close, and written when it ends: every file's new
// content beside it, one sync of their file system, the renames, one sync of those, so that a
// power cut leaves each file old or new. A handle or a read of a kept file on the thread takes the
// kept content. Past half the open-file limit the files kept so far are written the same way.
class MarginFileBatch {
 public:
  MarginFileBatch();
  ~MarginFileBatch();  // Commit, when it has not run
  MarginFileBatch(const MarginFileBatch&) = delete;
  MarginFileBatch& operator=(const MarginFileBatch&) = delete;

  // Writes the kept files: 0, or the first failure (-24, -25), that file keeping its old content; a
  // failed first sync leaves every file old (-25). The paths of the files left old are added to
  // unwritten, and steps told of each file written and put in place, when given.
  SHORT Commit(std::vector<std::string>* unwritten = nullptr, CommitSteps* steps = nullptr);

  // Commit in halves, for a commit that puts other files in place with these, as PriceFileBatch's.
  std::size_t End();
  SHORT PrepareInto(FileCommit& commit, std::vector<std::string>* unwritten);

 private:
  struct Ended;  // the files kept when the batch ended, until they are prepared
  bool outer_;
  std::unique_ptr<Ended> ended_;
};
