/*
 * Takes two data folders from the user and prepares them for the program's first use. OnInitDialog
 * fills the edits from the profile or from defaults, and the browse handlers may replace their
 * texts. OnOK then reads and confirms both folders before it changes anything, creates the trees,
 * writes the settings and finally copies the shipped files. The copying needs the tree that was
 * created before it.
 */
#include "app/init_set_dlg.h"

#include <cstdio>

#include "app/engine/initial_settings.h"
#include "app/engine/settings_save_report.h"
#include "issuedata/engine/data_folder_tree.h"
#include "issuedata/engine/running_data_job.h"
#include "issuedata/engine/system_files.h"
#include "platform/afx/win_app.h"
#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/registry_store.h"
#include "widgets/folder_picker.h"

namespace {

constexpr int kPriceEdit = 3952;
constexpr int kMarginEdit = 3954;
constexpr int kPriceBrowse = 3953;
constexpr int kMarginBrowse = 3955;
// A folder setting's field holds 255 bytes and its terminator.
constexpr std::size_t kMaxFolderBytes = 255;

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributes(path);
  // The failure value has every bit set, the directory bit included, so it must be ruled out
  // before that bit is tested.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The default of a data folder: under the documents folder, else at the top of the file system.
std::string DefaultFolder(const char* leaf) {
  const std::string documents = GetDocumentsFolder();
  // With documents in /home/u/Documents, the leaf Audat gives
  // /home/u/Documents/Peltrax/KabuDat/Audat/; without a documents folder it gives /Audat/.
  return documents.empty() ? std::string("/") + leaf + "/" : documents + "/Peltrax/KabuDat/" + leaf + "/";
}

}  // namespace

const char* const CInitSetDlg::kShippedFiles[8] = {"MCode0.dat", "MCode1.dat", "MCode2.dat",  "MCode3.dat",
                                                   "MCode5.dat", "PlSel.dat",  "UrlData.udb", "SYList.dat"};

BEGIN_MESSAGE_MAP(CInitSetDlg, CDialog)
ON_COMMAND(kPriceBrowse, OnBrowsePrice)
ON_COMMAND(kMarginBrowse, OnBrowseMargin)
END_MESSAGE_MAP()

CInitSetDlg::CInitSetDlg(CWnd* parent, std::string programFolder)
    : CDialog(3950, parent), programFolder_(std::move(programFolder)) {}

BOOL CInitSetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CWinApp* app = AfxGetApp();
  // A path already in the profile takes precedence; the default appears only when there is none.
  SetDlgItemText(kPriceEdit, app->GetProfileString("Common", "KDatPath", DefaultFolder("Audat").c_str()));
  SetDlgItemText(kMarginEdit, app->GetProfileString("Common", "SDatPath", DefaultFolder("Yddat").c_str()));
  return TRUE;
}

void CInitSetDlg::BrowseInto(int editId, const char* title) {
  CFolderPicker picker;
  picker.SetOwner(this);
  char name[MAX_PATH] = "";
  char path[MAX_PATH + 1] = "";
  // Cancelling the browser leaves the edit as it was.
  if (picker.Browse(title, name, path, 0)) SetDlgItemText(editId, path);
}

void CInitSetDlg::OnBrowsePrice() { BrowseInto(kPriceEdit, "株価データの保存先のフォルダを選択してください。"); }

void CInitSetDlg::OnBrowseMargin() { BrowseInto(kMarginEdit, "信用残データの保存先のフォルダを選択してください。"); }

std::string CInitSetDlg::ReadFolder(int editId, const char* what) {
  CString text;
  GetDlgItemText(editId, text);
  std::string folder(text.GetString());
  // The slash is added before the length is checked, so it counts: 254 bytes without one become
  // 255 and pass, while 255 become 256 and are refused. Callers can append names directly to the
  // result.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  // A longer path would be cut in the settings and name another folder.
  if (folder.empty() || folder.size() > kMaxFolderBytes) {
    char message[128];
    std::snprintf(message, sizeof message, "%sフォルダのパスが不正です。", what);
    MessageBox(message, nullptr, MB_OK);
    return std::string();
  }
  return folder;
}

bool CInitSetDlg::ConfirmFolder(const std::string& folder, const char* format) {
  // Only the wording depends on whether the folder exists; nothing is created until OnOK has both
  // confirmations.
  const char* prefix = IsFolder(folder) ? "既存のフォルダを使用します。" : "フォルダを作成します。";
  char message[768];
  std::snprintf(message, sizeof message, format, prefix, folder.c_str());
  return MessageBox(message, kDataJobAppTitle, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void CInitSetDlg::CopyShippedFile(const std::string& name, const std::string& systemFolder) {
  // The program folder is shared by every profile and may be read-only: its files stay for the
  // next first run.
  CopySystemFilesChecked(name, programFolder_, systemFolder, TRUE);
}

// Each early return leaves the dialog open with the edits intact, so the user can correct a path
// and press OK again.
void CInitSetDlg::OnOK() {
  const std::string price = ReadFolder(kPriceEdit, "株価データ");
  if (price.empty()) return;
  const std::string margin = ReadFolder(kMarginEdit, "信用残データ");
  if (margin.empty()) return;
  if (!ConfirmFolder(price, "%s\n\nデータ保存フォルダ\n\n%s\n\nよろしいですか？")) return;
  if (!ConfirmFolder(margin, "%s\n\n信用残データ保存フォルダ\n\n%s\n\nよろしいですか？")) return;

  ApplicationProfile& profile = AfxGetApp()->Profile();
  const std::string convert = InitialConvertFolder(profile, price);
  CreateDataFolderTree(price, DATA_TREE_PRICE);
  CreateDataFolderTree(margin, DATA_TREE_MARGIN);
  // The settings first: while they cannot be written the first run is not done.
  if (const LONG error = WriteInitialSettings(profile, price, margin, convert, programFolder_); error != ERROR_SUCCESS) {
    SettingsSaveReport report;
    report.Add(RegistryFilePath(), static_cast<DWORD>(error));
    report.Show();
    return;
  }

  // ReadFolder guarantees the final slash of price, which makes this a plain concatenation.
  const std::string systemFolder = price + "Sysdt/";
  for (const char* name : kShippedFiles) CopyShippedFile(name, systemFolder);
  FileFinder finder;
  FileFindData found;
  // The number of these files is not fixed, so they are found by pattern; a directory whose name
  // matches is passed over.
  for (BOOL more = finder.FindFirst(programFolder_ + "*.sqi", found); more; more = finder.FindNext(found)) {
    if (!(found.attributes & FILE_ATTRIBUTE_DIRECTORY)) CopyShippedFile(found.name, systemFolder);
  }
  // Reached only after the settings were written and the copying was gone through, so IDOK tells
  // the caller that the first run got this far.
  EndDialog(IDOK);
}
