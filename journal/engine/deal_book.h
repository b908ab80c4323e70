// The trading journal's engine: the records of the open trade file, the filtered list, the commission
// forms, the tax rates, the list columns, the totals and the journal's display settings.
#pragma once

#include <bitset>
#include <functional>
#include <memory>
#include <string>

#include "journal/engine/deal_market.h"
#include "journal/engine/deal_records.h"
#include "platform/win/types.h"

// One row of the filtered list.
struct DealListRow {
  LONG record;  // -1 no record
  LONG issue;   // issue-table index, -1 when not in the table (the last of several matches)
  WORD marks;   // bit 0: selected for a merge or a purchase list
};

// One column of the journal lists.
struct DealColumn {
  char name[28];
  LONG number;  // column id, -1 undefined
  LONG width;
  WORD rankMain;    // rank in the overall list, 0 hidden
  WORD rankSingle;  // rank in the individual list, 0 hidden
};

// The latest price of an issue: price 0 when there is none.
struct LatestPrice {
  LONG price;
  LONG date;
  WORD time;  // quote time of a live quote, 0 from the price file
};

// The logical-font fields of a journal font, as the settings keep them.
struct DealFontFields {
  LONG height, width, escapement, orientation, weight;
  BYTE italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily;
  char faceName[32];
  LONG point;
};

// How a list cell looks: by the record's colours, or in the system's menu or highlight colours.
enum class DealCellLook : BYTE { Colors, Menu, Highlight };

// The engine's description of one list cell; the list windows draw it.
struct DealCell {
  LONG column, row;
  char text[256];
  UINT format;  // DrawText format: 36 left, 37 centre, 38 right
  DealCellLook look;
  UINT frameStyle;  // 2 with the menu look
  COLORREF textColor, backColor;
};

// Sums of one group of the totals list.
struct DealTotals {
  double payment, receipt, profit, profitRate, declaredProfit, declaredTaxes;
};

// Journal contents that a file read replaces as a whole: the header and the 2000 record slots.
struct DealJournal {
  TradeFileHeader header{};
  std::unique_ptr<TradeRecord[]> slots;
  std::bitset<2000> used;
  int count = 0;  // records 0 .. count-1 are loaded
  bool oldFormat = false;
  // Empties the journal, allocating its slots the first time; false when there is no memory.
  bool Allocate();
  TradeRecord* At(int i) { return i >= 0 && i < 2000 && used[static_cast<size_t>(i)] ? &slots[i] : nullptr; }
};

// The password dialog: shows the prompt and returns false when cancelled; entered gets at most 8 bytes.
using DealPasswordAsker = std::function<bool(int prompt, std::string& entered)>;
// The clipboard: puts the text (CF_TEXT) on it for the window; false when it cannot.
using DealClipboardWriter = std::function<bool(HWND window, const std::string& text)>;

class ApplicationProfile;
class DealFileReader;
class DealIssueIndex;

class CDealBook {
 public:
  static constexpr int kMaxRecords = 2000;
  static constexpr int kMaxForms = 100;
  static constexpr int kMaxColumns = 35;
  static constexpr int kMaxPurchaseRows = 50;
  static constexpr int kMainDefaultColumns = 15;

  // Engine results besides 0 and the file wrapper's error numbers.
  static constexpr int kNotOurFile = -40;
  static constexpr int kNoSlot = -41;
  static constexpr int kPasswordRefused = -42;

  CDealBook();
  virtual ~CDealBook();

  // Life and files ---------------------------------------------------------------------------------
  // The start-up load: folders, commission master (or the older commission file), columns, the trade
  // file named by ActiveDealDat (an empty journal named as a new file when it cannot be read).
  void Startup(const char* dataFolder);
  // Creates the folder with "Data/" and "Master/"; 0 or the error of the first folder that fails.
  int MakeFolders(const char* dataFolder);
  void SetNewFileName();
  void ClearJournal();
  // 1 when the file (either format) was read and replaced the journal; 0 leaves the journal as it was,
  // with the reason in lastError.
  int OpenTradeFile(const char* path);
  // Writes the commission master into the data folder at close; the result as WriteMaster. A master
  // kept because it could not be read (masterKept) is left as it is: 0 without writing.
  int SaveMaster();
  // Writes the forms the user has just confirmed, also over a kept master; the result as WriteMaster.
  int SaveChangedMaster();
  // The current path's part after the last separator.
  void GetFileTitle(char* out) const;

