// CPurchaseListDlg: "仕込リスト" (5570) lists the open positions of one issue that the trade being
// booked could merge or deliver; the user picks some, and the pick is merged into the target at
// every change, showing its shares and average unit price.
#pragma once

#include "journal/deal_dialog_look.h"
#include "journal/engine/deal_book.h"
#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

class CPurchaseListDlg : public CDialog {
 public:
  explicit CPurchaseListDlg(CWnd* parent = nullptr);

  // Set by the caller.
  LONG m_neededShares = 0;  // 必要株数: the shares of the trade being booked
  LONG m_totalShares = 0;   // 仕込合計株数 of every listed position
  LONG m_totalPrice = 0;    // 仕込平均単価 of every listed position
  int m_recordIndex = -1;   // the trade being booked; its row stays selected
  TradeRecord* m_target = nullptr;
  DealListRow m_rows[CDealBook::kMaxPurchaseRows]{};  // mark bit 0: selected
  int m_rowCount = 0;
  // Read back after OK.
  LONG m_selectedShares = 0;  // 決済対象株数
  LONG m_selectedPrice = 0;   // 決済対象単価
  int m_selectedCount = 0;

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  void OnSelChange();
  void OnDestroy();

 private:
  void FillList();
  void UpdateSelection();
  void ShowValues();
  CFont m_font;
  DealDialogIme m_ime;
};
