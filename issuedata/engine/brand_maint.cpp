/*
 * Runs a dictionary maintenance session on copies of the issue table. Run notes the current issue,
 * opens the change log and writes the temporary group, then LoadRecords makes one edit record per
 * issue; the dialog edits those records and calls Finish, which carries them into the table. After
 * that Run drops the records and writes the dictionary files from the table, ending with the
 * commit of the log. A record made from an issue points back to it through liveIndex, so records
 * can be sorted without losing their target.
 */
#include "issuedata/engine/brand_maint.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "issuedata/engine/issue_dictionary.h"
#include "issuedata/engine/issue_group_file.h"
#include "issuedata/engine/issue_group_list.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/market_name.h"
#include "issuedata/engine/running_data_job.h"
#include "libs/pricebase/issue_file_path.h"
#include "platform/win/files.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/user.h"

CBrandMaint* g_pBrandMaint = nullptr;

namespace {

// Markets 0-5 fill the bits above the code, so market 1 code 7203 gives 0x10000 + 7203. Deleted
// records share 0x70000, above the coded ones, and records without a code start at 0x72710 for
// market 0, above the deleted ones.
DWORD RecordOrderKey(const BrandEditRecord* r) {
  if (r->IsDeleted()) return 0x70000;
  if (r->code == ISSUE_NO_CODE) return (DWORD{r->Market()} << 16) + 0x72710;
  return (DWORD{r->Market()} << 16) + r->code;
}

// The quick sort of the engine's record order, on the record pointers.
void QuickSort(BrandEditRecord** recs, int lo, int hi) {
  while (lo < hi) {
    const DWORD pivot = RecordOrderKey(recs[(lo + hi) / 2]);
    int i = lo;
    int j = hi;
    while (i <= j) {
      while (RecordOrderKey(recs[i]) < pivot) ++i;
      while (RecordOrderKey(recs[j]) > pivot) --j;
      // Equal keys are swapped too, so records that share a key, such as deleted ones, may change
      // their order.
      if (i <= j) std::swap(recs[i++], recs[j--]);
    }
    // The smaller side recursively, the larger one in the loop, so the depth stays small.
    if (j - lo < hi - i) {
      QuickSort(recs, lo, j);
      lo = i;
    } else {
      QuickSort(recs, i, hi);
      hi = j;
    }
  }
}

// The name has to match as well as the code; an issue that has one of these codes under another
// name is treated as ordinary.
bool IsPseudoEntry(const IssueEntry& issue) {
  return (issue.code == ISSUE_CODE_AVERAGE && std::strcmp(issue.name, "平均株価") == 0) ||
         (issue.code == ISSUE_CODE_TOPIX && std::strcmp(issue.name, "ＴＯＰＩＸ") == 0);
}

// An empty folder stays empty, so the path built on it does not start at the root.
std::string WithSeparator(const char* folder) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

}  // namespace

BYTE MarketFromBit(BYTE bit) {
  switch (bit) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    case 16: return 5;
    default: return 4;
  }
}

BYTE MarketFromShortName(const char* text) {
  for (BYTE m = 0; ShortMarketName(m) != nullptr; ++m) {
    if (std::strcmp(text, ShortMarketName(m)) == 0) return m;
  }
  return 4;
}

void ShowSaveResult(SHORT code, const char* prefix) {
  const char* format = nullptr;
  switch (code) {
    case DICT_SAVE_OK: return;
    case DICT_SAVE_OPEN_FAILED: format = "%sファイルのオープンに失敗しました。"; break;
    case DICT_SAVE_DISK_FULL: format = "%sディスクの空き容量が不足しています。ファイルを保存できません。"; break;
    default: format = "%sファイルのアクセス中に例外が発生しました。"; break;
  }
  char text[256];
  std::snprintf(text, sizeof text, format, prefix);
  MessageBox(0, text, kDataJobAppTitle, MB_OK | MB_ICONEXCLAMATION);
}

std::string PriceFilePath(WORD code, BYTE market) {
  return IssueFilePath(WithSeparator(theIssueTable.PriceFolder).c_str(), IssueFileKind::Prices, BrandId{code, market, 0});
}

std::string MarginFilePath(WORD code, BYTE market) {
  return IssueFilePath(WithSeparator(theIssueTable.MarginFolder).c_str(), IssueFileKind::Margins, BrandId{code, market, 0});
}