  // File operations: 0, the file wrapper's error number, or -40/-41/-42; also kept in lastError.
  int WriteTradeFile(const char* path);
  // Reads a trade file; the journal is replaced only when the read succeeds.
  int ReadTradeFile(const char* path);
  // Reads and converts an older trade file; the journal is replaced only when the read succeeds.
  int ReadOldTradeFile(const char* path);
  int WriteMaster(const char* dataFolder);
  // The forms are replaced only when the read succeeds.
  int ReadMaster(const char* dataFolder);
  // Imports the older commission file; the forms are replaced only when the import succeeds.
  int ImportOldMaster(const char* dataFolder);

  // Records ----------------------------------------------------------------------------------------
  TradeRecord* Record(int i) { return m_journal.At(i); }
  int RecordCount() const { return m_journal.count; }
  // 1 when slot i (< 2000) now holds a new zeroed record.
  int AllocRecord(int i);
  // Copies the record into slot index (index < 0 appends); the slot, or -1 when there is no room.
  int StoreRecord(const TradeRecord& record, int index);
  // flags = (flags & ~clear) | set; a non-zero settle date replaces the record's. 0 for a free slot.
  int SetRecordFlags(int record, DWORD clear, DWORD set, LONG settleDate);
  // State of every selected row's record; settle date = date, today when 0.
  void SetStateOfSelected(DWORD state, const DealListRow* rows, int count, LONG settleDate);
  bool TestFlags(int record, DWORD value, DWORD mask);
  // The record becomes the newest deletion; earlier deletions move one generation back.
  void DeleteRecord(int record);
  // The newest deletion comes back.
  void UndoDelete();
  // Orders the records by state, the history and settled blocks by settle date, the open block by buy
  // date.
  void ArrangeRecords();
  // Quicksort of records first..last by key 4 (state), 0x20000 (buy date) or 0x2000000 (settle date).
  void SortRecords(int first, int last, DWORD key, bool descending);
  // Whether any record has the state, with the first and last record that has it.
  bool FindRowRange(DWORD state, int& first, int& last);
  // Live records in record order passing the tests of mode (1 flags & mask == value, 2 market,
  // 4 code, 8 buy year, 16 settle year); at most max; their count.
  int SelectRecords(DealListRow* rows, int max, int mode, DWORD mask, DWORD value, BYTE market,
                    WORD code, LONG date);
  // Up to 50 live open, not simulated records of the target's issue with the buy order; their count.
  // They are merged into the target (the totals of the list) and left unselected.
  int BuildPurchaseList(TradeRecord& target, DWORD buyOrder, DealListRow* rows, int& count);
  // Merges the selected rows' records into the target; 0 when no row is selected.
  int MergeRecords(TradeRecord& target, const DealListRow* rows, int count);
  // Splits shares off the source into part; 0 unless 1 <= shares < source shares.
  int SplitRecord(TradeRecord& part, TradeRecord& source, LONG shares);
  // Mark bit 0 of every record whose issue is in the issue table.
  void MarkKnownIssues();
  // Issue index of the record's issue (the last match), -1 when none.
  int FindIssueIndex(int record);
  // The first issue index >= start with the code, -1 when none.
  int FindIssueByCode(WORD code, int start) const;

  // List -------------------------------------------------------------------------------------------
  void BuildRows();
  int RowCount() const { return m_rowCount; }
  const DealListRow& Row(int i) const { return m_rows[i]; }
  DealListRow& Row(int i) { return m_rows[i]; }
  // Stores and returns the row's issue index as the cursor issue (-1 outside the rows).
  int SetCursorRow(int row);
  int CursorIssue() const { return m_cursorIssue; }
  // 1 with the row's record's issue as the individual list's issue; 0 for no record or code 0.
  int FindIssueOfRow(int row);
  // For each default column id of the list mode, the defined column with that number (-1 none).
  void GetColumnFlags(int* out, int& count, int listMode) const;
  // order[rank - 1] = column index of every ranked column of the mode; returns DealListLen.
  int GetColumnOrder(WORD* order, int& count, int listMode) const;
  void SetColumnOrder(const WORD* order, int count, int listMode);
  void SetDefaultColumns();
  // Rebuilds the column order of the current list mode.
  void BuildColumnOrder();
  // Fills a main-list cell (row 0 the header) or a totals-list cell.
  void GetCellText(DealCell& cell);
  void GetTotalListCell(DealCell& cell);
  // Sort value of a record: state for 4, buy date for 0x20000, settle date for 0x2000000, else 0.
  double GetRecordValue(int record, DWORD id);
  void ComputeTotals();
  void RevalueOpenPositions();

