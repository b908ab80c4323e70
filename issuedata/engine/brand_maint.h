// Dictionary maintenance: the edit records that the maintenance dialogs and the error-issue list
// work on, their application to the issue table, and the data-file deletions and moves that
// happen while the dialogs run. One engine exists during a run, published in g_pBrandMaint.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "issuedata/engine/issue_entry.h"
#include "issuedata/engine/maint_change_log.h"
#include "platform/win/logfont.h"
#include "platform/win/types.h"

class CErrBrandHistDlg;

// Edit states of a record.
constexpr BYTE BRAND_UNCHANGED = 0;
constexpr BYTE BRAND_ERROR = 1;       // an error issue, left as it is
constexpr BYTE BRAND_DELETED = 2;     // the issue is removed
constexpr BYTE BRAND_ADDED = 3;       // the new issue takes the record's fields
constexpr BYTE BRAND_CHANGED = 4;     // the issue takes code, flags, name and reading
constexpr BYTE BRAND_TAKES_OVER = 5;  // as changed, taking over the data of oldIndex's issue
constexpr BYTE BRAND_MERGED = 16;     // merged into another record: the issue is removed

constexpr WORD kNoRecord = 65535;  // what NewRecord and NewRecordFromIssue return on failure

// One issue under maintenance. A new record has code 0, empty texts, flags 0, state 0 and no
// live or old issue.
struct BrandEditRecord {
  WORD code = 0;  // 0xFFFF: no code yet
  char name[13] = {};
  char reading[16] = {};
  BYTE flags = 0;  // the issue's flags byte
  SHORT liveIndex = -1;  // the issue this record edits
  BYTE state = BRAND_UNCHANGED;
  SHORT oldIndex = -1;  // state 5: the issue whose data this record takes over

  BYTE Market() const { return flags & ISSUE_MARKET_MASK; }
  bool IsDeleted() const { return state == BRAND_DELETED || state == BRAND_MERGED; }
};

// A maintenance notice of the data service as maintenance reads it (the import manager holds
// them in its file's order).
struct MaintNotice {
  SHORT code = 0;
  std::string name;     // the issue's name; for a name change the old one
  std::string text;     // the new name of a name change, the new market of a market change
  std::string reading;
  BYTE marketBits = 0;  // 1 東証１部, 2 東証２部, 4 大証, 8 and 16 further markets
  BYTE kind = 0;        // NOTICE_ bits
};
constexpr BYTE NOTICE_NEW_LISTING = 0x01;
constexpr BYTE NOTICE_MARKET_CHANGE = 0x02;
constexpr BYTE NOTICE_NAME_CHANGE = 0x04;
constexpr BYTE NOTICE_DELISTING = 0x08;

// What a run needs from the screen: the wait cursor, the progress of loading and the modal
// maintenance dialog. The window side implements it; tests give their own.
class BrandMaintUi {
 public:
  virtual ~BrandMaintUi() = default;
  virtual void BeginWait() = 0;
  virtual void EndWait() = 0;
  virtual void BeginProgress(int steps) = 0;
  virtual void StepProgress() = 0;
  virtual void EndProgress() = 0;
  // Runs the maintenance dialog modally; it calls Finish as it closes.
  virtual void RunMaintDialog() = 0;
};

class CBrandMaint {
 public:
  // No records and no history window; owner is the main window (boxes and WM_USER+57).
  explicit CBrandMaint(HWND owner);
  ~CBrandMaint();
  CBrandMaint(const CBrandMaint&) = delete;
  CBrandMaint& operator=(const CBrandMaint&) = delete;

  // The whole run: opens the change log, keeps the current group as "Grp@mnt$", loads the
  // records, imports the error list, runs the dialog (which calls Finish), tells the owner
  // (WM_USER+57), then saves the dictionary files, which commits the run's changes. A failed load
  // ends the run with the table and the files unchanged.
  void Run(BrandMaintUi& ui);
  // ClearRecords; the list font is only a description and needs no freeing.
  void Cleanup();
  void ClearRecords();
  // Appends a new record: its index, or kNoRecord when 9999 exist or memory is short.
  WORD NewRecord();
  // A new record from an issue's code, flags, name and reading, editing it in the given state.
  WORD NewRecordFromIssue(SHORT issueIndex, BYTE state);
  void DropLastRecord();
  // Sorts records: the live coded ones by market and code, then the deleted ones, then those
  // without a code. Row i of the maintenance list is then record i.
  static void SortRecords(BrandEditRecord** recs, SHORT count);
  void SortRecords() { SortRecords(records, recordCount); }

