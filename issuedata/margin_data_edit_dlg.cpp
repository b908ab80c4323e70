/*
 * Edits the margin balance records of one issue in memory and writes them back only on OK.
 * CMarginDataEditDlg holds the editor, which loads the file in OnInitDialog and takes each
 * insertion, replacement and removal; after each successful one FillList rebuilds the list. The
 * add and modify dialogs work on their own copy of a record and leave the result in their public
 * record, which the caller reads only after IDOK. A list row number doubles as the record's index
 * in the buffer, so the two must keep the same order.
 */
#include "issuedata/margin_data_edit_dlg.h"

#include <cstdio>
#include <cstring>

#include "issuedata/data_menu_editors.h"
#include "issuedata/dialog_fields.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/market_name.h"
#include "issuedata/engine/number_format.h"
#include "issuedata/engine/running_data_job.h"
#include "libs/daywheel/daywheel.h"
#include "libs/marginfile/marginfile.h"
#include "platform/afx/controls.h"
#include "platform/afx/list_controls.h"
#include "platform/win/clock.h"
#include "platform/win/user.h"
#include "resources/data_editor_resources.h"

namespace {

constexpr const char* kMarginCaption = "信用残データ";


// Both balances of a record dialog: numbers, not below 0.
bool ReadBalances(const CDialog& d, int sellId, int buyId, MarginRecord& r) {
  // Stops at the first field that fails, when r may already hold the new sell balance. Callers
  // therefore pass a copy and take it over only on success.
  return ReadFloatField(d, sellId, r.sell) && ReadFloatField(d, buyId, r.buy) && r.sell >= 0 && r.buy >= 0;
}

}  // namespace

// Tests just the one bit, so other flags in unitFlags have no influence on the text.
const char* MarginUnitText(WORD unitFlags) { return (unitFlags & MARGIN_UNIT_THOUSANDS) ? "1000" : "1"; }

BEGIN_MESSAGE_MAP(CMarginDataEditDlg, CDialog)
ON_LBN_DBLCLK(IDC_ME_LIST, OnModify)
ON_BN_CLICKED(IDC_ME_MODIFY, OnModify)
ON_BN_CLICKED(IDC_ME_ADD, OnAdd)
ON_BN_CLICKED(IDC_ME_DELETE, OnDelete)
END_MESSAGE_MAP()

CMarginDataEditDlg::CMarginDataEditDlg(BrandId id, CWnd* parent) : CDialog(IDD_MARGIN_EDIT, parent), editor_(id) {}

BOOL CMarginDataEditDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CreateListFont(listFont_);
  GetDlgItem(IDC_ME_LIST)->SetFont(&listFont_);
  GetDlgItem(IDC_ME_HEADING)->SetFont(&listFont_);
  if (const SHORT code = editor_.Load(theIssueTable.MarginFolder); code != 0) {
    // After a failed load there are no rows to act on. The dialog stays open, and the fields and
    // list are left unfilled.
    for (int id : {IDC_ME_MODIFY, IDC_ME_DELETE}) GetDlgItem(id)->EnableWindow(FALSE);
    char text[96];
    std::snprintf(text, sizeof text, "信用残データの読み込みに失敗しました。\n\n< ｴﾗｰNo. %d >", code);
    MessageBox(text, kDataJobAppTitle, MB_OK);
    return TRUE;
  }
  const BrandId id = editor_.Id();
  char market[8] = "ＪＱ";  // also for a market beyond the known ones
  FormatMarketName(market, id.market);
  SetDlgItemText(IDC_ME_MARKET, market);
  WriteField(*this, IDC_ME_CODE, "%4d", static_cast<int>(id.code));
  // This text remains when the lookup finds no name for the code and market.
  char name[16] = "該当銘柄なし";
  FindIssueName(name, id.code, id.market);
  SetDlgItemText(IDC_ME_NAME, name);
  SetDlgItemText(IDC_ME_UNIT, MarginUnitText(editor_.Buffer().unitFlags));
  FillList();
  return TRUE;
}

