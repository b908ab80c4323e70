// The error-issue list "ｴﾗｰ銘柄一覧" (dialog 3640), inside dictionary maintenance: the edit records
// in state 1 (issues without a quote on the latest quote day, listed by the last import, or
// without a code), sortable by code, market or name. A row without a code is given one through
// the code input; any other row acted on, and any row by "削除(&D)", is deleted. "自動(&A)"
// resolves rows by the maintenance notices; "印刷(&P)" prints the list.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/control_styles.h"
#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

class CErrBrandListDlg : public CDialog {
 public:
  explicit CErrBrandListDlg(CWnd* parent);

  // Lists the records in state 1 (their rows in the engine's error rows), sorted by sortColumn,
  // with the first row selected; without rows the buttons that need one are disabled.
  void FillList();

  SHORT sortColumn = 0;  // 0 code, 1 market, 2 name

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  // Enter acts on the selected row while the list has the focus, else closes the dialog.
  void OnOK() override;
  // The list's header clicks sort it; a double click on a row acts on it.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy();
  void OnAct();
  void OnDeleteRow();
  void OnPrint();
  void OnAuto();
  void OnHistory();

 private:
  // The record of the selected row (row 0 when none is selected), -1 without rows.
  int SelectedRecord() const;
  // Gives the record without a code a code through the code input.
  void GiveCode(int record);
  // Asks and deletes the record (its data files too with はい).
  void DeleteRecord(int record);
  void Sort();
  std::vector<std::string> PrintLines() const;

  CWnd* m_pParent;
  CFont m_listFont;
};
