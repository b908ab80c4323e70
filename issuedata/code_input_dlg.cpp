/*
 * Gives a code to one edit record of g_pBrandMaint and leads it through registration. Opening the
 * dialog proposes a code from records of the same name or, failing that, from a maintenance
 * notice. OK checks the typed code and compares it with the other records: the same market leads
 * to a rename, another market to the update dialog, and no match to a new issue. Each path
 * finishes in CompleteRegistration, where the edit dialog must be confirmed before the record is
 * marked as changed.
 */
#include "issuedata/code_input_dlg.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

#include "issuedata/brand_edit_dlg.h"
#include "issuedata/brand_update_dlg.h"
#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/market_name.h"
#include "issuedata/engine/running_data_job.h"
#include "libs/textrow/textrow.h"
#include "platform/afx/cstring.h"
#include "platform/afx/list_controls.h"
#include "resources/brand_maint_resources.h"
#include "widgets/ime_ctrl.h"

CCodeInputDlg::CCodeInputDlg(WORD index, CWnd* parent)
    : CDialog(IDD_CODE_INPUT, parent), recordIndex(static_cast<SHORT>(index)) {}

BOOL CCodeInputDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CBrandMaint& maint = *g_pBrandMaint;
  const BrandEditRecord& self = *maint.records[recordIndex];
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_INPUT_LIST));
  m_listFont.CreateFontIndirect(&maint.listFont);
  list->SetFont(&m_listFont);
  codeFont.CreateFont(18, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, "ＭＳ ゴシック");
  GetDlgItem(IDC_INPUT_CODE)->SetFont(&codeFont);
  char market[8] = "";
  FormatMarketName(market, self.flags);
  SetDlgItemText(IDC_INPUT_MARKET, market);
  SetDlgItemText(IDC_INPUT_NAME, self.name);

  int listed = 0;
  WORD lastCode = 0;
  for (int i = 0; i < maint.recordCount; ++i) {
    const BrandEditRecord& other = *maint.records[i];
    // The record itself and records without a code have nothing to offer, so they are skipped.
    if (i == recordIndex || other.code == ISSUE_NO_CODE || TxrJudgeEqualStr(other.name, self.name, 12) != 1) continue;
    char otherMarket[8] = "";
    FormatMarketName(otherMarket, other.flags);
    char line[64];
    std::snprintf(line, sizeof line, "%d %s %s", other.code, otherMarket, other.name);
    list->AddString(line);
    lastCode = other.code;
    ++listed;
  }
  if (listed > 0) {
    // With several namesakes the last one listed supplies the proposal: codes 1301 and 7203 in
    // that order put 7203 in the field.
    SetDlgItemInt(IDC_INPUT_CODE, lastCode);
  } else {
    list->AddString("ありません。");
    // The list now holds only a message, so it is disabled to keep that line from being selected.
    list->EnableWindow(FALSE);
    for (const MaintNotice& notice : maint.notices) {
      // Either the notice's name or its text may match the record's name; the first such notice
      // wins.
      if (notice.name != self.name && notice.text != self.name) continue;
      SetDlgItemInt(IDC_INPUT_CODE, static_cast<UINT>(notice.code));
      list->ResetContent();
      list->AddString("ｺｰﾄﾞ番号を確認してください。");
      break;
    }
  }
  CImeCtrl::SetOpenStatus(GetDlgItem(IDC_INPUT_CODE)->m_hWnd, FALSE);
  return TRUE;
}

void CCodeInputDlg::OnOK() {
  CString text;
  GetDlgItemText(IDC_INPUT_CODE, text);
  std::string typed(text.GetString());
  typed.resize(std::min<std::size_t>(typed.size(), 128));
  int code = 0;
  if (!ParseCodeText(typed, code) || code < 1000 || code > 9999) {
    MessageBox("コード番号が不正です。入力し直してください。", "エラー", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // EndDialog only marks the dialog to close, and this handler runs on. DoModal therefore gives
  // IDOK even if a later question is declined; the changed field tells whether a registration was
  // completed.
  EndDialog(IDOK);

  CBrandMaint& maint = *g_pBrandMaint;
  BrandEditRecord& self = *maint.records[recordIndex];
  char market[8] = "";
  FormatMarketName(market, self.flags);
  bool elsewhere = false;
  for (int i = 0; i < maint.recordCount; ++i) {
    const BrandEditRecord& other = *maint.records[i];
    if (i == recordIndex || other.code != code) continue;
    if (other.Market() != self.Market()) {
      // A match in another market is only noted, because a later record may have the code in the
      // same market, and that case takes precedence.
      elsewhere = true;
      continue;
    }
    char question[320];
    std::snprintf(question, sizeof question,
                  "[ %d ] は [ %s ] にすでに存在します。\n\n[ %d  %s  %s ]\n\n銘柄名を [ %s ] から [ %s ] に変更しますか？",
                  code, market, code, market, other.name, other.name, self.name);
    if (MessageBox(question, kDataJobAppTitle, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    self.code = static_cast<WORD>(code);
    // The record takes over the reading and flags of the existing issue but keeps its own name,
    // which is the rename just confirmed. oldIndex ties it to that issue's live entry.
    std::memcpy(self.reading, other.reading, sizeof self.reading);
    self.flags = other.flags;
    self.oldIndex = other.liveIndex;
    CompleteRegistration(-1);
    return;
  }
  if (elsewhere) {
    CBrandUpdateDlg update(static_cast<WORD>(recordIndex), static_cast<WORD>(code), GetParent());
    // The update dialog names the record whose files are to be taken over; the other two paths
    // pass -1 for none.
    if (update.DoModal() == IDOK) CompleteRegistration(update.takeOverSource);
    return;
  }
  char question[200];
  std::snprintf(question, sizeof question, "[ %d %s ] を\n[ %s ] に新規登録します。", code, self.name, market);
  if (MessageBox(question, kDataJobAppTitle, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  self.code = static_cast<WORD>(code);
  CompleteRegistration(-1);
}

void CCodeInputDlg::CompleteRegistration(SHORT takeOverSource) {
  CBrandEditDlg edit(static_cast<WORD>(recordIndex), BRAND_EDIT_COMPLETE, GetParent());
  // Cancelling the edit leaves state and changed untouched and moves no files.
  if (edit.DoModal() != IDOK) return;
  g_pBrandMaint->records[recordIndex]->state = BRAND_CHANGED;
  changed = 1;
  // Index 0 is a valid source, so only negative values mean that no files follow.
  if (takeOverSource >= 0) g_pBrandMaint->MoveFilesForTakeOver(recordIndex, takeOverSource);
}
