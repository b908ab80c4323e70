/*
 * Carries out the data menu's commands: RunDataJobMenuCommand looks the id up in a table and calls
 * the matching routine with the frame window. Some routines only open a modal file dialog in a
 * given mode. The others gather a folder or file names first, hand them to a CDataJobDlg and run
 * it, and only a DoModal result of 1 counts as completed and brings up the closing box. The
 * folders of theIssueTable give the starting points of the file dialogs and the targets whose
 * subfolders are created before a restore.
 */
#include "issuedata/data_menu_jobs.h"

#include <cstdio>
#include <string>
#include <vector>

#include "issuedata/bulk_file_select_dlg.h"
#include "issuedata/data_job_dlg.h"
#include "issuedata/engine/data_folder_tree.h"
#include "issuedata/engine/issue_table.h"
#include "platform/afx/file_dialog.h"
#include "platform/win/files.h"
#include "resources/frame_commands.h"
#include "widgets/folder_picker.h"

namespace {

// A null window gives handle 0, so a message box opened with it has no owner.
HWND OwnerOf(CWnd* window) { return window != nullptr ? window->m_hWnd : 0; }

// Runs a job of op over folder: true when it completed; then the done text, captioned.
bool RunFolderJob(CWnd* parent, WORD op, const char* title, const std::string& folder, const char* done,
                  const char* caption) {
  // The folder has to reach the job before DoModal. An empty string stands for a job that takes no
  // folder, as in the week and month conversions, and SetFolder is then not called.
  CDataJobDlg job(op, title, parent);
  if (!folder.empty()) job.SetFolder(folder.c_str());
  if (job.DoModal() != 1) return false;
  ::MessageBox(OwnerOf(parent), done, caption, MB_OK);
  return true;
}

// Asks for a folder with question as the prompt. On cancel it returns false and leaves folder as
// it was, so callers can simply stop.
bool PickFolder(CWnd* owner, const char* question, std::string& folder) {
  CFolderPicker picker;
  picker.SetOwner(owner);
  char displayName[MAX_PATH] = "";
  char path[MAX_PATH + 1] = "";
  if (!picker.Browse(question, displayName, path, 0)) return false;
  folder = path;
  return true;
}

bool HasFiles(const std::string& folder, const char* pattern) {
  FileFinder finder;
  FileFindData data;
  return finder.FindFirst(folder + pattern, data) != FALSE;
}

// What differs between the daily and the margin weekly restore, so that both can share
// RestoreBulkFiles. The texts are plain pointers and are given as literals; margin selects the
// start folder and the dialog style.
struct BulkRestore {
  WORD op;
  const char* name;
  const char* filter;
  const char* dialogTitle;
  const char* jobTitle;
  const char* done;
  bool margin;
};

// Lets the user choose several files, then gives the job their bare names and their common folder
// separately. Cancelling, or a choice without names, ends it without a message.
void RestoreBulkFiles(CWnd* parent, const BulkRestore& kind) {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | (kind.margin ? 0 : OFN_EXPLORER),
                     kind.filter, parent);
  // The dialog gets only pointers to start and chosen, so both have to live until the chosen names
  // have been read out.
  const std::string start = kind.margin ? theIssueTable.MarginFolder : theIssueTable.PriceFolder;
  // Room for more names than a job takes, so that such a choice can be refused rather than fail.
  std::vector<char> chosen(static_cast<std::size_t>(kDataJobMaxFiles + 2) * 256, '\0');
  dialog.m_ofn.lpstrFile = chosen.data();
  dialog.m_ofn.nMaxFile = static_cast<DWORD>(chosen.size());
  dialog.m_ofn.lpstrTitle = kind.dialogTitle;
  dialog.m_ofn.lpstrInitialDir = start.c_str();
  if (dialog.DoModal() != IDOK) return;
  std::vector<std::string> names;
  for (POSITION pos = dialog.GetStartPosition(); pos != nullptr;) {
    const std::string path = dialog.GetNextPathName(pos).GetString();
    // Keeps what follows the last slash. Without a slash, rfind gives npos, and npos + 1 wraps to
    // 0, which keeps the whole string.
    names.push_back(path.substr(path.rfind('/') + 1));
  }
  if (names.empty()) return;
  if (names.size() > static_cast<std::size_t>(kDataJobMaxFiles)) {
    // Restoring only some of the chosen files would look like a complete restore.
    char text[128];
    std::snprintf(text, sizeof text, "復帰できる最大ファイル数は1度に%d個までです。", kDataJobMaxFiles);
    ::MessageBox(OwnerOf(parent), text, kind.jobTitle, MB_OK);
    return;
  }
  CDataJobDlg job(kind.op, kind.jobTitle, parent);
  for (const std::string& name : names) job.AddFileName(name.c_str());
  // The folder path gets a closing slash here because the names were stripped of theirs.
  job.SetFolder((std::string(dialog.GetFolderPath().GetString()) + "/").c_str());
  if (job.DoModal() == 1) ::MessageBox(OwnerOf(parent), kind.done, kind.jobTitle, MB_OK);
}

}  // namespace

