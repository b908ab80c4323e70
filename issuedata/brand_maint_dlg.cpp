/*
 * Shows the edit records of the running maintenance as a list and lets the user jump, look up,
 * add, change and delete. A list row number is used directly as an index into
 * g_pBrandMaint->records, so after a record changes, Refill sorts, lists and recounts before
 * another row is read. The per-market counts made by FillList give both the jump targets and the
 * state of the buttons. Deleting marks the record with a state and leaves it in the table, where
 * the list skips it.
 */
#include "issuedata/brand_maint_dlg.h"

#include <cstdio>
#include <cstring>

#include "issuedata/brand_edit_dlg.h"
#include "issuedata/call_dlg.h"
#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/market_name.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/afx/dc.h"
#include "platform/afx/list_controls.h"
#include "resources/brand_maint_resources.h"

namespace {

constexpr char kMaintCaption[] = "銘柄メンテナンス";
// Markets as the list orders them, and the element of marketRowCount each counts in.
constexpr int kRowElement[6] = {0, 1, 2, 3, 4, 5};
// Same order as kJumpElement in UpdateButtons, which pairs a button with its count; the fifth
// button reads element 5 because market 4 is not counted.
constexpr int kJumpIds[5] = {IDC_MAINT_JUMP_T1, IDC_MAINT_JUMP_T2, IDC_MAINT_JUMP_OSE, IDC_MAINT_JUMP_TM,
                             IDC_MAINT_JUMP_JQ};
// The buttons that go dead while the error list waits to open; IDOK is among them.
constexpr int kButtonIds[] = {IDC_MAINT_JUMP_T1,  IDC_MAINT_JUMP_T2,   IDC_MAINT_JUMP_OSE, IDC_MAINT_JUMP_TM,
                              IDC_MAINT_JUMP_JQ,  IDC_MAINT_CODE_CALL, IDC_MAINT_NAME_CALL, IDC_MAINT_ADD,
                              IDC_MAINT_MODIFY,   IDC_MAINT_DELETE,    IDC_MAINT_ERRORS,    IDC_MAINT_HISTORY,
                              IDOK};
// The column of each caption in the list's line, in characters.
struct ColumnHead {
  int id;
  int column;
};
// PlaceColumnHeads changes the horizontal position alone, so the two captions that share column 41
// keep their own vertical positions.
constexpr ColumnHead kHeads[] = {{IDC_MAINT_HEAD_CODE, 0},    {IDC_MAINT_HEAD_NAME, 5},  {IDC_MAINT_HEAD_READING, 19},
                                 {IDC_MAINT_HEAD_MARKET, 36}, {IDC_MAINT_HEAD_UNIT, 41}, {IDC_MAINT_HEAD_VOLUME, 41},
                                 {IDC_MAINT_HEAD_PRICE, 47}};
constexpr int kListTextInset = 3;  // pixels between the list's edge and its text

// Code, market 0 and name must all match, so an ordinary issue that merely shares the code is not
// refused.
bool IsPseudoIssue(const BrandEditRecord& r, WORD code, const char* name) {
  return r.code == code && r.Market() == 0 && std::strcmp(r.name, name) == 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CBrandMaintDlg, CDialog)
ON_WM_TIMER()
ON_COMMAND_RANGE(IDC_MAINT_JUMP_T1, IDC_MAINT_JUMP_JQ, OnJump)
ON_COMMAND_RANGE(IDC_MAINT_JUMP_T2, IDC_MAINT_JUMP_TM, OnJump)
ON_BN_CLICKED(IDC_MAINT_CODE_CALL, OnCodeCall)
ON_BN_CLICKED(IDC_MAINT_NAME_CALL, OnNameCall)
ON_BN_CLICKED(IDC_MAINT_ADD, OnAdd)
ON_BN_CLICKED(IDC_MAINT_MODIFY, OnModify)
ON_BN_CLICKED(IDC_MAINT_DELETE, OnDelete)
ON_BN_CLICKED(IDC_MAINT_ERRORS, OnErrors)
ON_BN_CLICKED(IDC_MAINT_HISTORY, OnHistory)
ON_MESSAGE(WM_USER + 81, OnHistoryClosed)
ON_LBN_DBLCLK(IDC_MAINT_LIST, OnListDoubleClick)
ON_LBN_SETFOCUS(IDC_MAINT_LIST, OnListSetFocus)
ON_LBN_KILLFOCUS(IDC_MAINT_LIST, OnListKillFocus)
END_MESSAGE_MAP()

CBrandMaintDlg::CBrandMaintDlg(CWnd* parent) : CDialog(IDD_BRAND_MAINT, parent) {}

CListBox& CBrandMaintDlg::List() { return *static_cast<CListBox*>(GetDlgItem(IDC_MAINT_LIST)); }

// The order matters: PlaceColumnHeads measures with the list font, and UpdateButtons reads the
// counts that FillList makes.
BOOL CBrandMaintDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_listFont.CreateFontIndirect(&g_pBrandMaint->listFont);
  List().SetFont(&m_listFont);
  PlaceColumnHeads();
  FillList();
  UpdateButtons();
  if (theIssueTable.UncodedIssueCount > 0) {
    // Issues without a code are shown first, once the dialog stands.
    EnableAllButtons(FALSE);
    // Keeps OnHistoryClosed from turning the history button back on while all buttons are meant to
    // be off.
    errorListPending = 1;
    SetTimer(kMaintErrorListTimer, 500);
  }
  return TRUE;
}

