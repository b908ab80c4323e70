/*
 * Lets the user pick bulk files to show, convert, delete or save, with one dialog class for both
 * daily and margin files. A BulkFileFamily constant supplies the controls, texts and mode numbers
 * that differ. Deleting happens while the dialog is open; for the other actions OnOK just stores
 * the choice, and RunChosen carries it out once the modal loop has ended. The two functions for
 * downloaded files skip the list: they build the names from the fetch state's dates and go
 * straight to ConvertFiles.
 */
#include "issuedata/bulk_file_select_dlg.h"

#include <cstdio>

#include "issuedata/bulk_file_view_dlg.h"
#include "issuedata/bulk_file_delete.h"
#include "issuedata/data_job_dlg.h"
#include "issuedata/engine/bulk_file_listing.h"
#include "issuedata/engine/daily_reconversion_flags.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "platform/afx/list_controls.h"
#include "resources/data_file_resources.h"
#include "widgets/folder_picker.h"

struct BulkFileFamily {
  bool margin;
  UINT templateId;
  int textId;
  int listId;
  int countId;
  SHORT showMode;
  SHORT saveMode;
  // Indexed by the numeric value of Action, as is kOkTexts, so both must keep the order of that
  // enum.
  const char* instructions[4];  // show, convert, delete, save
  const char* noSelection;
  // Also the caption of the refusal when too many files are chosen for deletion.
  const char* noSelectionCaption;
  const char* showOne;
  const char* showOneCaption;
  WORD convertOp;
  const char* convertTitle;
  const char* convertDone;
  // Used by the daily conversion; the margin conversion puts convertTitle over its closing
  // message.
  const char* convertDoneCaption;
  WORD deleteCode;
  const char* deleteDone;
  const char* deleteDoneCaption;
  const char* saveCaption;
  const char* saveQuestion;
  const char* saveTitle;
  const char* saveDone;
  const char* saveDoneCaption;
};

namespace {

const BulkFileFamily kDaily = {
    false, IDD_DAILY_FILE_SELECT, IDC_DAILY_SELECT_TEXT, IDC_DAILY_SELECT_LIST, IDC_DAILY_SELECT_COUNT, 0, 4,
    {"表示する株価日々データを選択して下さい。", "株価データに変換する株価日々データを選択して下さい。",
     "削除する株価日々データを選択して下さい。", "保存する株価日々データを選択して下さい。"},
    "ﾌｧｲﾙ名を選択して下さい。", "ｴﾗｰ", "表示できる株価日々データは一つだけです。", "株価日々データ表示",
    JOB_CONVERT_DAILY_BULK, "変換中", "株価日々データ→株価データ変換が終了しました。", "株価日々データ→株価データ変換",
    38, "株価日々データ削除が終了しました。", "株価日々データ削除",
    "株価日々データ保存", "株価日々データの保存先を指定してください。", "株価日々データ保存",
    "株価日々データ保存が終了しました。", "株価日々データ保存",
};

const BulkFileFamily kMargin = {
    true, IDD_MARGIN_FILE_SELECT, IDC_MARGIN_SELECT_TEXT, IDC_MARGIN_SELECT_LIST, IDC_MARGIN_SELECT_COUNT, 1, 5,
    {"表示する信用残週データファイルを選択して下さい。", "信用残データに変換する信用残週データファイルを選択してください。",
     "削除する信用残週データファイルを選択してください。", "保存する信用残週データファイルを選択してください。"},
    "信用残週データファイルを選択してください。", "信用残週データ選択", "選択できるファイルは１つです。", "信用残週データ表示",
    JOB_CONVERT_MARGIN_WEEKLY, "信用残週データ→信用残データ変換", "信用残週データ→信用残データ変換が終了しました。",
    "信用残週データ→信用残データ変換",
    69, "信用残週データ削除が終了しました。", "信用残週データ削除",
    "信用残週データ保存", "信用残週データ保存先を指定してください。", "信用残週データファイル保存",
    "信用残週データファイルの保存が終了しました。", "信用残週データ保存",
};

constexpr const char* kOkTexts[] = {"表示", "変換", "削除", "保存"};

std::string Root(const BulkFileFamily& family) {
  return family.margin ? theIssueTable.MarginFolder : theIssueTable.PriceFolder;
}

// More than a job holds: the job takes the first 1000, after the box says so.
void WarnAboveJobCapacity(CWnd& owner, std::size_t count, const char* text, const char* caption) {
  // This only warns: 1000 names pass silently, 1001 bring up the box, and the caller then carries
  // on with the full list.
  if (count > static_cast<std::size_t>(kDataJobMaxFiles)) owner.MessageBox(text, caption, MB_OK);
}

}  // namespace

