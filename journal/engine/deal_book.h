// The trading journal's engine as the windows see it. The book is its list (deal_list.h), which is
// put together from the parts with one job each: the records (deal_trade_records.h), the commission
// forms and tax rates (deal_charges.h), the columns (deal_columns.h), the display settings
// (deal_display_settings.h), the issues in the market data (deal_issues.h) and the trade texts
// (deal_texts.h). Of its own the book keeps the files with their password, the settings' load and
// save, and the export of the lists.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "journal/engine/deal_list.h"
#include "journal/engine/deal_records.h"
#include "platform/win/types.h"

// The password dialog: shows the prompt and returns false when cancelled; entered gets at most 8 bytes.
using DealPasswordAsker = std::function<bool(int prompt, std::string& entered)>;
// The clipboard: puts the text (CF_TEXT) on it for the window; false when it cannot.
using DealClipboardWriter = std::function<bool(HWND window, const std::string& text)>;

class ApplicationProfile;
class DealFileReader;

class CDealBook : public DealList {
 public:
  // Engine results besides 0 and the file wrapper's error numbers.
  static constexpr int kNotOurFile = -40;
  static constexpr int kNoSlot = -41;
  static constexpr int kPasswordRefused = -42;

  // Life and files ---------------------------------------------------------------------------------
  // The start-up load: folders, commission master (or the older commission file), columns, the trade
  // file named by ActiveDealDat (an empty journal named as a new file when it cannot be read).
  void Startup(const char* dataFolder);
  // Creates the folder with "Data/" and "Master/"; 0 or the error of the first folder that fails.
  int MakeFolders(const char* dataFolder);
  void SetNewFileName();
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
  // Whether a save to the current path would write other bytes than the file there holds: true for
  // a missing or unreadable file, one of the older format or other records. The open positions'
  // values on both sides are those a read now gives them, so the revaluation by the latest prices
  // alone changes nothing.
  bool SaveWouldChangeFile();
  // Reads a trade file; the journal is replaced only when the read succeeds.
  int ReadTradeFile(const char* path);
  int WriteMaster(const char* dataFolder);
  // The forms are replaced only when the read succeeds.
  int ReadMaster(const char* dataFolder);
  // Imports the older commission file; the forms are replaced only when the import succeeds.
  int ImportOldMaster(const char* dataFolder);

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
  // Writes every Dealing value in one batch; ERROR_SUCCESS, or the error of writing the registry
  // file (its text is the file wrapper's too).
  LONG SaveSettings(ApplicationProfile& profile) const;
  // Writes the CSV file of the lists; 0 or the file's error.
  int WriteCsv(const char* path);
  // The lists as text: every cell quoted and followed by a comma (CSV), or followed by a tab
  // (clipboard); a line's last separator becomes a line feed.
  std::string ExportText(bool csv);
  // Puts the tab-separated lists on the clipboard; 1 on success, 0 when it cannot.
  int CopyToClipboard(HWND window);

  void SetClipboardWriter(DealClipboardWriter writer) { m_clipboard = std::move(writer); }

  // State the window and the dialogs read and change directly --------------------------------------
  LONG lastError = 0;
  char dataFolder[256] = "";
  char filePath[256] = "";
  bool modified = false;
  bool loaded = false;
  // The master exists but neither it nor the older commission file could be read at start: it is
  // not overwritten until the user changes the forms.
  bool masterKept = false;

 private:
  static constexpr int kTradeKind = 1;
  static constexpr int kOldKind = 2;
  // Reads a file of the kinds into the scratch journal, which replaces the journal on success; its
  // open records are not yet valued.
  int ReadInto(const char* path, int kinds);
  // The header as written: a plain password of an older file becomes the hashed form with a new
  // salt; false when the random source fails.
  static bool HashedHeaderPassword(TradeFileHeader& header);
  // A trade file's records after its head (magic and header) into the scratch journal: the read of
  // the head (headSize bytes of it) put the first bodyRead bytes after it in the slots already.
  int ReadTradeRecords(DealJournal& scratch, DealFileReader& file, const BYTE* head, size_t headSize,
                       size_t bodyRead);
  int ReadOldTradeBytes(DealJournal& scratch, const BYTE* data, size_t size);
  // The password check of a protected file being read.
  int AcceptPassword(const TradeFileHeader& header) const;
  bool PasswordMatches(const BYTE* field, const std::string& entered) const;
  // What WriteTradeFile writes: 0, or -41 when a password cannot be hashed.
  int TradeFileBytes(std::vector<BYTE>& bytes);
  int Fail(int result);
  bool MasterExists() const;

  DealJournal m_scratch;  // what a read fills; swapped with the journal when the read succeeds
  DealPasswordAsker m_passwordAsker;
  DealClipboardWriter m_clipboard;
};

extern CDealBook g_dealBook;