void CBrandMaintDlg::PlaceColumnHeads() {
  CListBox& list = List();
  CClientDC dc(&list);
  CFont* old = dc.SelectObject(&m_listFont);
  // One width serves for all columns, which fits a fixed-pitch font. With 6-pixel characters the
  // reading caption at column 19 starts 3 + 19 * 6 = 117 pixels from the list's left edge.
  const int charWidth = dc.GetTextExtent("0", 1).cx;
  dc.SelectObject(old);
  CRect listRect;
  list.GetWindowRect(&listRect);
  ScreenToClient(&listRect);
  for (const ColumnHead& head : kHeads) {
    CWnd* label = GetDlgItem(head.id);
    if (label == nullptr) continue;
    CRect rect;
    label->GetWindowRect(&rect);
    ScreenToClient(&rect);
    label->MoveWindow(listRect.left + kListTextInset + head.column * charWidth, rect.top, rect.Width(), rect.Height());
  }
}

void CBrandMaintDlg::FillList() {
  CBrandMaint& maint = *g_pBrandMaint;
  CListBox& list = List();
  for (SHORT& n : marketRowCount) n = 0;
  list.ResetContent();
  char line[kMaintLineBytes];
  int rows = 0;
  for (int i = 0; i < maint.recordCount; ++i) {
    const BrandEditRecord& r = *maint.records[i];
    // Rows serve as record indexes, so the records skipped here have to stand behind all the
    // listed ones after sorting.
    if (r.code == ISSUE_NO_CODE || r.IsDeleted()) continue;
    FormatMaintLine(r, line);
    list.AddString(line);
    // The test also keeps the index inside the array. Rows of other markets still count in the
    // total, which can therefore exceed the sum of the market counts.
    if (r.Market() < 6 && r.Market() != 4) ++marketRowCount[kRowElement[r.Market()]];
    ++rows;
  }
  SetDlgItemInt(IDC_MAINT_COUNT, static_cast<UINT>(rows));
}

void CBrandMaintDlg::EnableAllButtons(BOOL enable) {
  for (const int id : kButtonIds) GetDlgItem(id)->EnableWindow(enable);
}

void CBrandMaintDlg::UpdateButtons() {
  static constexpr int kJumpElement[5] = {0, 1, 2, 3, 5};
  bool any = false;
  for (int k = 0; k < 5; ++k) {
    const bool has = marketRowCount[kJumpElement[k]] > 0;
    GetDlgItem(kJumpIds[k])->EnableWindow(has);
    any = any || has;
  }
  for (const int id : {IDC_MAINT_NAME_CALL, IDC_MAINT_CODE_CALL, IDC_MAINT_DELETE, IDC_MAINT_MODIFY}) {
    GetDlgItem(id)->EnableWindow(any);
  }
}