CBrandMaint::CBrandMaint(HWND ownerWindow) : owner(ownerWindow) {
  listFont.lfHeight = 12;
  listFont.lfWeight = FW_NORMAL;
  listFont.lfCharSet = SHIFTJIS_CHARSET;
  listFont.lfPitchAndFamily = FIXED_PITCH;
  std::snprintf(listFont.lfFaceName, sizeof listFont.lfFaceName, "%s", "ＭＳ ゴシック");
}

CBrandMaint::~CBrandMaint() { ClearRecords(); }

void CBrandMaint::Cleanup() { ClearRecords(); }

void CBrandMaint::ClearRecords() {
  for (int i = 0; i < recordCount; ++i) {
    delete records[i];
    records[i] = nullptr;
  }
  recordCount = 0;
}

// The count rises after the pointer is stored, and an index stays below kMaxIssues, so a valid one
// is never kNoRecord.
WORD CBrandMaint::NewRecord() {
  if (recordCount >= kMaxIssues) return kNoRecord;
  BrandEditRecord* record = new (std::nothrow) BrandEditRecord;
  if (record == nullptr) return kNoRecord;
  records[recordCount] = record;
  return static_cast<WORD>(recordCount++);
}

WORD CBrandMaint::NewRecordFromIssue(SHORT issueIndex, BYTE state) {
  const WORD index = NewRecord();
  if (index == kNoRecord) return kNoRecord;
  const IssueEntry& issue = *IssueEntryTable[issueIndex];
  BrandEditRecord& r = *records[index];
  r.code = issue.code;
  r.flags = issue.flags;
  std::memcpy(r.name, issue.name, sizeof r.name);
  std::memcpy(r.reading, issue.reading, sizeof r.reading);
  // The copies take the full field width, so the last byte is forced to zero in case the issue's
  // field had no terminator.
  r.name[sizeof r.name - 1] = '\0';
  r.reading[sizeof r.reading - 1] = '\0';
  r.liveIndex = issueIndex;
  r.state = state;
  return index;
}

void CBrandMaint::DropLastRecord() {
  if (recordCount == 0) return;
  --recordCount;
  delete records[recordCount];
  records[recordCount] = nullptr;
}

void CBrandMaint::SortRecords(BrandEditRecord** recs, SHORT count) {
  if (count > 1) QuickSort(recs, 0, count - 1);
}

SHORT CBrandMaint::FindRecord(WORD code, BYTE market) const {
  for (int i = 0; i < recordCount; ++i) {
    if (records[i]->code == code && records[i]->Market() == market) return static_cast<SHORT>(i);
  }
  return -1;
}

// Needs an empty record list: record i must be issue i, since the second pass sets states by the
// issue's index. The first pass also refreshes ISSUE_QUOTED_TODAY, which that second pass and
// ImportErrorRecord read.
bool CBrandMaint::LoadRecords(BrandMaintUi& ui) {
  CIssueTable& table = theIssueTable;
  const int coded = table.CodedIssueCount;
  ui.BeginProgress(coded / 10 + table.IssueCount / 10);
  bool made = true;
  for (int i = 0; i < coded && made; ++i) {
    IssueEntry& issue = *IssueEntryTable[i];
    if (issue.quoteDay == table.QuoteDay) {
      issue.status |= ISSUE_QUOTED_TODAY;
    } else {
      issue.status &= static_cast<WORD>(~ISSUE_QUOTED_TODAY);
    }
    made = NewRecordFromIssue(static_cast<SHORT>(i), BRAND_UNCHANGED) != kNoRecord;
    if (i % 10 == 9) ui.StepProgress();
  }
  for (int i = coded; i < table.IssueCount && made; ++i) {
    made = NewRecordFromIssue(static_cast<SHORT>(i), BRAND_ERROR) != kNoRecord;
  }
  if (!made) {
    ClearRecords();
    MessageBox(owner, "メモリの確保に失敗しました。メンテナンスを実行できません。", "銘柄メンテナンス",
               MB_OK | MB_ICONEXCLAMATION);
    ui.EndProgress();
    return false;
  }
  for (int i = 0; i < coded; ++i) {
    const IssueEntry& issue = *IssueEntryTable[i];
    // A dictionary issue without a quote on the table's quote day is an error issue, the two
    // pseudo-issues aside.
    if (!(issue.status & ISSUE_QUOTED_TODAY) && (issue.flags & ISSUE_IN_DICTIONARY) && !IsPseudoEntry(issue)) {
      records[i]->state = BRAND_ERROR;
    }
    if (i % 10 == 9) ui.StepProgress();
  }
  ui.EndProgress();
  return true;
}

