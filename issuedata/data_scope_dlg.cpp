/*
 * Asks whether an operation covers all issues or a selection, and then starts it. CDataScopeDlg
 * carries a mode that holds both the purpose and the margin flag; choosing all issues builds the
 * complete list and passes it to RunScopeOperation, while choosing a selection hands the mode on
 * to CIssueSelectDlg. RunScopeOperation leads to a save, a delete, a period delete or a download.
 * CDataDeleteDlg needs its issues or files filled in between construction and DoModal, since it
 * lists them on opening and works through them on OK.
 */
#include "issuedata/data_scope_dlg.h"

#include <cstdio>

#include "issuedata/data_menu_jobs.h"
#include "issuedata/dialog_fields.h"
#include "issuedata/engine/issue_selection.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/market_name.h"
#include "issuedata/engine/running_data_job.h"
#include "issuedata/issue_select_dlg.h"
#include "issuedata/past_data_fetch_start.h"
#include "issuedata/period_delete_dlgs.h"
#include "platform/afx/controls.h"
#include "platform/afx/list_controls.h"
#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/user.h"
#include "resources/data_editor_resources.h"
#include "widgets/folder_picker.h"

namespace {

// Indexed by the purpose of the mode, so the order has to stay save, delete, period delete,
// past-data download.
const char* const kExplanations[] = {
    "全銘柄を保存する場合は『全銘柄』を、保存する銘柄を選択する場合は『銘柄選択』を選択してください。",
    "全銘柄を削除する場合は『全銘柄』を、\n削除する銘柄を選択する場合は『銘柄選択』を選択してください。",
    "全銘柄に対して期間指定削除を実行する場合は『全銘柄』を、\n特定の銘柄に対して期間指定削除を実行する場合は『銘柄選択』を選択してください。",
    "全銘柄に対して過去データ取得する場合は『全銘柄』を、特定の銘柄に対して過去データ取得する場合は『銘柄選択』を選択してください。",
};

}  // namespace

// The scope dialog.

BEGIN_MESSAGE_MAP(CDataScopeDlg, CDialog)
ON_BN_CLICKED(IDC_DS_ALL, OnAllIssues)
ON_BN_CLICKED(IDC_DS_SELECT, OnSelectIssues)
END_MESSAGE_MAP()

CDataScopeDlg::CDataScopeDlg(WORD m, CWnd* parent) : CDialog(IDD_DATA_SCOPE, parent), mode(m) {}

BOOL CDataScopeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The mask keeps the index within the four texts whatever the mode holds.
  SetDlgItemText(IDC_DS_TEXT, kExplanations[ScopePurpose(mode) & 3]);
  if (ScopePurpose(mode) == SCOPE_SAVE) {
    // The estimate is for all coded issues, as no selection exists yet at this point.
    const LONG kbytes = ScopeKBytes(theIssueTable.CodedIssueCount, ScopeIsMargin(mode));
    WriteField(*this, IDC_DS_KBYTES, "%ld", static_cast<long>(kbytes));
    WriteField(*this, IDC_DS_DISKS, "%d", ScopeDisks(kbytes));
  } else {
    // Only a save needs room on a medium, so the other purposes hide the six size controls, whose
    // ids must be consecutive.
    for (int i = 0; i < 6; ++i) GetDlgItem(IDC_DS_SIZE_FIRST + i)->ShowWindow(SW_HIDE);
  }
  if (ScopeIsMargin(mode)) SetWindowText("信用残ﾃﾞｰﾀ");
  return TRUE;
}

// The parent is fetched and the dialog ended before the operation starts, so that the next window
// belongs to the parent and not to a dialog that is closing. The object itself lives on until
// DoModal returns, so mode can still be read.
void CDataScopeDlg::OnAllIssues() {
  CWnd* parent = GetParent();
  EndDialog(IDOK);
  SHORT count = 0;
  // BuildAllIssueList writes through a bare pointer, so the vector gets its full size first and is
  // cut to the real count afterwards.
  std::vector<WORD> all(kMaxIssues);
  BuildAllIssueList(&count, all.data());
  all.resize(static_cast<std::size_t>(count));
  RunScopeOperation(mode, all, parent);
}

// Splits the mode into purpose and margin flag and blocks while the opened dialog runs. A purpose
// outside the four does nothing.
void RunScopeOperation(WORD mode, const std::vector<WORD>& all, CWnd* parent) {
  const bool margin = ScopeIsMargin(mode);
  switch (ScopePurpose(mode)) {
    case SCOPE_SAVE: SaveIssueData(margin, all, parent); break;
    case SCOPE_DELETE: {
      CDataDeleteDlg dlg(margin ? JOB_DELETE_MARGINS : JOB_DELETE_PRICES, parent);
      dlg.issues = all;
      dlg.DoModal();
      break;
    }
    case SCOPE_PERIOD_DELETE: OpenPeriodDelete(margin, all, parent); break;
    case SCOPE_FETCH: StartPastDataFetch(all, parent); break;
    default: break;
  }
}