BEGIN_MESSAGE_MAP(CBulkFileSelectDlg, CDialog)
ON_LBN_DBLCLK(IDC_DAILY_SELECT_LIST, OnDblclkList)
ON_LBN_DBLCLK(IDC_MARGIN_SELECT_LIST, OnDblclkList)
END_MESSAGE_MAP()

CBulkFileSelectDlg::CBulkFileSelectDlg(const BulkFileFamily& family, SHORT mode, CWnd* parent)
    : CDialog(family.templateId, parent), m_family(family), m_mode(mode) {}

CDailyFileSelectDlg::CDailyFileSelectDlg(SHORT mode, CWnd* parent) : CBulkFileSelectDlg(kDaily, mode, parent) {}

CMarginWeeklyFileSelectDlg::CMarginWeeklyFileSelectDlg(SHORT mode, CWnd* parent)
    : CBulkFileSelectDlg(kMargin, mode, parent) {}

// Show and save have their own mode numbers in each family, while convert is 2 in both. With the
// daily family mode 4 saves, with the margin family mode 5 does, and a mode that matches nothing,
// such as 3, deletes.
CBulkFileSelectDlg::Action CBulkFileSelectDlg::ModeAction() const {
  if (m_mode == m_family.showMode) return Action::Show;
  if (m_mode == 2) return Action::Convert;
  if (m_mode == m_family.saveMode) return Action::Save;
  return Action::Delete;
}

INT_PTR CBulkFileSelectDlg::DoModal() {
  // Delete doubles as "nothing left to do", because deletions are finished inside the dialog. A
  // cancelled dialog therefore leaves RunChosen without work.
  m_after = Action::Delete;
  const INT_PTR result = CDialog::DoModal();
  RunChosen();
  // The result is that of the selection dialog; whether the job that followed succeeded is not
  // reported.
  return result;
}

BOOL CBulkFileSelectDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // A fixed-pitch font keeps the right-aligned names and the columns after them in line. It is a
  // member because the list goes on using it after this method returns.
  m_listFont.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, "ＭＳ ゴシック");
  if (CWnd* list = GetDlgItem(m_family.listId)) list->SetFont(&m_listFont);
  const int action = static_cast<int>(ModeAction());
  SetDlgItemText(m_family.textId, m_family.instructions[action]);
  SetDlgItemText(IDOK, kOkTexts[action]);
  FillList(true);
  return TRUE;
}

// Called with true when the dialog opens and with false after a deletion, when the list is
// refreshed without preselecting a row.
void CBulkFileSelectDlg::FillList(bool firstSelection) {
  auto* list = static_cast<CListBox*>(GetDlgItem(m_family.listId));
  if (list == nullptr) return;
  list->ResetContent();
  const BulkFileListing listing = ListBulkFiles(Root(m_family), m_family.margin);
  for (const std::string& line : listing.lines) list->AddString(line.c_str());
  SetDlgItemInt(m_family.countId, static_cast<UINT>(listing.lines.size()));
  // For margin files the listing's match count decides, so lines alone do not enable OK; for daily
  // files one line is enough.
  const bool usable = m_family.margin ? listing.matched > 0 : !listing.lines.empty();
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(usable ? TRUE : FALSE);
  const int count = list->GetCount();
  if (!firstSelection || count == 0) return;
  // Deletion starts at the top with the first row selected. The other actions start at the bottom,
  // and there the index -1 addresses all rows of a multiple-selection list.
  if (ModeAction() == Action::Delete) {
    list->SetTopIndex(0);
    list->SetSel(0, TRUE);
  } else {
    list->SetTopIndex(count - 1);
    list->SetSel(-1, TRUE);
  }
}

std::vector<std::string> CBulkFileSelectDlg::SelectedNames() const {
  std::vector<std::string> names;
  auto* list = static_cast<CListBox*>(GetDlgItem(m_family.listId));
  if (list == nullptr) return names;
  const int count = list->GetSelCount();
  // A list that reports an error gives a negative count, which is treated like an empty selection.
  if (count <= 0) return names;
  std::vector<int> items(static_cast<std::size_t>(count));
  list->GetSelItems(count, items.data());
  // The names keep the order in which the list returns them; RunChosen takes the first and the
  // last as the date range of a conversion, so that order matters.
  for (int item : items) {
    CString text;
    list->GetText(item, text);
    // The line begins with the name, right-aligned in 11 columns.
    std::string name = std::string(text.GetString()).substr(0, 11);
    // A name such as "Ds200401.05" fills all 11 characters; a shorter one loses its leading blanks
    // here.
    name.erase(0, name.find_first_not_of(' '));
    names.push_back(name);
  }
  return names;
}

