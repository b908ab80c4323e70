/*
 * Loads the issue dictionaries, one file of fixed-size records per market, into the issue table
 * and writes them back. LoadDictionary goes over the files twice: it first checks and counts them,
 * then adds the slots and lets ReadDictionaryFile fill them. Files that fail the format's checks
 * give no issues and are noted in DamagedDictionaries. Writing encodes a stretch of the table in
 * the same record layout and replaces the market's file.
 */
#include "issuedata/engine/issue_dictionary.h"

#include <cstring>
#include <string>
#include <vector>

#include "issuedata/engine/dictionary_check.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/error.h"
#include "platform/win/safe_write.h"
#include "platform/win/text.h"

namespace {

// The file's whole content, or false when it cannot be read or fails the format's checks (its
// reason then in damage, when asked for).
bool ReadDictionary(const char* folder, WORD market, std::vector<BYTE>& bytes, const char** damage = nullptr) {
  // Returns without touching damage, so a caller that set it to null can tell a file that cannot
  // be read from one that fails the checks.
  if (!ReadWholeFile(DictionaryFilePath(folder, market), bytes)) return false;
  const char* reason = DictionaryDamage(bytes, market);
  if (damage != nullptr) *damage = reason;
  return reason == nullptr;
}

bool IsManaged(WORD market) { return (theIssueTable.ManagedMarkets & kMarketBit[market]) != 0; }

}  // namespace

std::string DictionaryFilePath(const char* folder, WORD market) {
  return std::string(folder ? folder : "") + "mcode" + std::to_string(market) + ".dat";
}

SHORT CountDictionaryRecords(const char* folder, WORD market) {
  if (market >= 6) return DICT_BAD_MARKET;
  std::vector<BYTE> bytes;
  if (!ReadDictionary(folder, market, bytes)) return DICT_CANNOT_OPEN;
  return static_cast<SHORT>(bytes.size() / sizeof(DictionaryFileRecord));
}

// Drops single-byte characters and full-width blanks wherever they stand, and stops at a lead byte
// in the last column because its trail byte is not there. out needs room for width + 1 bytes.
void KeepFullWidthChars(char* out, const char* stored, std::size_t width) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < width; ++i) {
    const BYTE lead = static_cast<BYTE>(stored[i]);
    if (!IsDbcsLeadByte(lead)) continue;
    if (i + 1 >= width) break;
    // Stepping over the trail byte keeps it from being taken for a lead byte in the next turn.
    const BYTE trail = static_cast<BYTE>(stored[++i]);
    if (lead == 0x81 && trail == 0x40) continue;  // full-width blank
    out[n++] = static_cast<char>(lead);
    out[n++] = static_cast<char>(trail);
  }
  out[n] = '\0';
}

// A stored text may fill the field without a terminator, so out needs width + 1 bytes.
void CutAtFirstBlank(char* out, const char* stored, std::size_t width) {
  std::size_t n = 0;
  while (n < width && stored[n] != ' ' && stored[n] != '\0') {
    out[n] = stored[n];
    ++n;
  }
  out[n] = '\0';
}

// Fills slots that must already exist, starting at *nextIndex, and leaves the index behind the
// last one filled. The result is the number of records in the file, which is larger than the
// number taken when the slots run out.
SHORT CIssueTable::ReadDictionaryFile(const char* folder, WORD market, WORD* nextIndex) {
  if (market >= 6) return DICT_BAD_MARKET;
  std::vector<BYTE> bytes;
  if (!ReadDictionary(folder, market, bytes)) return DICT_CANNOT_OPEN;
  DictionaryChanged();
  const std::size_t count = bytes.size() / sizeof(DictionaryFileRecord);
  // The file is read again after the count, so the bound on IssueCount keeps a file that has grown
  // since then from running past the slots.
  for (std::size_t read = 0; read < count && *nextIndex < IssueCount; ++read) {
    DictionaryFileRecord record;
    // A record's offset in the byte buffer need not suit the struct's alignment, so it is copied
    // out first.
    std::memcpy(&record, bytes.data() + read * sizeof record, sizeof record);
    IssueEntry& issue = *IssueEntryTable[*nextIndex];
    issue.code = record.code;
    KeepFullWidthChars(issue.name, record.name, sizeof record.name);
    CutAtFirstBlank(issue.reading, record.reading, sizeof record.reading);
    issue.flags = record.flags | ISSUE_IN_DICTIONARY;
    ++*nextIndex;
  }
  return static_cast<SHORT>(count);
}

