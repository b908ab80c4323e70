/*
 * Shows the edit records whose state is BRAND_ERROR and settles them one at a time or all
 * together. The dialog keeps no records of its own: rows, sorting and actions go through the
 * global g_pBrandMaint, whose errorRows turns a row into an index in records. Each action changes
 * the records and then calls FillList, which scans them again, so a settled issue drops out
 * because its state no longer matches. A change without that call would leave rows on screen for
 * issues already dealt with.
 */
#include "issuedata/err_brand_list_dlg.h"

#include <cstdio>

#include "issuedata/code_input_dlg.h"
#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/market_name.h"
#include "issuedata/engine/running_data_job.h"
#include "issuedata/err_brand_hist_dlg.h"
#include "issuedata/err_brand_print.h"
#include "platform/afx/common_controls.h"
#include "platform/win/clock.h"
#include "platform/win/logfont.h"
#include "platform/win/text.h"
#include "resources/err_brand_resources.h"

namespace {

// Two lookups lead from an item to its record: row is the item's data, errorRows[row] the index in
// records. With errorRows[2] = 17, row 2 means records[17]. g_pBrandMaint must be set.
const BrandEditRecord& RecordOfRow(LPARAM row) { return *g_pBrandMaint->records[g_pBrandMaint->errorRows[row]]; }

// Code as a signed number, market, or name without regard to case, by sortColumn.
int CompareRows(LPARAM row1, LPARAM row2, LPARAM column) {
  const BrandEditRecord& a = RecordOfRow(row1);
  const BrandEditRecord& b = RecordOfRow(row2);
  if (column == 1) return a.Market() - b.Market();
  if (column == 2) return Cp932CompareNoCase(a.name, b.name);
  // The difference gives the order: 1301 against 7203 is -5902, so 1301 comes first. The SHORT
  // cast turns codes from 0x8000 up negative, which puts them ahead of the rest.
  return static_cast<SHORT>(a.code) - static_cast<SHORT>(b.code);
}

std::string CodeText(WORD code) {
  // The question marks stay when there is no code. Shorter codes are padded on the left, 130 to "
  // 130", and even 65535, the largest WORD, fits the buffer.
  char text[8] = "????";
  if (code != ISSUE_NO_CODE) std::snprintf(text, sizeof text, "%4d", code);
  return text;
}

std::string MarketText(const BrandEditRecord& r) {
  char text[8] = "";
  FormatMarketName(text, r.flags);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CErrBrandListDlg, CDialog)
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_ERR_ACT, OnAct)
ON_BN_CLICKED(IDC_ERR_DELETE, OnDeleteRow)
ON_BN_CLICKED(IDC_ERR_PRINT, OnPrint)
ON_BN_CLICKED(IDC_ERR_AUTO, OnAuto)
ON_BN_CLICKED(IDC_ERR_HISTORY, OnHistory)
END_MESSAGE_MAP()

CErrBrandListDlg::CErrBrandListDlg(CWnd* parent) : CDialog(IDD_ERR_BRAND_LIST, parent), m_pParent(parent) {}

BOOL CErrBrandListDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_listFont.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, "ＭＳ ゴシック");
  auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_ERR_LIST));
  if (list != nullptr) {
    list->SetFont(&m_listFont);
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    list->InsertColumn(0, "ｺｰﾄﾞ", LVCFMT_LEFT, 40);
    list->InsertColumn(1, "市場", LVCFMT_LEFT, 45);
    list->InsertColumn(2, "銘柄名", LVCFMT_LEFT, 120);
  }
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char date[32];
  std::snprintf(date, sizeof date, "%d/ %d/ %d", now.wYear, now.wMonth, now.wDay);
  SetDlgItemText(IDC_ERR_DATE, date);
  FillList();
  return TRUE;
}

void CErrBrandListDlg::FillList() {
  auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_ERR_LIST));
  if (list == nullptr || g_pBrandMaint == nullptr) return;
  CBrandMaint& maint = *g_pBrandMaint;
  // The old items go before errorRows is rewritten, because their data are positions in it.
  list->DeleteAllItems();
  maint.errorRowCount = 0;
  for (int i = 0; i < maint.recordCount; ++i) {
    const BrandEditRecord& r = *maint.records[i];
    if (r.state != BRAND_ERROR) continue;
    const int row = maint.errorRowCount;
    maint.errorRows[maint.errorRowCount++] = static_cast<SHORT>(i);
    const int item = list->InsertItem(row, CodeText(r.code).c_str());
    list->SetItemText(item, 1, MarketText(r).c_str());
    list->SetItemText(item, 2, r.name);
    // The row number is stored as item data since sorting moves the items while errorRows stays in
    // record order. After a sort by name the top item may well carry row 3.
    list->SetItemData(item, static_cast<DWORD_PTR>(row));
  }
  Sort();
  const bool rows = maint.errorRowCount > 0;
  if (rows) {
    // Done after Sort, so that the row shown at the top is selected and not the first record
    // found.
    list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    GotoDlgCtrl(list);
  }
  for (int id : {IDC_ERR_DELETE, IDC_ERR_PRINT, IDC_ERR_AUTO}) {
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(rows ? TRUE : FALSE);
  }
  SetDlgItemInt(IDC_ERR_COUNT, static_cast<UINT>(maint.errorRowCount));
}