  // Commission forms -------------------------------------------------------------------------------
  CommissionForm* Form(int slot) { return slot >= 0 && slot < kMaxForms ? m_forms[slot].get() : nullptr; }
  // 1 when slot i (< 100) holds a new zeroed form.
  int AllocForm(int i);
  // Frees slot i; the caller closes the gap.
  void FreeForm(int i);
  // Slot of the form with the id, -1 when none.
  int FindFormIndex(DWORD id) const;
  // Id of the form in the slot; -1 for a free slot or one outside 0-99.
  LONG GetFormId(int slot) const;

  // Money ------------------------------------------------------------------------------------------
  // Commission of one side by the form; 0 for an amount <= 0 or an unknown form.
  LONG CalcCommission(double amount, DWORD formId, BYTE market) const;
  // Tax of kind 1-6 on the amount; 0 for any other kind.
  LONG CalcTax(double amount, SHORT kind) const;
  // Stores withholding, income and resident tax in the record and returns their sum.
  LONG CalcRecordTaxes(TradeRecord& record) const;
  // Recomputes one field (stored where the field is a record's) and returns it; 0 for unknown ids.
  double ComputeField(TradeRecord& record, DWORD id) const;
  // Recomputes the dependent fields in their order, those after the field id (all when 0).
  void RecomputeRecord(TradeRecord& record, DWORD afterId = 0) const;
  // Settles an open record on paper at its issue's latest price.
  void ValueAtLatestPrice(TradeRecord& record) const;
  // Latest price of the issue: the live quote, else the last daily bar; price 0 when none.
  LONG GetLatestPrice(int issue, LatestPrice& out) const;

  // Texts ------------------------------------------------------------------------------------------
  // "%s %04d %s" with the market's short name.
  static std::string FormatIssue(BYTE market, WORD code, const char* name);
  static const char* MarketShortName(BYTE market);
  static std::string GetStateText(DWORD flags);
  static std::string GetTaxKindText(DWORD flags);
  static std::string GetBuyOrderText(DWORD flags);
  static std::string GetSettleOrderText(DWORD flags);
  static std::string GetDateText(LONG date);
  // The purchase list's line of a record: buy date, shares and buy unit price (10 characters each,
  // with separators), a blank and an ideographic blank, then the buy form's name when it exists.
  std::string GetPurchaseLine(int record);
  // Profit (id 8) or profit rate (id 16) of the record as the list shows it.
  std::string GetProfitText(TradeRecord& record, DWORD id) const;
  // Today as YYYYMMDD from the local clock.
  static LONG Today();

  // Password ---------------------------------------------------------------------------------------
  // Runs the password dialog with a prompt (1-4); false when cancelled or no dialog is installed.
  bool AskPassword(int prompt, std::string& entered) const;
  void SetPasswordAsker(DealPasswordAsker asker) { m_passwordAsker = std::move(asker); }
  static const char* PasswordPromptText(int prompt);
  bool HasPassword() const { return m_journal.header.password[0] != 0; }
  // Sets the journal's password in the hashed form with a new salt (an empty text removes it) and
  // marks the journal modified; false when the system's random source fails.
  bool SetPassword(const std::string& password);
  // Whether the text is the journal's password (either stored form), compared in constant time.
  bool CheckPassword(const std::string& entered) const;
  // The password command: asks the current password (when one is set, after message 30), then the
  // new one twice; wrong or different entries show message 31. true when the password was changed.
  bool ChangePassword();

  // Settings and export ----------------------------------------------------------------------------
  // Reads every Dealing value of the profile (a missing or out-of-range value takes its default).
  void LoadSettings(const ApplicationProfile& profile);
  // Writes every Dealing value in one batch; FALSE when the registry file cannot be written.
  BOOL SaveSettings(ApplicationProfile& profile) const;
  // Writes the CSV file of the lists; 0 or the file's error.
  int WriteCsv(const char* path);
  // The lists as text: every cell quoted and followed by a comma (CSV), or followed by a tab
  // (clipboard); a line's last separator becomes a line feed.
  std::string ExportText(bool csv);
  // Puts the tab-separated lists on the clipboard; 1 on success, 0 when it cannot.
  int CopyToClipboard(HWND window);