DWORD CIssueTable::LoadDictionary(const char* folder) {
  // A reload starts from an empty table, so no slot above the new count stays allocated.
  for (int i = 0; i < IssueCount; ++i) FreeIssueSlot(static_cast<SHORT>(i));
  IssueCount = 0;
  int total = 0;
  for (int element = 0; element < 6; ++element) MarketIssueCount[element] = 0;
  DamagedDictionaries().clear();
  for (int element = 0; element < 5; ++element) {
    const WORD market = kDictionaryMarkets[element];
    if (!IsManaged(market)) continue;
    // A file that fails the format's checks is not read as issues: the start tells of it.
    std::vector<BYTE> bytes;
    const char* damage = nullptr;
    const bool intact = ReadDictionary(folder, market, bytes, &damage);
    if (damage != nullptr) DamagedDictionaries().push_back({DictionaryFilePath(folder, market), damage});
    const SHORT count = intact ? static_cast<SHORT>(bytes.size() / sizeof(DictionaryFileRecord)) : DICT_CANNOT_OPEN;
    // A market whose file gives no records keeps its place in the array with a count of 0.
    MarketIssueCount[element] = count > 0 ? static_cast<WORD>(count) : 0;
    if (count > 0) total += count;
  }
  // Markets that hold more issues together than the table can form no dictionary: nothing of
  // them is kept, and the load reports the files as unreadable.
  if (total > kMaxIssues) {
    for (int element = 0; element < 6; ++element) MarketIssueCount[element] = 0;
    CodedIssueCount = 0;
    UncodedIssueCount = 0;
    CurrentGroupCount = 0;
    return DICT_LOAD_MISSING_FILE;
  }
  while (IssueCount < total) {
    // The loop relies on AddIssueSlot raising IssueCount. A result of 65535 means there was no
    // slot, and the load ends before the counts and the group list below are set.
    if (AddIssueSlot() == 65535) return DICT_LOAD_NO_SLOT;
  }
  bool failed = false;
  // One index runs through the markets: files of 3 and 2 records fill slots 0 to 2 and 3 to 4.
  WORD next = 0;
  for (WORD market : kDictionaryMarkets) {
    if (!IsManaged(market)) continue;
    // A missing JASDAQ file is not a failure.
    if (ReadDictionaryFile(folder, market, &next) == DICT_CANNOT_OPEN && market <= 3) failed = true;
  }
  CodedIssueCount = IssueCount;
  UncodedIssueCount = 0;
  CurrentGroupCount = IssueCount;
  // The current group starts as the whole table in its own order, position i showing issue i.
  for (int i = 0; i < IssueCount; ++i) *CurrentGroupList[i] = GroupListEntry{static_cast<WORD>(i), 0};
  // A failed file does not undo the load: the issues of the other markets stay in the table.
  return failed ? DICT_LOAD_MISSING_FILE : 0;
}

// The stretch from first to first + count - 1 must consist of filled slots, as the pointers are
// used unchecked.
std::vector<BYTE> EncodeDictionaryFile(int first, int count) {
  static constexpr char kProbe[] = "書き込みテスト";
  // With no issues to store, the bytes are a write-test text without its terminating zero, not
  // records.
  if (count <= 0) return std::vector<BYTE>(kProbe, kProbe + sizeof kProbe - 1);
  std::vector<BYTE> bytes(static_cast<std::size_t>(count) * sizeof(DictionaryFileRecord));
  for (int i = 0; i < count; ++i) {
    const IssueEntry& issue = *IssueEntryTable[first + i];
    BYTE* out = bytes.data() + static_cast<std::size_t>(i) * sizeof(DictionaryFileRecord);
    // The code is stored low byte first: 1000 is 0x03E8 and becomes E8 03.
    out[0] = static_cast<BYTE>(issue.code);
    out[1] = static_cast<BYTE>(issue.code >> 8);
    // strnlen ends at the array's size, so a name that fills it without a terminator is not read
    // past its end.
    CopyToBlankField(reinterpret_cast<char*>(out) + offsetof(DictionaryFileRecord, name), 12,
                     std::string_view(issue.name, strnlen(issue.name, sizeof issue.name)));
    CopyToBlankField(reinterpret_cast<char*>(out) + offsetof(DictionaryFileRecord, reading), 15,
                     std::string_view(issue.reading, strnlen(issue.reading, sizeof issue.reading)));
    out[offsetof(DictionaryFileRecord, flags)] = issue.flags | ISSUE_IN_DICTIONARY;
  }
  return bytes;
}

SHORT WriteDictionaryFile(const char* folder, WORD market, int first, int count) {
  const std::vector<BYTE> bytes = EncodeDictionaryFile(first, count);
  // The dictionary is the user's own: flushed before it replaces the old file.
  if (WriteFileSafely(DictionaryFilePath(folder, market), bytes.data(), bytes.size(), true)) return DICT_SAVE_OK;
  // The write's error decides the result: a missing path or file and denied access all count as a
  // failed open, while a full disk has a result of its own.
  switch (GetLastError()) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_ACCESS_DENIED:
      return DICT_SAVE_OPEN_FAILED;
    case ERROR_DISK_FULL:
      return DICT_SAVE_DISK_FULL;
    default:
      return DICT_SAVE_OTHER;
  }
}
