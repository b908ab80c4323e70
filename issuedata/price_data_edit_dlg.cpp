/*
 * Shows the bars of one issue and one bar kind in a list box and edits them in memory through
 * editor_. The caller sets brandId and issueName before the dialog runs, and OnInitDialog loads
 * the price file. Modify, add and delete pass their change to editor_ and then call FillList to
 * rebuild the list. Row and record share one index, so a selection addresses its record directly.
 * The file is written only by OnOK; OnCancel drops the edits, after a question if there are some.
 */
#include "issuedata/price_data_edit_dlg.h"

#include <cstdio>

#include "issuedata/dialog_fields.h"
#include "issuedata/engine/data_job_worker.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/market_name.h"
#include "issuedata/engine/running_data_job.h"
#include "issuedata/price_record_dlgs.h"
#include "platform/afx/controls.h"
#include "platform/afx/list_controls.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/user.h"
#include "resources/data_editor_resources.h"
#include "resources/frame_commands.h"

BEGIN_MESSAGE_MAP(CPriceDataEditDlg, CDialog)
ON_CBN_SELCHANGE(IDC_PE_KIND, OnKindChanged)
ON_LBN_DBLCLK(IDC_PE_LIST, OnModify)
ON_BN_CLICKED(IDC_PE_MODIFY, OnModify)
ON_BN_CLICKED(IDC_PE_ADD, OnAdd)
ON_BN_CLICKED(IDC_PE_DELETE, OnDelete)
ON_BN_CLICKED(IDC_PE_CSV, OnCsv)
END_MESSAGE_MAP()

CPriceDataEditDlg::CPriceDataEditDlg(BYTE barKind, CWnd* parent)
    : CDialog(IDD_PRICE_EDIT, parent), kind_(barKind <= PRICE_MONTHLY ? barKind : BYTE{PRICE_DAILY}) {}

BOOL CPriceDataEditDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CreateListFont(listFont_);
  GetDlgItem(IDC_PE_LIST)->SetFont(&listFont_);
  GetDlgItem(IDC_PE_HEADING)->SetFont(&listFont_);
  WriteField(*this, IDC_PE_CODE, "%4d", static_cast<int>(brandId.code));
  SetDlgItemText(IDC_PE_NAME, issueName.c_str());
  char market[16] = "";
  FormatMarketName(market, brandId.market);
  SetDlgItemText(IDC_PE_MARKET, market);
  auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_PE_KIND));
  // The rows must stay in the order of the bar kinds, since the row index is used as kind_ here
  // and in OnKindChanged.
  for (const char* k : {"  日 足", "  週 足", "  月 足"}) kinds->AddString(k);
  kinds->SetCurSel(kind_);

  // The editor from the header was made for an empty BrandId; brandId is known only after
  // construction, so the real one is made here.
  editor_ = PriceDataEditor(brandId);
  if (const SHORT code = editor_.Load(theIssueTable.PriceFolder); code != 0) {
    char text[96];
    std::snprintf(text, sizeof text, "株価データの読み込みに失敗しました。\n\n< ｴﾗｰ No. %d >", code);
    MessageBox(text, kDataJobAppTitle, MB_OK | MB_ICONEXCLAMATION);
  }
  FillList();
  return TRUE;
}

// Ends with the last row selected, whatever was selected before. For an empty block that index is
// -1, which leaves no selection, and the three buttons that need a bar are disabled.
void CPriceDataEditDlg::FillList() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_PE_LIST));
  list->ResetContent();
  const PriceBlock& block = editor_.Block(kind_);
  for (int i = 0; i < block.count; ++i) {
    char line[kPriceLineSize];
    FormatPriceLine(block.records[i], line);
    list->AddString(line);
  }
  list->SetCurSel(block.count - 1);
  for (int id : {IDC_PE_MODIFY, IDC_PE_DELETE, IDC_PE_CSV}) GetDlgItem(id)->EnableWindow(block.count > 0);
}

// A double click on the list reaches OnModify even while its button is disabled, so the index is
// checked here as well.
int CPriceDataEditDlg::Selected() const {
  const int sel = static_cast<const CListBox*>(GetDlgItem(IDC_PE_LIST))->GetCurSel();
  return sel >= 0 && sel < editor_.Block(kind_).count ? sel : -1;
}

void CPriceDataEditDlg::OnKindChanged() {
  const int sel = static_cast<CComboBox*>(GetDlgItem(IDC_PE_KIND))->GetCurSel();
  if (sel < 0) return;
  kind_ = static_cast<BYTE>(sel);
  FillList();
}

void CPriceDataEditDlg::OnModify() {
  const int sel = Selected();
  if (sel < 0) return;
  const PriceBlock& block = editor_.Block(kind_);
  // The close of the bar before goes along for the rights-off factor; the first bar has none, and
  // the 0 passed for it disables that button.
  CPriceRecordModifyDlg dlg(block.records[sel], sel > 0 ? block.records[sel - 1].close : 0, this);
  if (dlg.DoModal() != IDOK || !dlg.changed) return;
  editor_.Replace(kind_, sel, dlg.record);
  FillList();
}

void CPriceDataEditDlg::OnAdd() {
  const PriceBlock& block = editor_.Block(kind_);
  // The last bar serves as the template for the new one; an empty block gives a zeroed record and
  // an oldest date of 0.
  const PriceRecord start = block.count > 0 ? block.records[block.count - 1] : PriceRecord{};
  CPriceRecordAddDlg dlg(start, block.count > 0 ? block.records[0].date : 0, block.count, this);
  if (dlg.DoModal() != IDOK) return;
  if (editor_.Insert(kind_, dlg.record) == -40) MessageBox("データが古く追加できません。", kDataJobAppTitle, MB_OK);
  FillList();
}

void CPriceDataEditDlg::OnDelete() {
  const int sel = Selected();
  if (sel < 0) return;
  // Dates are decimal yyyymmdd: 20240105 splits into 2024, 1 and 5.
  const LONG date = editor_.Block(kind_).records[sel].date;
  char question[128];
  std::snprintf(question, sizeof question, "%ld年%ld月%ld日のデータを削除します。よろしいですか？",
                static_cast<long>(date / 10000), static_cast<long>(date / 100 % 100), static_cast<long>(date % 100));
  if (MessageBox(question, kDataJobAppTitle, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) return;
  editor_.Remove(kind_, sel);
  FillList();
}

void CPriceDataEditDlg::OnCsv() { MessageBox("本ソフトではこのメニューは利用できません。", kDataJobAppTitle, MB_OK); }

void CPriceDataEditDlg::OnOK() {
  if (editor_.Changed()) {
    if (!EditorSaved(*this, editor_.Save(theIssueTable.PriceFolder), kPriceFileChangedMeanwhile, "株価データ")) return;
    // Posted, not sent, so closing the dialog does not wait for the charts to reload.
    if (ChartNotifyWindow != 0) ::PostMessage(ChartNotifyWindow, WM_COMMAND, ID_RELOAD_CHARTS, 0);
  }
  EndDialog(IDOK);
}

void CPriceDataEditDlg::OnCancel() {
  if (editor_.Changed() &&
      MessageBox("変更を保存しないで終了します。よろしいですか ?", kDataJobAppTitle, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
    return;
  }
  EndDialog(IDCANCEL);
}
