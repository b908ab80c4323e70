// The one table of issues that every part of the program names issues by: the records, the current
// group's display order, the counts, the managed markets, the data folders and the start-up facts.
#pragma once

#include <string>

#include "issuedata/engine/issue_entry.h"
#include "platform/win/types.h"

// Slot i holds issue index i; slots at and above theIssueTable.IssueCount are null. The table owns
// the records.
extern IssueEntry* IssueEntryTable[kMaxIssues];
// The issues of the current group in display order; the first CurrentGroupCount are valid. Slot i's
// entry is allocated with issue slot i; sorting moves contents, never the pointers.
extern GroupListEntry* CurrentGroupList[kMaxIssues];

// Creates a zeroed record and a list entry {0xFFFF, 0} in slot `index`, releasing what was there:
// 1, or 0 for an index outside 0-9998 or a failed allocation (the slot is then empty).
DWORD AllocIssueSlot(SHORT index);
// Deletes the record and the list entry of slot `index` and empties the slot: 1, or 0 for an
// index outside 0-9998. The counts are the caller's.
DWORD FreeIssueSlot(SHORT index);

// Sort keys of the current group list.
constexpr SHORT SORT_KEY_CODE = -2;
constexpr SHORT SORT_KEY_MARKET = -1;
constexpr SHORT SORT_KEY_CHANGE_CLOSE = 0;
constexpr SHORT SORT_KEY_CHANGE_OPEN = 1;
constexpr SHORT SORT_KEY_PCT_CLOSE = 2;
constexpr SHORT SORT_KEY_PCT_OPEN = 3;
constexpr SHORT SORT_KEY_CURRENT = 4;
constexpr SHORT SORT_KEY_VOLUME = 5;

// Each market's bit in CIssueTable::ManagedMarkets (market 4 has none).
constexpr DWORD kMarketBit[6] = {0x01, 0x02, 0x04, 0x08, 0, 0x20};

class CIssueTable {
 public:
  // Zeroes the counts and folders; GroupListReady 1, "ReadRDatFlg" 1, "AlarmCtrl" 2. The version,
  // documents folder and screen are filled at application start (InitSystemInfo).
  CIssueTable();
  // Frees every record and list entry.
  ~CIssueTable();
  CIssueTable(const CIssueTable&) = delete;
  CIssueTable& operator=(const CIssueTable&) = delete;

  // Fills OsKind, DocumentsFolder ("C:/" when the user has none) and the screen fields; called
  // once when the application starts, before its start-up checks.
  void InitSystemInfo();
  // OsKind from the running system's version information.
  void DetectWindowsVersion();
  // Stores the program's own folder, with its trailing separator, in ProgramFolder and OwnFolder.
  void InitProgramFolder();

  // Allocates slot IssueCount and raises IssueCount: the new index, or 65535 (count unchanged).
  int AddIssueSlot();
  // After a maintenance commit: orders the issues by market and code (issues without a code
  // after them, removed ones last), frees the removed ones (code 10000) and recounts every count.
  void CountIssues();

  // The value of a sort key for the issue at a position of the current group list; 0 for an
  // unknown key.
  double GetSortValue(SHORT pos, SHORT key) const;
  // Sorts positions lo..hi by a key, order 0 ascending, any other descending. Not stable.
  void SortRange(SHORT lo, SHORT hi, SHORT key, WORD order);
  // Sorts positions lo..hi by market, then by code within each market.
  void SortRangeByCode(SHORT lo, SHORT hi);
  // Orders every run of equal key values by market and code.
  void SortTiesByMarketCode(SHORT key);
  // Sorts the whole list by "RSortKind" in the order "RSortRank", breaks ties by market and code
  // and keeps the current issue current. Nothing when the list is empty.
  void Resort();
  // The first position of an issue in the current group list, or -1.
  SHORT FindGroupPos(WORD issueIndex) const;

  // Builds the table from the dictionary files in folder of the managed markets (0, 1, 2, 3, 5),
  // each market's issues in file order, and lists them all as the current group. 0, or
  // DICT_LOAD_MISSING_FILE when a file of market 0-3 could not be opened (that market then has no
  // issues) or when the markets hold more than 9999 issues together (the table is then empty), or
  // DICT_LOAD_NO_SLOT when a slot could not be allocated (the slots made stay counted).
  DWORD LoadDictionary(const char* folder);
  // Fills the slots from *nextIndex on with a market's records, up to IssueCount, and advances
  // *nextIndex: the file's record count, -1 when it cannot be opened (nothing filled), -20 for a
  // market number of 6 or more.
  SHORT ReadDictionaryFile(const char* folder, WORD market, WORD* nextIndex);

  // Writes the snapshot "RealTime.Dat" of the system folder safely (flushed): 1, or 0 after
  // showing why (the previous file then stays).
  DWORD SaveRealTimeDat();
  // Restores the quote marks, QuoteDay and the matching issues (whole records, or only their alarm
  // settings; see SnapshotFullRestore) from the snapshot: 1 when it was read to the end, 0 when it
  // is missing or of another format (silently) or damaged (with a message; what was restored
  // until then stays).
  DWORD LoadRealTimeDat();

  // BrandPointInverseColor := the inverse of "BrandPointColor" in its lowest 24 bits.
  void UpdateInverseColor();
  // Turns the alarm check off in every issue.
  void ClearAllAlarms();

  // A new DictionaryRevision: called wherever slots are made or freed, or issues get their codes
  // and markets or change places.
  void DictionaryChanged() {
    if (++DictionaryRevision == 0) DictionaryRevision = 1;
  }

  SHORT IssueCount = 0;
  WORD MarketIssueCount[6] = {};
  SHORT CodedIssueCount = 0;
  WORD UncodedIssueCount = 0;
  DWORD ManagedMarkets = 0;
  DWORD MarketFlagSetting = 0;
  WORD QuoteDay = 0;
  char ProgramFolder[256] = {};
  // The running program's own folder: the sibling programs and the converter start from it,
  // whatever "ModulePath" put into ProgramFolder.
  char OwnFolder[256] = {};
  char SystemFolder[256] = {};
  char IntradayFolder[256] = {};
  char PriceFolder[256] = {};
  char MarginFolder[256] = {};
  char ConvertFolder[256] = {};
  SHORT CurrentGroupCount = 0;
  LONG CurrentGroupPos = 0;
  std::string CurrentGroupName;
  DWORD GroupMarksChanged = 0;
  DWORD SnapshotFullRestore = 0;
  DWORD GroupListReady = 1;
  DWORD OsKind = 0;
  char DocumentsFolder[256] = {};
  LONG ScreenWidth = 0;
  LONG ScreenHeight = 0;
  DWORD ScreenLargeEnough = 0;
  DWORD BrandPointInverseColor = 0;
  // Changes (never to 0) whenever the issues' codes, markets or slots may have changed: whatever
  // is kept by market and code is found again then.
  DWORD DictionaryRevision = 1;

 private:
  // Swaps the contents (index and mark) of two list positions.
  static void SwapEntries(SHORT a, SHORT b);
  // Sorts each run of adjacent positions whose values of `runKey` are equal, within from..to, with
  // `sortRun`; a run is sorted when it holds at least two positions.
  template <typename SortRun>
  void SortRuns(SHORT from, SHORT to, SHORT runKey, SortRun sortRun);
};

extern CIssueTable theIssueTable;