  // Copies the issue table into records (states 0 and 1): false, with the records cleared and the
  // message shown, when a record could not be made.
  bool LoadRecords(BrandMaintUi& ui);
  // Deletes the trend lines, price file and margin file of the record's code and market; a
  // failure is told, and the others are still deleted.
  void DeleteIssueFiles(SHORT recordIndex);
  // Moves the price and margin files (and, when the code stays, the trend lines) to another code
  // or market; failures are told.
  void MoveIssueFiles(WORD oldCode, BYTE oldMarket, WORD newCode, BYTE newMarket);
  // MoveIssueFiles from sourceIndex's code and market to recordIndex's.
  void MoveFilesForTakeOver(SHORT recordIndex, SHORT sourceIndex);

  // Marks the issue of one "ErrBrand.dat" record (37 bytes) as an error issue, or registers an
  // issue without a code; a record that does not parse does nothing.
  void ImportErrorRecord(const char* line);
  // ImportErrorRecord for each record of the newest date of "ErrBrand.dat".
  void ImportErrorList();
  // Resolves records without a code by the maintenance notices (new listings, market and name
  // changes, delistings).
  void ApplyNotices();
  void ApplyMarketChange(const MaintNotice& notice, SHORT recordIndex);
  // Applies the records to the issue table, rebuilds its counts and restores the current group.
  void Finish();
  void CommitRecords();
  // Writes every managed market's dictionary file; each failure is told, the others still go.
  // Then commits the run's change log: from here on a kill leaves the new files.
  void SaveDictionary();

  // The index of the first record with that code and market, or -1.
  SHORT FindRecord(WORD code, BYTE market) const;

  BrandEditRecord* records[kMaxIssues] = {};  // owned
  SHORT recordCount = 0;
  SHORT errorRows[kMaxIssues] = {};  // the record of each row of the error-issue list
  SHORT errorRowCount = 0;
  LOGFONT listFont{};  // the lists' font: "ＭＳ ゴシック", 12, fixed pitch
  CErrBrandHistDlg* historyDialog = nullptr;  // the open error history, owned by the dialog side
  WORD currentCode = 0;
  BYTE currentMarket = 0;
  HWND owner;
  std::vector<MaintNotice> notices;  // the import manager's, set before Run
  // What the run changed on disk, to be rolled back at the next start when it ends before its
  // commit; Run opens it, a caller that does the steps itself may too.
  MaintChangeLog changes;
};

extern CBrandMaint* g_pBrandMaint;

// 1 -> 0, 2 -> 1, 4 -> 2, 8 -> 3, 16 -> 5, anything else -> 4.
BYTE MarketFromBit(BYTE bit);
// The market number 0-5 of a short name (as ShortMarketName writes it), else 4.
BYTE MarketFromShortName(const char* text);
// Tells a dictionary save result (1 open failed, 2 disk full, 3-5 file access) after prefix; 0
// shows nothing.
void ShowSaveResult(SHORT code, const char* prefix);
// Where the per-issue files live: "<folder>Dd<bucket>/Dd<market><code>" and the margin "Yd" form.
std::string PriceFilePath(WORD code, BYTE market);
std::string MarginFilePath(WORD code, BYTE market);

// The maintenance list's line of a record: code, name (13 bytes), reading (16 bytes), market,
// volume unit and price unit, each followed by a comma. Writes at most 64 bytes with the
// terminator; returns the length.
int FormatMaintLine(const BrandEditRecord& r, char* out);
constexpr int kMaintLineBytes = 64;

// A typed code: the number when the text (blanks around it aside) is all digits, at most nine of
// them; false for anything else, so "12a" or "1 2" is never read as a code.
bool ParseCodeText(std::string_view text, int& code);
