/*
 * Stores, finds, deletes and re-keys trend-line records in one file. Each entry point checks its
 * arguments, loads and decodes the whole file through ReadEntries, and works on the entries in
 * memory; those that change something hand the full list to WriteEntries. Nothing is kept between
 * calls, so each one starts from what is on disk.
 */
#include "libs/slantbook/slantbook.h"

#include <algorithm>
#include <string>
#include <vector>

#include "libs/slantbook/tline_file.h"
#include "platform/win/error.h"
#include "platform/win/safe_write.h"

namespace {

// 0x1C230001 passes (code 7203, market 1); 0x1C230100 has bit 8 set and is refused.
bool ValidKey(DWORD key) { return (key & 0xFF00u) == 0; }

std::string PathOf(const char* folder, const char* fileName) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + fileName;
}

// The file's entries: 0, 2 when there is none, or an error.
int ReadEntries(const std::string& path, std::vector<TLineEntry>& entries) {
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(path, bytes)) {
    // Fetched straight after the failed read, because a later system call may replace the last
    // error.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? SB_NO_FILE : SB_ERR_READ;
  }
  return DecodeTLineFile(bytes, entries) ? SB_OK : SB_ERR_DAMAGED;
}

// Trend lines are the user's own drawing: flushed to disk before the rename.
int WriteEntries(const std::string& path, const std::vector<TLineEntry>& entries) {
  const std::vector<BYTE> bytes = EncodeTLineFile(entries);
  return WriteFileSafely(path, bytes.data(), bytes.size(), true) ? SB_OK : SB_ERR_WRITE;
}

}  // namespace

int SB_OpenAndReadData(const char* folder, const char* fileName, DWORD key, int barKind, TLineFileRec* rec) {
  if (folder == nullptr || fileName == nullptr || rec == nullptr || !ValidKey(key) || barKind < 0 ||
      barKind > kMaxBarKind) {
    return SB_ERR_PARAM;
  }
  *rec = TLineFileRec{};
  std::vector<TLineEntry> entries;
  if (const int result = ReadEntries(PathOf(folder, fileName), entries); result != SB_OK) return result;
  for (const TLineEntry& e : entries) {
    if (e.key == key && e.barKind == barKind) {
      *rec = e.rec;
      return SB_OK;
    }
  }
  return SB_NO_RECORD;
}

int SB_OpenAndWriteData(const char* folder, const char* fileName, DWORD key, int barKind, const TLineFileRec* rec) {
  if (folder == nullptr || fileName == nullptr || rec == nullptr || !ValidKey(key) || barKind < 0 ||
      barKind > kMaxBarKind || rec->count > kTLineRecordCapacity) {
    return SB_ERR_PARAM;
  }
  const std::string path = PathOf(folder, fileName);
  std::vector<TLineEntry> entries;
  if (const int result = ReadEntries(path, entries); result != SB_OK) return result;
  // Only the counted lines go into a zeroed record, so whatever the caller left beyond the count
  // does not reach the file.
  TLineEntry stored{key, static_cast<WORD>(barKind), TLineFileRec{}};
  stored.rec.count = rec->count;
  for (int i = 0; i < rec->count; ++i) stored.rec.lines[i] = rec->lines[i];
  bool replaced = false;
  for (TLineEntry& e : entries) {
    // Replaces the first match, which is also the one SB_OpenAndReadData would return.
    if (e.key == key && e.barKind == barKind) {
      e = stored;
      replaced = true;
      break;
    }
  }
  if (!replaced) entries.push_back(stored);
  return WriteEntries(path, entries);
}

int SB_OpenAndDeleteBrand(const char* folder, const char* fileName, DWORD key) {
  if (folder == nullptr || fileName == nullptr || !ValidKey(key)) return SB_ERR_PARAM;
  const std::string path = PathOf(folder, fileName);
  std::vector<TLineEntry> entries;
  if (const int result = ReadEntries(path, entries); result != SB_OK) return result;
  const auto removed = std::erase_if(entries, [key](const TLineEntry& e) { return e.key == key; });
  return removed == 0 ? SB_NO_RECORD : WriteEntries(path, entries);
}

int SB_OpenAndChangeMarket(const char* folder, const char* fileName, DWORD key, int newMarket) {
  if (folder == nullptr || fileName == nullptr || !ValidKey(key) || newMarket < 0 || newMarket > 0xFF) {
    return SB_ERR_PARAM;
  }
  const std::string path = PathOf(folder, fileName);
  std::vector<TLineEntry> entries;
  if (const int result = ReadEntries(path, entries); result != SB_OK) return result;
  // Keeps the code and swaps the market: key 0x1C230001 with newMarket 3 becomes 0x1C230003.
  const DWORD newKey = (key & 0xFFFF0000u) | static_cast<DWORD>(newMarket);
  // The same market must end here: further down, the erase would take the key's own records for
  // those being replaced and remove them.
  if (newKey == key) {
    return std::any_of(entries.begin(), entries.end(), [key](const TLineEntry& e) { return e.key == key; })
               ? SB_OK
               : SB_NO_RECORD;
  }
  WORD movedKinds = 0;  // bit per bar kind that the key holds
  for (const TLineEntry& e : entries) {
    // A key with daily and monthly records gives 1 | 4 = 5. The shift stays small because decoding
    // refuses bar kinds above 2.
    if (e.key == key) movedKinds |= static_cast<WORD>(1u << e.barKind);
  }
  if (movedKinds == 0) return SB_NO_RECORD;
  // This has to come before the renaming, or the moved records would match newKey and be erased
  // too. With movedKinds 5, a weekly record already under newKey stays.
  std::erase_if(entries, [&](const TLineEntry& e) { return e.key == newKey && (movedKinds >> e.barKind & 1u); });
  for (TLineEntry& e : entries) {
    if (e.key == key) e.key = newKey;
  }
  return WriteEntries(path, entries);
}

int SB_CreateEmptyFile(const char* folder, const char* fileName, int records) {
  if (folder == nullptr || fileName == nullptr || records < 1) return SB_ERR_PARAM;
  const std::string path = PathOf(folder, fileName);
  std::vector<TLineEntry> entries;
  const int result = ReadEntries(path, entries);
  // Only a missing file is written, as a head without entries. A damaged or unreadable one returns
  // its error and is not overwritten.
  return result == SB_NO_FILE ? WriteEntries(path, {}) : result;
}
