// The trading journal's engine. The book puts its parts together behind one interface: the
// records (deal_trade_records.h), the commission forms and tax rates (deal_charges.h), the list
// columns (deal_columns.h), the display settings (deal_display_settings.h) and the trade texts
// (deal_texts.h); of its own it keeps the filtered list with its totals and cells, the issues the
// records are looked up in, the files, the password, and the settings' load and save.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "journal/engine/deal_charges.h"
#include "journal/engine/deal_columns.h"
#include "journal/engine/deal_display_settings.h"
#include "journal/engine/deal_market.h"
#include "journal/engine/deal_records.h"
#include "journal/engine/deal_texts.h"
#include "journal/engine/deal_trade_records.h"
#include "platform/win/types.h"

// The latest price of an issue: price 0 when there is none.
struct LatestPrice {
  LONG price;
  LONG date;
  WORD time;  // quote time of a live quote, 0 from the price file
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

// The password dialog: shows the prompt and returns false when cancelled; entered gets at most 8 bytes.
using DealPasswordAsker = std::function<bool(int prompt, std::string& entered)>;
// The clipboard: puts the text (CF_TEXT) on it for the window; false when it cannot.
using DealClipboardWriter = std::function<bool(HWND window, const std::string& text)>;

class ApplicationProfile;
class DealFileReader;
class DealIssueIndex;

class CDealBook : public DealTradeRecords,
                  public DealCharges,
                  public DealColumns,
                  public DealDisplaySettings,
                  public DealTexts {
 public:
  static constexpr int kMaxPurchaseRows = 50;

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

  // Records and their issues ----------------------------------------------------------------------
  // Live records in record order passing the tests of mode (1 flags & mask == value, 2 market,
  // 4 code, 8 buy year, 16 settle year); at most max; their count.
  int SelectRecords(DealListRow* rows, int max, int mode, DWORD mask, DWORD value, BYTE market,
                    WORD code, LONG date);
  // Up to 50 live open, not simulated records of the target's issue with the buy order; their count.
  // They are merged into the target (the totals of the list) and left unselected.
  int BuildPurchaseList(TradeRecord& target, DWORD buyOrder, DealListRow* rows, int& count);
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
  // Rebuilds the column order of the current list mode.
  void BuildColumnOrder();
  // Fills a main-list cell (row 0 the header) or a totals-list cell.
  void GetCellText(DealCell& cell);
  void GetTotalListCell(DealCell& cell);
  void ComputeTotals();

  // Valuation ----------------------------------------------------------------------------------------
  void RevalueOpenPositions();
  // Settles an open record on paper at its issue's latest price.
  void ValueAtLatestPrice(TradeRecord& record) const;
  // Latest price of the issue: the live quote, else the last daily bar; price 0 when none.
  LONG GetLatestPrice(int issue, LatestPrice& out) const;

  // Texts ------------------------------------------------------------------------------------------
  // The purchase list's line of a record: buy date, shares and buy unit price (10 characters each,
  // with separators), a blank and an ideographic blank, then the buy form's name when it exists.
  std::string GetPurchaseLine(int record);
  // Profit or profit rate (by the column id) of the record as the list shows it.
  std::string GetProfitText(TradeRecord& record, DWORD id) const;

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
  // The master exists but neither it nor the older commission file could be read at start: it is
  // not overwritten until the user changes the forms.
  bool masterKept = false;
  WORD listMode = 0;  // 0 overall list, 1 individual list
  BYTE singleMarket = 0;
  WORD singleCode = 0;
  char singleName[16] = "";
  DealTotals totals[3] = {};  // settled, open, all
  DWORD filterMask = 0;
  LONG filterBuyYear = 0;
  LONG filterSettleYear = 0;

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

  DealJournal m_scratch;  // what a read fills; swapped with the journal when the read succeeds
  DealListRow m_rows[kMaxRecords];
  int m_rowCount = 0;
  int m_cursorIssue = -1;
  std::unique_ptr<DealIssueIndex> m_issues;
  const DealMarketData* m_market;
  DealPasswordAsker m_passwordAsker;
  DealClipboardWriter m_clipboard;
};

extern CDealBook g_dealBook;