void CBulkFileSelectDlg::OnDblclkList() { OnOK(); }

void CBulkFileSelectDlg::OnOK() {
  const std::vector<std::string> names = SelectedNames();
  if (names.empty()) {
    MessageBox(m_family.noSelection, m_family.noSelectionCaption, MB_OK);
    return;
  }
  const Action action = ModeAction();
  // Handled before the other actions because the dialog stays open after it, with the list filled
  // again.
  if (action == Action::Delete) {
    DeleteFiles(names);
    return;
  }
  // The viewer takes a single file, so a larger selection is refused and can be corrected in the
  // open dialog.
  if (action == Action::Show && names.size() != 1) {
    MessageBox(m_family.showOne, m_family.showOneCaption, MB_OK);
    return;
  }
  if (action == Action::Save) {
    WarnAboveJobCapacity(*this, names.size(), "コピーできる最大ファイル数は1度に1000個までです。それ以上はコピーされません。",
                         m_family.saveCaption);
    // Asked for while the dialog still exists, as it owns the picker. Without a folder m_after is
    // not set, so nothing is saved afterwards.
    if (!ChooseSaveFolder()) {
      // The daily list closes when no folder was chosen, the margin list stays.
      if (!m_family.margin) EndDialog(IDCANCEL);
      return;
    }
  }
  if (action == Action::Convert) {
    WarnAboveJobCapacity(*this, names.size(), "変換できる最大ファイル数は1度に1000個までです。それ以上は変換できません。",
                         m_family.convertTitle);
  }
  // Set once nothing can refuse the choice any more. RunChosen relies on m_chosen being non-empty
  // whenever m_after is not Delete.
  m_after = action;
  m_chosen = names;
  EndDialog(IDOK);
}

bool CBulkFileSelectDlg::ChooseSaveFolder() {
  CFolderPicker picker;
  picker.SetOwner(this);
  char displayName[MAX_PATH] = "";
  char path[MAX_PATH + 1] = "";
  // A cancelled picker leaves m_saveFolder as it was.
  if (!picker.Browse(m_family.saveQuestion, displayName, path, 0)) return false;
  m_saveFolder = path;
  return true;
}

void CBulkFileSelectDlg::DeleteFiles(const std::vector<std::string>& names) {
  // Too many files are refused outright here, whereas saving and converting go on after a warning.
  if (names.size() > static_cast<std::size_t>(kMaxBulkFilesDeleted)) {
    char text[128];
    std::snprintf(text, sizeof text, "一度に削除できるファイル数は%d個までです。", kMaxBulkFilesDeleted);
    MessageBox(text, m_family.noSelectionCaption, MB_OK);
    return;
  }
  if (RunBulkFileDelete(this, m_family.deleteCode, names)) {
    MessageBox(m_family.deleteDone, m_family.deleteDoneCaption, MB_OK);
  }
  // Filled again even after a failure, because some of the files may be gone by then.
  FillList(false);
}

void CBulkFileSelectDlg::RunChosen() {
  const Action after = m_after;
  m_after = Action::Delete;
  // This dialog's own window no longer exists at this point, so viewers, jobs and messages belong
  // to its parent.
  CWnd* parent = m_pParentWnd;
  if (after == Action::Show) {
    if (m_family.margin) {
      CMarginWeeklyFileViewDlg viewer(parent);
      viewer.SetFileName(m_chosen[0].c_str());
      viewer.DoModal();
    } else {
      CDailyFileViewDlg viewer(parent);
      viewer.SetFileName(m_chosen[0].c_str());
      viewer.DoModal();
    }
    return;
  }
  // Nothing is put between the two parts, so the configured folder must end with its separator.
  const std::string folder = Root(m_family) + "DAYDT/";
  if (after == Action::Convert) {
    std::vector<std::string> paths;
    // The conversion job is given full paths, while the save job below gets bare names and the
    // target folder.
    for (const std::string& name : m_chosen) paths.push_back(folder + name);
    ConvertFiles(paths, BulkFileNameDate(m_chosen.front()), BulkFileNameDate(m_chosen.back()), false);
    return;
  }
  if (after == Action::Save) {
    CDataJobDlg job(m_family.margin ? JOB_SAVE_MARGIN_WEEKLY : JOB_SAVE_DAILY_BULK, m_family.saveTitle, parent);
    for (const std::string& name : m_chosen) job.AddFileName(name.c_str());
    job.SetFolder(m_saveFolder.c_str());
    if (job.DoModal() == 1) ::MessageBox(parent ? parent->m_hWnd : 0, m_family.saveDone, m_family.saveDoneCaption, MB_OK);
  }
}