void CErrBrandListDlg::Sort() {
  if (auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_ERR_LIST))) list->SortItems(CompareRows, sortColumn);
}

LRESULT CErrBrandListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The cast is made for every message, but header is only read once the message is known to be
  // WM_NOTIFY; for others lParam need not be a pointer.
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (message == WM_NOTIFY && header != nullptr && header->idFrom == static_cast<UINT_PTR>(IDC_ERR_LIST)) {
    if (header->code == LVN_COLUMNCLICK) {
      sortColumn = static_cast<SHORT>(reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem);
      Sort();
      return 0;
    }
    if (header->code == NM_DBLCLK) {
      OnAct();
      return 0;
    }
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

int CErrBrandListDlg::SelectedRecord() const {
  auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_ERR_LIST));
  if (list == nullptr || g_pBrandMaint == nullptr || list->GetItemCount() == 0) return -1;
  int item = list->GetNextItem(-1, LVNI_SELECTED);
  if (item < 0) item = 0;
  // The item's data, not its place in the sorted list, is the valid index into errorRows.
  return g_pBrandMaint->errorRows[list->GetItemData(item)];
}

void CErrBrandListDlg::OnOK() {
  CWnd* list = GetDlgItem(IDC_ERR_LIST);
  if (list != nullptr && CWnd::GetFocus() == list) {
    OnAct();
    return;
  }
  EndDialog(IDOK);
}

void CErrBrandListDlg::OnAct() {
  const int record = SelectedRecord();
  if (record < 0) return;
  if (g_pBrandMaint->records[record]->code == ISSUE_NO_CODE) {
    GiveCode(record);
  } else {
    DeleteRecord(record);
  }
}

void CErrBrandListDlg::OnDeleteRow() {
  const int record = SelectedRecord();
  if (record >= 0) DeleteRecord(record);
}

void CErrBrandListDlg::GiveCode(int record) {
  CBrandMaint& maint = *g_pBrandMaint;
  // The code input is given only the record's index and works on the record itself, so this copy
  // is what puts everything back when it ends without a change.
  const BrandEditRecord before = *maint.records[record];
  CCodeInputDlg dialog(static_cast<WORD>(record), this);
  dialog.DoModal();
  if (dialog.changed == 0) {
    *maint.records[record] = before;
    return;
  }
  // The issue whose code this one took over is merged into it.
  const SHORT taken = maint.records[record]->oldIndex;
  // A negative oldIndex means no code was taken over and the loop does not start. The record
  // itself is passed over, as it would otherwise be marked merged along with the issue it
  // replaces.
  for (int i = 0; taken >= 0 && i < maint.recordCount; ++i) {
    if (i != record && maint.records[i]->liveIndex == taken) maint.records[i]->state = BRAND_MERGED;
  }
  FillList();
}

void CErrBrandListDlg::DeleteRecord(int record) {
  CBrandMaint& maint = *g_pBrandMaint;
  BrandEditRecord& r = *maint.records[record];
  char question[512];
  std::snprintf(question, sizeof question,
                "[ %s %s %s ]\n上記の銘柄を削除します。データファイルも削除しますか？\n"
                "データファイルも削除する場合は[ はい ]を、辞書のみ削除する場合は[ いいえ ]を選択してください。",
                CodeText(r.code).c_str(), MarketText(r).c_str(), r.name);
  // MB_DEFBUTTON2 makes いいえ the default, so a plain Enter leaves the data files alone.
  const int answer = MessageBox(question, kDataJobAppTitle, MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION);
  if (answer == IDCANCEL) return;
  // The files are deleted at once, while the record is only marked and stays in records; the
  // indices of the records after it therefore do not shift.
  if (answer == IDYES) maint.DeleteIssueFiles(static_cast<SHORT>(record));
  r.state = BRAND_DELETED;
  FillList();
}

std::vector<std::string> CErrBrandListDlg::PrintLines() const {
  std::vector<std::string> lines;
  auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_ERR_LIST));
  if (list == nullptr) return lines;
  for (int item = 0; item < list->GetItemCount(); ++item) {
    lines.push_back(std::string(list->GetItemText(item, 0).GetString()) + ", " + list->GetItemText(item, 1).GetString() +
                    ", " + list->GetItemText(item, 2).GetString());
  }
  return lines;
}

void CErrBrandListDlg::OnPrint() {
  PrintErrBrandLines(this, "エラー銘柄一覧", "ｺｰﾄﾞ, 市場, 銘柄名         ", PrintLines());
}

void CErrBrandListDlg::OnAuto() {
  if (g_pBrandMaint == nullptr) return;
  g_pBrandMaint->ApplyNotices();
  FillList();
}

void CErrBrandListDlg::OnHistory() {
  // The owner is this dialog's parent and not the dialog, so that the modeless history window is
  // not destroyed together with the list.
  if (g_pBrandMaint != nullptr) ShowErrBrandHistory(g_pBrandMaint->historyDialog, m_pParent);
}

void CErrBrandListDlg::OnDestroy() {
  m_listFont.DeleteObject();
  CDialog::OnDestroy();
}