void OpenDailyFileViewer(CWnd* parent) { CDailyFileSelectDlg(0, parent).DoModal(); }
void OpenDailyFileConvert(CWnd* parent) { CDailyFileSelectDlg(2, parent).DoModal(); }
void OpenDailyFileDelete(CWnd* parent) { CDailyFileSelectDlg(3, parent).DoModal(); }
void OpenDailyFileSave(CWnd* parent) { CDailyFileSelectDlg(4, parent).DoModal(); }
void OpenMarginWeeklyView(CWnd* parent) { CMarginWeeklyFileSelectDlg(1, parent).DoModal(); }
void OpenMarginWeeklyConvert(CWnd* parent) { CMarginWeeklyFileSelectDlg(2, parent).DoModal(); }
void OpenMarginWeeklyDelete(CWnd* parent) { CMarginWeeklyFileSelectDlg(3, parent).DoModal(); }
void OpenMarginWeeklySave(CWnd* parent) { CMarginWeeklyFileSelectDlg(5, parent).DoModal(); }

void RestoreDailyFiles(CWnd* parent) {
  RestoreBulkFiles(parent, {JOB_LOAD_DAILY_BULK, "株価日々データ", "株価日々ﾃﾞｰﾀﾌｧｲﾙ(DS*.*)|Ds*.*||",
                            "株価日々データ復帰－ファイル選択", "株価日々データ復帰", "株価日々データ復帰が終了しました。", false});
}

void RestoreMarginWeeklyFiles(CWnd* parent) {
  RestoreBulkFiles(parent, {JOB_RESTORE_MARGIN_WEEKLY, "信用残週データ", "信用残週ﾃﾞｰﾀﾌｧｲﾙ(YS*.*)|Ys*.*||",
                            "信用残週データ復帰－ファイル選択", "信用残週データ復帰",
                            "信用残週データファイルの復帰が終了しました。", true});
}

// Like the three routines below, this passes an empty folder, so RunFolderJob starts the job
// without one.
void ConvertLastWeek(CWnd* parent) {
  RunFolderJob(parent, JOB_NEWEST_WEEK, "最後の週を変換", "", "最後の週を変換が終了しました。", "最後の週を変換");
}

void ReconvertDaysToWeeks(CWnd* parent) {
  RunFolderJob(parent, JOB_REBUILD_WEEKS, "日足を週足に再変換", "", "日足を週足に再変換が終了しました。", "日足を週足に再変換");
}

void ConvertLastMonth(CWnd* parent) {
  RunFolderJob(parent, JOB_NEWEST_MONTH, "最後の月を変換", "", "最後の月を変換が終了しました。", "最後の月を変換");
}

void ReconvertDaysToMonths(CWnd* parent) {
  RunFolderJob(parent, JOB_REBUILD_MONTHS, "日足を月足に再変換", "", "日足を月足に再変換が終了しました。", "日足を月足に再変換");
}

// Any kind other than 1 means price data. The steps run from harmless to lasting: pick a folder,
// check that it holds matching files, ask for confirmation, and only then create the target
// subfolders and run the job. Each earlier step can end the routine with nothing changed.
void RestorePriceOrMarginData(CWnd* window, int kind) {
  const bool margin = kind == 1;
  std::string folder;
  if (!PickFolder(window, margin ? "信用残データのあるフォルダを選択してください。" : "株価データのあるフォルダを選択してください。",
                  folder)) {
    return;
  }
  const char* title = margin ? "信用残データ復帰" : "株価データ復帰";
  const char* pattern = margin ? "Yd?????" : "Dd?????";
  // Margin data may lie one level down, so a folder without matching files is tried again with
  // YDDATBAK/ added. A choice of "D:/bak/" becomes "D:/bak/YDDATBAK/".
  if (!HasFiles(folder, pattern) && margin) {
    std::string upper;
    // Only a to z are raised, and only in a copy, so the comparison ignores case while the path
    // itself keeps its spelling. A choice that already ends in "yddatbak/" is recognised and not
    // extended a second time.
    for (char c : folder) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (upper.size() < 9 || upper.compare(upper.size() - 9, 9, "YDDATBAK/") != 0) folder += "YDDATBAK/";
  }
  // This test covers both kinds: price data is looked up in the chosen folder alone, margin data
  // in the folder as the step above left it.
  if (!HasFiles(folder, pattern)) {
    ::MessageBox(OwnerOf(window), margin ? "信用残データが見つかりません。" : "株価データが見つかりません。", title, MB_OK);
    return;
  }
  char question[512];
  std::snprintf(question, sizeof question, "%sから復帰します。", folder.c_str());
  if (::MessageBox(OwnerOf(window), question, title, MB_OKCANCEL) != IDOK) return;
  // The subfolders are created in the program's own data folder, the target of the restore, not in
  // the folder the user picked.
  CreateDataSubFolders(margin ? theIssueTable.MarginFolder : theIssueTable.PriceFolder,
                       margin ? DATA_SUBFOLDERS_MARGIN : DATA_SUBFOLDERS_PRICE);
  RunFolderJob(window, margin ? JOB_RESTORE_MARGINS : JOB_RESTORE_PRICES, title, folder,
               margin ? "信用残データ復帰が終了しました。" : "株価データの復帰が終了しました。", title);
}