// Returns true once the conversion itself is through. The two dates matter for daily files alone,
// and quiet suppresses the closing message but not the job dialogs.
bool CBulkFileSelectDlg::ConvertFiles(const std::vector<std::string>& paths, long first, long last, bool quiet) {
  CWnd* parent = m_pParentWnd;
  const HWND owner = parent ? parent->m_hWnd : 0;
  if (m_family.margin) {
    CDataJobDlg job(JOB_CONVERT_MARGIN_WEEKLY, m_family.convertTitle, parent);
    for (const std::string& path : paths) job.AddFileName(path.c_str());
    if (job.DoModal() != 1) return false;
    if (!quiet) ::MessageBox(owner, m_family.convertDone, m_family.convertTitle, MB_OK);
    return true;
  }
  WORD flags = 0;
  {
    CDataJobDlg job(JOB_CONVERT_DAILY_BULK, m_family.convertTitle, parent);
    for (const std::string& path : paths) job.AddFileName(path.c_str());
    // The flags go in as a first estimate from the number of files, their date range and the
    // newest daily bar, and are read back after the job to decide which rebuilds follow.
    job.reconversionFlags = DailyReconversionFlags(static_cast<int>(paths.size()), first, last,
                                                   ReferenceNewestDailyBar(theIssueTable.PriceFolder));
    if (job.DoModal() != 1) return false;
    flags = job.reconversionFlags;  // the conversion may have added bits
  }
  if (flags & RECONVERT_WEEKS) {
    CDataJobDlg weeks(JOB_REBUILD_WEEKS, "日足全てを週足に再変換", parent);
    // Stopping a rebuild still returns true, since the daily data is already converted, but the
    // remaining steps and the closing message are dropped.
    if (weeks.DoModal() != 1) return true;
  }
  if (flags & RECONVERT_MONTHS) {
    CDataJobDlg months(JOB_REBUILD_MONTHS, "日足全てを月足に再変換", parent);
    if (months.DoModal() != 1) return true;
  }
  if (!quiet) ::MessageBox(owner, m_family.convertDone, m_family.convertDoneCaption, MB_OK);
  return true;
}

namespace {

// The day-file names of the fetch state's non-zero dates ("DS200401.05").
std::vector<std::string> DownloadedFileNames(const char* prefix) {
  std::vector<std::string> names;
  const PastDataFetchState& fetch = g_pastDataFetch;
  // Bounded by the array size as well as by the stored count.
  for (int i = 0; i < fetch.dateCount && i < kMaxPastDataDates; ++i) {
    const DWORD date = fetch.dates[i];
    if (date == 0) continue;
    char name[32];
    // The date 20040105 splits into 200401 and 05, so the prefix "Ds" gives "Ds200401.05".
    std::snprintf(name, sizeof name, "%s%4u.%02u", prefix, static_cast<unsigned>(date / 100),
                  static_cast<unsigned>(date % 100));
    names.push_back(name);
  }
  return names;
}

}  // namespace

bool CDailyFileSelectDlg::ConvertDownloadedDailyFiles() {
  const std::vector<std::string> names = DownloadedFileNames("Ds");
  // Nothing downloaded counts as success, and no job dialog appears.
  if (names.empty()) return true;
  std::vector<std::string> paths;
  for (const std::string& name : names) paths.push_back(std::string(theIssueTable.PriceFolder) + "DAYDT/" + name);
  return ConvertFiles(paths, BulkFileNameDate(names.front()), BulkFileNameDate(names.back()), false);
}

bool CMarginWeeklyFileSelectDlg::ConvertDownloadedMarginFiles() {
  const std::vector<std::string> names = DownloadedFileNames("Ys");
  if (names.empty()) return true;
  std::vector<std::string> paths;
  for (const std::string& name : names) paths.push_back(std::string(theIssueTable.MarginFolder) + "DAYDT/" + name);
  // The margin conversion does not look at the dates, so zeros are passed, and it ends without a
  // message.
  return ConvertFiles(paths, 0, 0, true);
}