void CDataScopeDlg::OnSelectIssues() {
  CWnd* parent = GetParent();
  EndDialog(IDOK);
  CIssueSelectDlg dlg(mode, parent);
  dlg.DoModal();
}

void SaveIssueData(bool margin, const std::vector<WORD>& issues, CWnd* parent) {
  CFolderPicker picker;
  picker.SetOwner(parent);
  char name[MAX_PATH] = "";
  char folder[MAX_PATH + 1] = "";
  if (!picker.Browse(margin ? "信用残データの保存先を選択してください。" : "株価データの保存先を選択してください。", name, folder,
                     0)) {
    return;
  }
  // The lambda may hold folder by reference because RunIssueJob calls it before returning.
  RunIssueJob(margin ? JOB_SAVE_MARGINS : JOB_SAVE_PRICES, margin ? "信用残データ保存" : "株価データ保存", issues, parent,
              margin ? "信用残データ保存が終了しました。" : "株価データ保存が終了しました。",
              [&](RunningDataJob& job) { job.SetFolder(folder); });
}

void OpenPeriodDelete(bool margin, const std::vector<WORD>& issues, CWnd* parent) {
  if (margin) {
    CMarginPeriodDeleteDlg dlg(parent);
    dlg.issues = issues;
    dlg.DoModal();
  } else {
    CPeriodDeleteDlg dlg(parent);
    dlg.issues = issues;
    dlg.DoModal();
  }
}

// The delete dialog.

CDataDeleteDlg::CDataDeleteDlg(WORD c, CWnd* parent) : CDialog(IDD_DATA_DELETE, parent), code(c) {}

// Names the kind of data for the title, the question and the messages. The pointers are to
// literals, so they stay valid after the dialog has ended.
const char* CDataDeleteDlg::Noun() const {
  switch (code) {
    case JOB_DELETE_PRICES: return "株価データ";
    case JOB_DELETE_MARGINS: return "信用残データ";
    case 38: return "株価日々データ";
    default: return "信用残週データ";
  }
}

BOOL CDataDeleteDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_DD_LIST));
  // The list box does not own the font, so the font is a member and lasts as long as the dialog
  // object.
  CreateListFont(listFont_);
  list->SetFont(&listFont_);
  char line[64];
  if (code == JOB_DELETE_PRICES || code == JOB_DELETE_MARGINS) {
    for (WORD index : issues) {
      // Each index is used unchecked and has to be a valid position in IssueEntryTable.
      const IssueEntry& e = *IssueEntryTable[index];
      char market[8] = "error";  // a market beyond the known ones
      FormatMarketName(market, e.flags);
      std::snprintf(line, sizeof line, "%s  %4d  %s", market, e.code, e.name);
      list->AddString(line);
    }
  } else {
    for (const std::string& file : files) {
      std::snprintf(line, sizeof line, "   %s", file.c_str());
      list->AddString(line);
    }
  }
  char text[96];
  std::snprintf(text, sizeof text, "以下の%sを削除します。\nよろしいですか？", Noun());
  SetDlgItemText(IDC_DD_TEXT, text);
  SetWindowText(Noun());
  return TRUE;
}

// Issue data goes through a deletion job, bulk files are deleted right here. The dialog ends first
// in both cases, so job window and boxes belong to its parent.
void CDataDeleteDlg::OnOK() {
  CWnd* parent = GetParent();
  EndDialog(IDOK);
  const char* noun = Noun();
  if (code == JOB_DELETE_PRICES || code == JOB_DELETE_MARGINS) {
    char title[64], done[96];
    std::snprintf(title, sizeof title, "%s削除", noun);
    std::snprintf(done, sizeof done, "%sの削除が終了しました。", noun);
    RunIssueJob(code, title, issues, parent, done, nullptr, noun);
    return;
  }
  // The bulk files go at once; each one that stays is named, so nobody takes it for deleted.
  const char* root = code == 38 ? theIssueTable.PriceFolder : theIssueTable.MarginFolder;
  notDeleted.clear();
  for (const std::string& file : files) {
    // The folder from theIssueTable has to end with a separator, since DayDt/ is joined straight
    // onto it.
    const std::string path = std::string(root) + "DayDt/" + file;
    // A file that is already gone counts as deleted. GetLastError has to be read directly after
    // the failed call, before another call can change it.
    if (DeleteFile(path) || GetLastError() == ERROR_FILE_NOT_FOUND) continue;
    notDeleted.push_back(file);
    char text[128];
    std::snprintf(text, sizeof text, "%sを削除できませんでした。", file.c_str());
    ::MessageBox(parent != nullptr ? parent->GetSafeHwnd() : 0, text, noun, MB_OK | MB_ICONEXCLAMATION);
  }
}