void SaveIssueDictionary(CWnd* window) {
  std::string folder;
  if (!PickFolder(window, "銘柄辞書の保存先を指定してください。", folder)) return;
  RunFolderJob(window, JOB_SAVE_DICTIONARY, "銘柄辞書保存", folder, "辞書ファイルの保存が終了しました。", "銘柄辞書保存");
}

// The new dictionary takes effect only after a restart, which is why the closing text asks for
// one.
void RestoreIssueDictionary(CWnd* window) {
  std::string folder;
  if (!PickFolder(window, "銘柄辞書の読み込み先を指定してください。", folder)) return;
  RunFolderJob(window, JOB_LOAD_DICTIONARY, "銘柄辞書読み込み", folder,
               "辞書ファイルの読み込みが終了しました。\n復帰した銘柄辞書を有効にするためアプリケーションを再起動してください。",
               "銘柄辞書読み込み");
}

// Issues are named by their table index, so the list is simply 0, 1, 2 and so on: three coded
// issues give 0, 1, 2. The list is the caller's and needs its full room before the call, since
// nothing here can check its size.
int BuildAllIssueList(SHORT* count, WORD* list) {
  *count = theIssueTable.CodedIssueCount;
  for (SHORT i = 0; i < *count && i < kDataJobMaxIssues; ++i) list[i] = static_cast<WORD>(i);
  return 1;
}

bool RunDataJobMenuCommand(CWnd* frame, UINT id) {
  struct Row {
    UINT id;
    void (*run)(CWnd*);
  };
  // One row ties a command id to its routine, so a new command needs only a row here. Restoring
  // prices and margins shares one routine; the lambdas capture nothing, so they convert to plain
  // function pointers and fix its kind to 0 or 1.
  static constexpr Row kRows[] = {
      {ID_SAVE_DICTIONARY, SaveIssueDictionary},
      {ID_RESTORE_DICTIONARY, RestoreIssueDictionary},
      {ID_DAILY_FILE_VIEW, OpenDailyFileViewer},
      {ID_DAILY_FILE_CONVERT, OpenDailyFileConvert},
      {ID_DAILY_FILE_SAVE, OpenDailyFileSave},
      {ID_DAILY_FILE_RESTORE, RestoreDailyFiles},
      {ID_DAILY_FILE_DELETE, OpenDailyFileDelete},
      {ID_CONVERT_LAST_WEEK, ConvertLastWeek},
      {ID_RECONVERT_WEEKS, ReconvertDaysToWeeks},
      {ID_CONVERT_LAST_MONTH, ConvertLastMonth},
      {ID_RECONVERT_MONTHS, ReconvertDaysToMonths},
      {ID_PRICE_RESTORE, [](CWnd* w) { RestorePriceOrMarginData(w, 0); }},
      {ID_MARGIN_WEEKLY_VIEW, OpenMarginWeeklyView},
      {ID_MARGIN_WEEKLY_CONVERT, OpenMarginWeeklyConvert},
      {ID_MARGIN_WEEKLY_SAVE, OpenMarginWeeklySave},
      {ID_MARGIN_WEEKLY_RESTORE, RestoreMarginWeeklyFiles},
      {ID_MARGIN_WEEKLY_DELETE, OpenMarginWeeklyDelete},
      {ID_MARGIN_RESTORE, [](CWnd* w) { RestorePriceOrMarginData(w, 1); }},
  };
  for (const Row& row : kRows) {
    if (row.id == id) {
      row.run(frame);
      // True says that the id was handled, not that the job succeeded: a cancelled dialog gives
      // true as well.
      return true;
    }
  }
  return false;
}
