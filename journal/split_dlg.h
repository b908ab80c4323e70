// CSplitDlg: "分割" (5480) asks how many shares to split off a position; OK only closes it while
// they are fewer than the position's shares.
#pragma once

#include "journal/deal_dialog_look.h"
#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

class CSplitDlg : public CDialog {
 public:
  explicit CSplitDlg(CWnd* parent = nullptr);

  LONG m_shares = 0;       // 対象株数, set by the caller
  LONG m_splitShares = 0;  // 分割株数, read after OK
  CFont* m_font = nullptr;  // the caller's font for both numbers (none: the template's)

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSharesFocus();
  void OnSharesKillFocus();
  void OnDestroy();

 private:
  DealDialogIme m_ime;
};
