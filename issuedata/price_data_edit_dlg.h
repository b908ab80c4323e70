// CPriceDataEditDlg: the price data editor "株価データ編集" (3000): the daily, weekly or monthly
// bars of one issue as a list, with modify, add and delete of single bars; OK writes the file back
// and tells ChartNotifyWindow (command 1091).
#pragma once

#include <string>

#include "issuedata/engine/price_data_editor.h"
#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

class CPriceDataEditDlg : public CDialog {
 public:
  CPriceDataEditDlg(BYTE barKind, CWnd* parent);

  std::string issueName;
  BrandId brandId{};

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  // Saves when something changed; a save that fails keeps the dialog and its edits.
  void OnOK() override;
  void OnCancel() override;
  void OnKindChanged();
  void OnModify();
  void OnAdd();
  void OnDelete();
  void OnCsv();

 private:
  void FillList();
  int Selected() const;

  BYTE kind_;
  PriceDataEditor editor_{BrandId{}};
  CFont listFont_;
};