void CMarginDataEditDlg::FillList() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_ME_LIST));
  list->ResetContent();
  const MarginFileBuffer& b = editor_.Buffer();
  for (int i = 0; i < b.count; ++i) {
    char line[kMarginLineSize];
    FormatMarginLine(b.records[i], line);
    list->AddString(line);
  }
  // Selects the last record after every refill. With no records the index is -1, which in a list
  // box means no selection.
  list->SetCurSel(b.count - 1);
  for (int id : {IDC_ME_MODIFY, IDC_ME_DELETE}) GetDlgItem(id)->EnableWindow(b.count > 0);
}

void CMarginDataEditDlg::OnAdd() {
  const MarginFileBuffer& b = editor_.Buffer();
  // A copy and not a reference, since the date is changed below and the buffer's own record must
  // stay as it is.
  MarginRecord start = b.count > 0 ? b.records[b.count - 1] : MarginRecord{};
  if (b.count == 0) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // Without a record to go on, the proposal has zero balances and starts from today's date.
    start.date = date_ConvDate1(now.wYear, now.wMonth, now.wDay);
  }
  int year = 0, month = 0, day = 0;
  date_ConvDate2(start.date, &year, &month, &day);
  // Applies to both cases: the proposed date lies one step after the last record, or after today
  // when there is none. The user can still change it.
  date_GetAddAndSubtractDate(DATE_STEP_WEEK_UP, &year, &month, &day);
  start.date = date_ConvDate1(year, month, day);
  CMarginRecordAddDlg dlg(start, b.unitFlags, this);
  if (dlg.DoModal() != IDOK) return;
  const SHORT code = editor_.Insert(dlg.record);
  // Too old a date is told apart from other failures because the user can mend it by choosing
  // another date. In either case the list is not refilled.
  if (code == MGQ_ERR_TOO_OLD) {
    MessageBox("データが古く追加できません。", kMarginCaption, MB_OK);
  } else if (code != 0) {
    MessageBox("データの追加に失敗しました。", kMarginCaption, MB_OK);
  } else {
    FillList();
  }
}

void CMarginDataEditDlg::OnModify() {
  const MarginFileBuffer& b = editor_.Buffer();
  if (b.count == 0) {
    MessageBox("データありません。", kMarginCaption, MB_OK);
    return;
  }
  int sel = static_cast<CListBox*>(GetDlgItem(IDC_ME_LIST))->GetCurSel();
  // Falls back to the last record when no row is selected, unlike OnDelete, which insists on a
  // selection.
  if (sel < 0 || sel >= b.count) sel = b.count - 1;
  CMarginRecordModifyDlg dlg(b.records[sel], b.unitFlags, this);
  if (dlg.DoModal() != IDOK) return;
  // The modify dialog changes only the balances and keeps the date, so the record can go back to
  // the same index without upsetting the order.
  editor_.Replace(sel, dlg.record);
  FillList();
}

