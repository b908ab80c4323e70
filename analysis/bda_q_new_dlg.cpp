/*
 * Collects a name, a bar kind and a folder for a query and joins name and folder into a path.
 * NameAccepted both fetches the controls' values and checks the name, so the edit button and OK go
 * through it before they use m_name or m_kindIndex. Editing works directly on the caller's query;
 * OK adds the extension, asks about an existing file and sets m_path last.
 */
#include "analysis/bda_q_new_dlg.h"

#include "analysis/engine/bda_mgr.h"
#include "analysis/engine/bda_query_names.h"
#include "platform/afx/ddx.h"
#include "platform/afx/list_controls.h"
#include "platform/win/user.h"
#include "widgets/folder_picker.h"

namespace {

constexpr int kNewName = 2972;
constexpr int kNewKind = 2991;
constexpr int kFolder = 2213;
constexpr int kBrowse = 2986;
constexpr int kNewEditButton = 2206;

}  // namespace

BEGIN_MESSAGE_MAP(CBDAQNewDlg, CDialog)
ON_BN_CLICKED(kBrowse, OnBrowse)
ON_BN_CLICKED(kNewEditButton, OnEdit)
END_MESSAGE_MAP()

CBDAQNewDlg::CBDAQNewDlg(CBDAQuery* query, CWnd* parent) : CDialog(2212, parent), m_query(query) {}

void CBDAQNewDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kNewName, m_name);
  DDV_MaxChars(dx, m_name, 256);
  DDX_CBIndex(dx, kNewKind, m_kindIndex);
}

BOOL CBDAQNewDlg::OnInitDialog() {
  auto* kinds = static_cast<CComboBox*>(GetDlgItem(kNewKind));
  for (const char* kind : {"日足", "週足", "月足"}) kinds->AddString(kind);
  // Needed before the base call, which moves m_kindIndex into the combo; the strings must be there
  // by then too. A kind outside 0..2 selects the first entry.
  m_kindIndex = m_query->barKind >= 0 && m_query->barKind <= 2 ? m_query->barKind : 0;
  CDialog::OnInitDialog();
  SetDlgItemText(kFolder, m_folder);
  return TRUE;
}

void CBDAQNewDlg::OnBrowse() {
  CFolderPicker picker;
  picker.SetOwner(this);
  char name[MAX_PATH] = {};
  char folder[MAX_PATH + 1] = {};
  if (!picker.Browse("分析クエリーの保存先を指定してください。", name, folder, 0)) return;
  m_folder = folder;
  SetDlgItemText(kFolder, m_folder);
}

bool CBDAQNewDlg::NameAccepted() {
  if (!UpdateData(TRUE)) return false;
  if (m_name.IsEmpty()) {
    MessageBox("クエリー名を入力してください。");
    return false;
  }
  if (IsBuiltInQueryName(m_name.str())) {
    MessageBox("設定されたクエリー名は「Brenlowクエリー」のひとつです。\n\nこのクエリー名で新規作成することはできません。\n\nクエリー名を変更してください。");
    return false;
  }
  // The name becomes a file of the chosen folder, never a path elsewhere.
  if (HasPathSeparator(m_name.str())) {
    MessageBox("クエリー名に「/」や「\\」は使えません。\n\nクエリー名を変更してください。");
    return false;
  }
  return true;
}

void CBDAQNewDlg::OnEdit() {
  if (!NameAccepted()) return;
  // EditSheet picks the periods and conditions it shows by barKind, so the kind chosen here has to
  // be stored first.
  m_query->barKind = static_cast<SHORT>(m_kindIndex);
  m_query->EditSheet(this);
}

void CBDAQNewDlg::OnOK() {
  if (!NameAccepted()) return;
  const CString file = m_name + ".sqi";
  if (CBDAMgr::QueryFileExists(m_folder, file) != 0 &&
      MessageBox("同名のファイルが存在します。上書きしますか？", nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return;
  }
  // A folder of data/ and the name test give data/test.sqi.
  m_path = m_folder + file;
  EndDialog(IDOK);
}