// The timer is killed first because OnErrors runs a modal dialog, during which it would fire
// again. UpdateButtons then switches off those buttons that have no rows, and the pending mark
// falls last.
void CBrandMaintDlg::OnTimer(UINT_PTR id) {
  if (id != kMaintErrorListTimer) return;
  KillTimer(kMaintErrorListTimer);
  OnErrors();
  EnableAllButtons(TRUE);
  UpdateButtons();
  errorListPending = 0;
}

// Moving the focus to the list makes a following Enter change the selected issue, since OnOK looks
// at listFocused.
void CBrandMaintDlg::SelectRow(int row) {
  CListBox& list = List();
  GotoDlgCtrl(&list);
  list.SetCurSel(row);
}

// Sorting moves records to other indexes, so the one to keep is found again by its pointer. With
// null the refilled list has no selection.
void CBrandMaintDlg::Refill(const void* keepRecord) {
  CBrandMaint& maint = *g_pBrandMaint;
  maint.SortRecords();
  FillList();
  for (int i = 0; i < maint.recordCount && keepRecord != nullptr; ++i) {
    if (maint.records[i] == keepRecord && !maint.records[i]->IsDeleted()) List().SetCurSel(i);
  }
}

void CBrandMaintDlg::OnJump(UINT id) {
  // Each market's rows follow those of the markets before it.
  int row = 0;
  // The cases fall through to add up the rows of all earlier markets. With counts 100, 50, 20 and
  // 5 for markets 0 to 3, the JQ button goes to row 175, OSE to row 150 and T1 to row 0.
  switch (id) {
    case IDC_MAINT_JUMP_JQ: row += marketRowCount[3]; [[fallthrough]];
    case IDC_MAINT_JUMP_TM: row += marketRowCount[2]; [[fallthrough]];
    case IDC_MAINT_JUMP_OSE: row += marketRowCount[1]; [[fallthrough]];
    case IDC_MAINT_JUMP_T2: row += marketRowCount[0]; break;
    default: break;
  }
  SelectRow(row);
}

void CBrandMaintDlg::LookUp(BYTE nameSearch) {
  CCallDlg call(nameSearch, kCallSourceEditRecords, this);
  const SHORT record = call.GetSelected();
  // The look-up answers with a record index, which is also the row; a negative or too large one
  // leaves the selection alone.
  if (record >= 0 && record < List().GetCount()) SelectRow(record);
}

void CBrandMaintDlg::OnCodeCall() { LookUp(0); }

void CBrandMaintDlg::OnNameCall() { LookUp(1); }

