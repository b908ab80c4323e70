/*
 * Shows one day file in a list box and finds its lines by issue code, the daily and margin forms
 * sharing one body of code and differing through a constant BulkViewFamily. The file name has to
 * be set before the dialog runs, because OnInitDialog reads the file once into m_view. Searches
 * and market jumps then work on m_view alone and use its line numbers directly as list box
 * indexes, so the list must keep the order of m_view.lines.
 */
#include "issuedata/bulk_file_view_dlg.h"

#include <cstdlib>

#include "issuedata/engine/issue_table.h"
#include "platform/afx/controls.h"
#include "platform/afx/list_controls.h"
#include "resources/data_file_resources.h"

struct BulkViewFamily {
  bool margin;
  UINT templateId;
  // errorsId is 0 for the daily family, which has no such field; it is used only where margin is
  // true.
  int listId, dateId, countId, errorsId, codeId;
  const char* dayFolder;
  const char* openFailed;
  const char* caption;
  const char* badCode;
  const char* errorCaption;
};

namespace {

const BulkViewFamily kDailyView = {
    false, IDD_DAILY_FILE_VIEW, IDC_DAILY_VIEW_LIST, IDC_DAILY_VIEW_DATE, IDC_DAILY_VIEW_COUNT, 0, IDC_DAILY_VIEW_CODE,
    "DAYDT/", "株価日々データの読み込みに失敗しました。", "株価日々データ表示", "コード番号が不正です。", "エラー",
};

const BulkViewFamily kMarginView = {
    true, IDD_MARGIN_FILE_VIEW, IDC_MARGIN_VIEW_LIST, IDC_MARGIN_VIEW_DATE, IDC_MARGIN_VIEW_COUNT,
    IDC_MARGIN_VIEW_ERRORS, IDC_MARGIN_VIEW_CODE,
    "DayDt/", "ファイルのオープンに失敗しました。", "信用残週データ表示", "ｺｰﾄﾞ番号が不正です。", "ｴﾗｰ",
};

// The typed code when the whole text is one of 1001-9999, else 0.
WORD TypedCode(const CString& text) {
  const char* begin = text.GetString();
  char* end = nullptr;
  const long code = std::strtol(begin, &end, 10);
  // Empty text stops at begin and "7203x" stops before its end, so both give 0, as do 1000 and
  // 10000. What passes fits a WORD.
  if (end == begin || *end != '\0' || code < 1001 || code > 9999) return 0;
  return static_cast<WORD>(code);
}

}  // namespace

BEGIN_MESSAGE_MAP(CBulkFileViewDlg, CDialog)
ON_BN_CLICKED(IDC_DAILY_VIEW_SEARCH, OnSearch)
ON_BN_CLICKED(IDC_MARGIN_VIEW_SEARCH, OnSearch)
ON_COMMAND_RANGE(IDC_DAILY_VIEW_MARKET0, IDC_DAILY_VIEW_MARKET0 + 4, OnMarket)
END_MESSAGE_MAP()

CBulkFileViewDlg::CBulkFileViewDlg(const BulkViewFamily& family, CWnd* parent)
    : CDialog(family.templateId, parent), m_family(family) {}

CDailyFileViewDlg::CDailyFileViewDlg(CWnd* parent) : CBulkFileViewDlg(kDailyView, parent) {}

CMarginWeeklyFileViewDlg::CMarginWeeklyFileViewDlg(CWnd* parent) : CBulkFileViewDlg(kMarginView, parent) {}

BOOL CBulkFileViewDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_listFont.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, "ＭＳ ゴシック");
  auto* list = static_cast<CListBox*>(GetDlgItem(m_family.listId));
  if (list != nullptr) list->SetFont(&m_listFont);
  const char* root = m_family.margin ? theIssueTable.MarginFolder : theIssueTable.PriceFolder;
  m_view = ReadBulkFileView(std::string(root) + m_family.dayFolder + m_fileName, m_family.margin);
  m_lastMatch = 0;
  // A failed read only brings up the message; the dialog stays open and the fields are filled from
  // m_view as it stands.
  if (!m_view.opened) MessageBox(m_family.openFailed, m_family.caption, MB_OK);
  SetDlgItemText(m_family.dateId, m_view.date.c_str());
  SetDlgItemText(m_family.countId, m_view.count.c_str());
  if (m_family.margin) SetDlgItemText(m_family.errorsId, m_view.errors.c_str());
  for (const std::string& line : m_view.lines) {
    if (list != nullptr) list->AddString(line.c_str());
  }
  // A market without lines gets its button disabled, since OnMarket would otherwise land on the
  // first line of a later market or past the end.
  for (int market = 0; !m_family.margin && market < 5; ++market) {
    if (CWnd* button = GetDlgItem(IDC_DAILY_VIEW_MARKET0 + market)) {
      button->EnableWindow(m_view.marketLines[market] > 0 ? TRUE : FALSE);
    }
  }
  return TRUE;
}

void CBulkFileViewDlg::OnOK() {
  // Enter arrives here as OK wherever the focus is, so the focus decides between searching and
  // closing.
  if (CWnd::GetFocus() == GetDlgItem(m_family.codeId)) {
    OnSearch();
    return;
  }
  EndDialog(IDOK);
}

void CBulkFileViewDlg::OnMarket(UINT id) {
  int line = 0;
  // The lines of the markets before the chosen one add up to its first line: with counts 3, 2 and
  // 4, the third button gives 3 + 2 = 5, counted from zero.
  for (UINT market = IDC_DAILY_VIEW_MARKET0; market < id; ++market) {
    line += m_view.marketLines[market - IDC_DAILY_VIEW_MARKET0];
  }
  if (auto* list = static_cast<CListBox*>(GetDlgItem(m_family.listId))) {
    list->SetCurSel(line);
    list->SetTopIndex(line);
  }
}

void CBulkFileViewDlg::OnSearch() {
  auto* field = static_cast<CEdit*>(GetDlgItem(m_family.codeId));
  auto* list = static_cast<CListBox*>(GetDlgItem(m_family.listId));
  if (field == nullptr || list == nullptr) return;
  CString text;
  field->GetWindowText(text);
  const WORD code = TypedCode(text);
  // After the message the field has the focus with its text selected, so the next typing replaces
  // the refused code.
  const auto refuse = [&](const char* message) {
    MessageBox(message, m_family.errorCaption, MB_OK);
    field->SetFocus();
    field->SetSel(0, -1);
  };
  if (code == 0) {
    refuse(m_family.badCode);
    return;
  }
  // The daily search goes round from the line after the last match; the margin one from the top.
  const int line = m_family.margin ? FindCodeLine(m_view.codes, code, 0, false)
                                   : FindCodeLine(m_view.codes, code, m_lastMatch + 1, true);
  if (line < 0) {
    // A miss forgets the last match, so the next daily search starts from the same place as the
    // first one.
    if (!m_family.margin) m_lastMatch = 0;
    refuse("一致する銘柄がありません。");
    return;
  }
  if (!m_family.margin) m_lastMatch = line;
  list->SetCurSel(line);
  // With the focus moved to the list, a following Enter closes the dialog instead of searching
  // again.
  list->SetFocus();
}