void CMarginDataEditDlg::OnDelete() {
  const int sel = static_cast<CListBox*>(GetDlgItem(IDC_ME_LIST))->GetCurSel();
  if (sel < 0 || sel >= editor_.Buffer().count) {
    MessageBox("データが選択されていません。", kMarginCaption, MB_OK);
    return;
  }
  int year = 0, month = 0, day = 0;
  // The packed date is split up so that the question names the day about to be lost.
  date_ConvDate2(editor_.Buffer().records[sel].date, &year, &month, &day);
  char question[128];
  std::snprintf(question, sizeof question, "%d年%2d月%2d日のデータを削除します。よろしいですか？", year, month, day);
  if (MessageBox(question, kDataJobAppTitle, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  editor_.Remove(sel);
  FillList();
}

void CMarginDataEditDlg::OnOK() {
  // Unchanged data skip the save altogether and the dialog just closes. When EditorSaved returns
  // false the dialog stays open, and the edits are still in memory for another try.
  if (editor_.Changed() &&
      !EditorSaved(*this, editor_.Save(theIssueTable.MarginFolder), kMarginFileChangedMeanwhile, "信用残データ")) {
    return;
  }
  EndDialog(IDOK);
}

void CMarginDataEditDlg::OnCancel() {
  // The question comes only when there is something to lose; refusing it returns to the editing.
  if (editor_.Changed() &&
      MessageBox("変更を保存しないで終了します。よろしいですか ?", kDataJobAppTitle, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
    return;
  }
  EndDialog(IDCANCEL);
}

// Add 3840.

CMarginRecordAddDlg::CMarginRecordAddDlg(const MarginRecord& start, WORD flags, CWnd* parent)
    : CDialog(IDD_MARGIN_ADD, parent), record(start), unitFlags(flags) {}

BOOL CMarginRecordAddDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  WriteDateFields(*this, IDC_MA_YEAR, record.date, "%2d", "%2d");
  char text[kFormattedNumberSize];
  FormatVolume10(text, record.sell);
  SetDlgItemText(IDC_MA_SELL, text);
  FormatVolume10(text, record.buy);
  SetDlgItemText(IDC_MA_BUY, text);
  SetDlgItemText(IDC_MA_UNIT, MarginUnitText(unitFlags));
  return TRUE;
}

BOOL CMarginRecordAddDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == EN_SETFOCUS && id >= IDC_MA_YEAR && id <= IDC_MA_YEAR + 2) {
    // Remembers which date field had the focus last, because clicking an arrow button takes the
    // focus away. The fields have consecutive ids from the year on, so the year gives 2, the month
    // 1 and the day 0.
    datePart = static_cast<SHORT>(IDC_MA_YEAR + 2 - id);
    return TRUE;
  }
  if (code == BN_CLICKED && (id == IDC_MA_UP || id == IDC_MA_DOWN)) {
    // In the order of datePart, counted back from the last field; a change to the ids or to the
    // subtraction above must be matched here.
    static constexpr DatePart kParts[] = {DATE_PART_DAY, DATE_PART_MONTH, DATE_PART_YEAR};
    StepDateFields(*this, IDC_MA_YEAR, kParts[datePart], id == IDC_MA_UP);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CMarginRecordAddDlg::OnOK() {
  // Fields are read into a copy, so a bad entry leaves record as it was and the dialog open for
  // correction.
  MarginRecord taken = record;
  if (!ReadDateFields(*this, IDC_MA_YEAR, taken.date) || !ReadBalances(*this, IDC_MA_SELL, IDC_MA_BUY, taken)) {
    ShowInconsistentData(*this);
    return;
  }
  record = taken;
  EndDialog(IDOK);
}

// Modify 3860.

CMarginRecordModifyDlg::CMarginRecordModifyDlg(const MarginRecord& start, WORD flags, CWnd* parent)
    : CDialog(IDD_MARGIN_MODIFY, parent), record(start), unitFlags(flags) {}

BOOL CMarginRecordModifyDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  int year = 0, month = 0, day = 0;
  date_ConvDate2(record.date, &year, &month, &day);
  char text[kFormattedNumberSize];
  std::snprintf(text, sizeof text, "%d/ %d/ %d", year, month, day);
  SetDlgItemText(IDC_MM_DATE, text);
  SetDlgItemText(IDC_MM_UNIT, MarginUnitText(unitFlags));
  FormatMarginBalance(record.sell, text);
  SetDlgItemText(IDC_MM_SELL, text);
  FormatMarginBalance(record.buy, text);
  SetDlgItemText(IDC_MM_BUY, text);
  // Taken after both fields are filled, as the texts OnOK compares with to see whether the user
  // typed anything.
  shownTexts_ = FieldTexts(*this, IDC_MM_BUY, IDC_MM_SELL);
  return TRUE;
}

void CMarginRecordModifyDlg::OnOK() {
  // A field left as shown keeps the exact balance behind its rounded text.
  MarginRecord taken = record;
  const std::string shown = FieldTexts(*this, IDC_MM_BUY, IDC_MM_SELL);
  // With the texts as first shown, ReadBalances is not run at all and taken remains a full copy of
  // record, so OK without an edit changes no value.
  if (shown != shownTexts_ && !ReadBalances(*this, IDC_MM_SELL, IDC_MM_BUY, taken)) {
    ShowInconsistentData(*this);
    return;
  }
  record = taken;
  EndDialog(IDOK);
}