  void SetClipboardWriter(DealClipboardWriter writer) { m_clipboard = std::move(writer); }
  // The issue table and price files the journal reads (nullptr: the program's own).
  void SetMarketData(const DealMarketData* market);

  // State the window and the dialogs read and change directly --------------------------------------
  LONG lastError = 0;
  char dataFolder[256] = "";
  char filePath[256] = "";
  bool modified = false;
  bool loaded = false;
  double taxRates[6] = {5.0, 0.0, 1.05, 20.0, 20.0, 6.0};
  int formCount = 0;
  int rememberedForm = 0;  // the form slot chosen last; new trades and the commission dialog start on it
  DWORD nextFormId = 0;
  // The master exists but neither it nor the older commission file could be read at start: it is
  // not overwritten until the user changes the forms.
  bool masterKept = false;
  DealColumn columns[kMaxColumns];
  int dealListLen = 0;
  WORD columnOrder[kMaxColumns] = {};
  int columnOrderCount = 0;
  WORD listMode = 0;  // 0 overall list, 1 individual list
  BYTE singleMarket = 0;
  WORD singleCode = 0;
  char singleName[16] = "";
  DealTotals totals[3] = {};  // settled, open, all
  LONG totalWidths[7] = {70, 80, 80, 70, 60, 80, 60};
  DealFontFields listFont{};
  // The list font's widest character and row height (1.5 x its character height), as the window
  // measured them.
  LONG listCharWidth = 8;
  LONG listRowHeight = 18;
  DealFontFields printFont{};
  COLORREF stkTxtColor = 0xFF0000, stkBakColor = 0xB0F0FF, dcdTxtColor = 0, dcdBakColor = 0xFFE0C0;
  COLORREF etcTxtColor = 0x808080, etcBakColor = 0xFFFFFF, lineColor = 0x808080;
  LONG renewTimer = 30;
  LONG keyAction = 1;
  DWORD filterMask = 0;
  LONG filterBuyYear = 0;
  LONG filterSettleYear = 0;
  DWORD printInfo = 0x1F;
  DWORD csvTotalFlg = 0;
  DWORD csvConvKind = 1;
  bool IsOldFormat() const { return m_journal.oldFormat; }

 private:
  static constexpr int kTradeKind = 1;
  static constexpr int kOldKind = 2;
  // Reads a file of the kinds into the scratch journal, which replaces the journal on success; its
  // open records are not yet valued.
  int ReadInto(const char* path, int kinds);
  // The header as written: a plain password of an older file becomes the hashed form with a new
  // salt; false when the random source fails.
  static bool HashedHeaderPassword(TradeFileHeader& header);
  // A trade file's records after its head (magic and header), read into the scratch journal.
  int ReadTradeRecords(DealJournal& scratch, DealFileReader& file, const BYTE* head, size_t headSize);
  int ReadOldTradeBytes(DealJournal& scratch, const BYTE* data, size_t size);
  // The password check of a protected file being read.
  int AcceptPassword(const TradeFileHeader& header) const;
  bool PasswordMatches(const BYTE* field, const std::string& entered) const;
  int Fail(int result);
  bool MasterExists() const;
  int FindIssue(BYTE market, WORD code, bool last) const;
  // Values the record at the latest price of the issue (-1: none).
  void ValueAtIssuePrice(TradeRecord& record, int issue) const;
  // The issue index, brought up to the market's issues (built again only when they changed).
  const DealIssueIndex& Issues();
  // The rows in one pass over the records. After a read the same pass values every open record at
  // its latest price, marks every record whose issue is known and totals the rows.
  void BuildRows(const DealIssueIndex& issues, bool afterRead);
  // The totals are zeroed, take each row's record, and get their declared taxes and rates at the end.
  void StartTotals();
  void AddToTotals(const TradeRecord& record);
  void FinishTotals();
  std::string CellText(TradeRecord& record, DWORD id, UINT& format, DWORD& dashMask) const;

  DealJournal m_journal;
  DealJournal m_scratch;  // what a read fills; swapped with the journal when the read succeeds
  DealListRow m_rows[kMaxRecords];
  int m_rowCount = 0;
  int m_cursorIssue = -1;
  std::unique_ptr<DealIssueIndex> m_issues;
  std::unique_ptr<CommissionForm> m_forms[kMaxForms];
  const DealMarketData* m_market;
  DealPasswordAsker m_passwordAsker;
  DealClipboardWriter m_clipboard;
};

extern CDealBook g_dealBook;