// Unchanged and error records leave their issue alone. For a takeover the issue at liveIndex gets
// the fields, while the old issue goes through its own merged record.
void CBrandMaint::CommitRecords() {
  for (int i = 0; i < recordCount; ++i) {
    const BrandEditRecord& r = *records[i];
    // liveIndex may be -1 for a record without an issue, or its slot may be empty; such records
    // change nothing.
    if (r.liveIndex < 0 || r.liveIndex >= theIssueTable.IssueCount || IssueEntryTable[r.liveIndex] == nullptr) continue;
    IssueEntry& issue = *IssueEntryTable[r.liveIndex];
    if (r.IsDeleted()) {
      issue.code = ISSUE_DELETED_CODE;
      issue.flags = 7;
    } else if (r.state == BRAND_ADDED || r.state == BRAND_CHANGED || r.state == BRAND_TAKES_OVER) {
      issue.code = r.code;
      issue.flags = r.flags;
      std::memcpy(issue.name, r.name, sizeof issue.name);
      std::memcpy(issue.reading, r.reading, sizeof issue.reading);
    }
  }
}

void CBrandMaint::Finish() {
  // The current group may be written again without the issues that left.
  changes.WillChange(GroupFilePath(theIssueTable.CurrentGroupName.c_str()));
  // The entries must have their new codes before the counts are rebuilt from them; the current
  // group is restored last, by the code and market noted in Run.
  CommitRecords();
  theIssueTable.CountIssues();
  RestoreCurrentGroup(currentCode, currentMarket);
}

void CBrandMaint::SaveDictionary() {
  CIssueTable& table = theIssueTable;
  int first = 0;
  for (int element = 0; element < 5; ++element) {
    const WORD market = kDictionaryMarkets[element];
    const int count = table.MarketIssueCount[element];
    if (table.ManagedMarkets & kMarketBit[market]) {
      changes.WillChange(DictionaryFilePath(table.SystemFolder, market));
      const SHORT result = WriteDictionaryFile(table.SystemFolder, market, first, count);
      char prefix[16] = "";
      FormatMarketName(prefix, static_cast<BYTE>(market));
      std::strcat(prefix, "辞書");
      ShowSaveResult(result, prefix);
    }
    // Moves on for unmanaged markets too, as the table holds the markets one after another: with
    // counts 3 and 2 the third file starts at issue 5.
    first += count;
  }
  changes.Commit();
}

void CBrandMaint::Run(BrandMaintUi& ui) {
  CIssueTable& table = theIssueTable;
  ui.BeginWait();
  currentCode = 0;
  currentMarket = 0;
  const LONG pos = table.CurrentGroupPos;
  if (table.CodedIssueCount > 0 && pos >= 0 && pos < table.CurrentGroupCount) {
    const IssueEntry& current = *IssueEntryTable[CurrentGroupList[pos]->issueIndex];
    currentCode = current.code;
    currentMarket = current.Market();
  }
  changes.Begin(table.SystemFolder);
  // The marks are set for this one write and cleared again before the records are loaded.
  for (int i = 0; i < table.CurrentGroupCount; ++i) CurrentGroupList[i]->marked = 1;
  changes.WillChange(GroupFilePath(kMaintGroupFileName));
  WriteGroupFile(kMaintGroupFileName);
  for (int i = 0; i < table.CurrentGroupCount; ++i) CurrentGroupList[i]->marked = 0;
  if (!LoadRecords(ui)) {
    // Nothing changed: the temporary group must not stay behind to show in the selector.
    DeleteFile(GroupFilePath(kMaintGroupFileName));
    changes.Commit();
    ui.EndWait();
    return;
  }
  ImportErrorList();
  ui.EndWait();
  ui.RunMaintDialog();
  ui.BeginWait();
  // SendMessage returns after the owner has handled the message, so the records are still there
  // while it does.
  if (owner != 0) SendMessage(owner, WM_USER + 57, 0, 0);
  ClearRecords();
  SaveDictionary();
  ui.EndWait();
}