// Takes an edit record, then an issue slot, and gives back whatever it already holds when a later
// step fails or the user cancels.
void CBrandMaintDlg::OnAdd() {
  CBrandMaint& maint = *g_pBrandMaint;
  const WORD index = maint.NewRecord();
  if (index == kNoRecord) {
    MessageBox("メモリの確保に失敗しました。一度メンテナンスを終了してください。", kMaintCaption, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const int slot = theIssueTable.AddIssueSlot();
  // Tested while still an int; narrowed to SHORT, 65535 would turn into -1.
  if (slot == 65535) {
    MessageBox("メモリの確保に失敗しました。これ以上銘柄を登録できません。", "メンテナンス", MB_OK | MB_ICONEXCLAMATION);
    maint.DropLastRecord();
    return;
  }
  BrandEditRecord* record = maint.records[index];
  record->state = BRAND_ADDED;
  record->liveIndex = static_cast<SHORT>(slot);
  CBrandEditDlg edit(index, BRAND_EDIT_ADD, this);
  if (edit.DoModal() == IDOK) {
    Refill(record);
  } else {
    // No sort has run since NewRecord, so the new record is still the last one.
    maint.DropLastRecord();
    FreeIssueSlot(static_cast<SHORT>(slot));
    --theIssueTable.IssueCount;
  }
  UpdateButtons();
}

BrandEditRecord* CBrandMaintDlg::SelectedRecord(const char* noRowCaption, const char* averageText,
                                                const char* topixText) {
  const int row = List().GetCurSel();
  if (row < 0) {
    MessageBox("銘柄を選択してください。", noRowCaption, MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  BrandEditRecord* record = g_pBrandMaint->records[row];
  const char* refusal = IsPseudoIssue(*record, ISSUE_CODE_AVERAGE, "平均株価") ? averageText
                        : IsPseudoIssue(*record, ISSUE_CODE_TOPIX, "ＴＯＰＩＸ") ? topixText
                                                                                 : nullptr;
  if (refusal == nullptr) return record;
  MessageBox(refusal, kMaintCaption, MB_OK | MB_ICONEXCLAMATION);
  return nullptr;
}

void CBrandMaintDlg::OnModify() {
  BrandEditRecord* record = SelectedRecord("エラー", "平均株価は修正できません。", "TOPIXは修正できません。");
  if (record == nullptr) return;
  const int row = List().GetCurSel();
  // The edit dialog writes into this same record, so the old code and market must be saved before
  // it opens to tell whether the files have to move.
  const WORD oldCode = record->code;
  const BYTE oldMarket = record->Market();
  CBrandEditDlg edit(static_cast<WORD>(row), BRAND_EDIT_CHANGE, this);
  if (edit.DoModal() != IDOK) return;
  record->state = BRAND_CHANGED;
  if (record->code != oldCode || record->Market() != oldMarket) {
    g_pBrandMaint->MoveIssueFiles(oldCode, oldMarket, record->code, record->Market());
  }
  Refill(record);
}

// Yes deletes the data files and the entry, No the entry alone, and Cancel leaves both; No is the
// default button.
void CBrandMaintDlg::OnDelete() {
  BrandEditRecord* record = SelectedRecord("ｴﾗｰ", "平均株価は削除できません。", "TOPIXは削除できません。");
  if (record == nullptr) return;
  const int row = List().GetCurSel();
  char code[8] = "????";
  if (record->code >= 1) std::snprintf(code, sizeof code, "%d", record->code);
  char market[8] = "";
  FormatMarketName(market, record->flags);
  char question[400];
  std::snprintf(question, sizeof question,
                "%s %s %s\n上記の銘柄を削除します。データファイルも削除しますか？\n"
                "データファイルも削除する場合は[ はい ]を、辞書のみ削除する場合は[ いいえ ]を選択してください。",
                code, market, record->name);
  const int answer = MessageBox(question, kDataJobAppTitle, MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION);
  if (answer == IDCANCEL) return;
  // The files are addressed by row, so this must come before Refill sorts the records again.
  if (answer == IDYES) g_pBrandMaint->DeleteIssueFiles(static_cast<SHORT>(row));
  record->state = BRAND_DELETED;
  Refill(nullptr);
  UpdateButtons();
}

// The error list is modal, so the refill shows the records as they stand after it closes.
void CBrandMaintDlg::OnErrors() {
  RunErrorList();
  Refill(nullptr);
  UpdateButtons();
}

void CBrandMaintDlg::OnHistory() {
  ShowErrorHistory();
  GetDlgItem(IDC_MAINT_HISTORY)->EnableWindow(FALSE);
}

LRESULT CBrandMaintDlg::OnHistoryClosed(WPARAM, LPARAM) {
  CloseErrorHistory();
  if (!errorListPending) GetDlgItem(IDC_MAINT_HISTORY)->EnableWindow(TRUE);
  return 0;
}

void CBrandMaintDlg::OnListDoubleClick() {
  if (List().GetCurSel() < 0) {
    Close();
  } else {
    OnModify();
  }
}

void CBrandMaintDlg::OnListSetFocus() { listFocused = 1; }

void CBrandMaintDlg::OnListKillFocus() { listFocused = 0; }

// Enter arrives here too, so the focus decides between changing the selected issue and closing.
void CBrandMaintDlg::OnOK() {
  if (listFocused && List().GetCurSel() >= 0) {
    OnModify();
  } else {
    Close();
  }
}

// Cancelling does not discard the edits; it ends the run in the same way as OK.
void CBrandMaintDlg::OnCancel() { Close(); }

// The history window is modeless and is reached through g_pBrandMaint, so it is closed before
// Finish ends the run.
void CBrandMaintDlg::Close() {
  CloseErrorHistory();
  g_pBrandMaint->Finish();
  EndDialog(IDOK);
}
