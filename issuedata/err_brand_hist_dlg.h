// The error history "エラー履歴" (dialog 3680, modeless): every record of "ErrBrand.dat" with the
// number of import dates, deleting the history and printing it. It lives while dictionary
// maintenance runs; closing it (OK, Escape, the close box) tells its owner by
// WM_ERR_HISTORY_CLOSED, and the owner destroys it (CloseErrBrandHistory).
#pragma once

#include <string>
#include <vector>

#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"
#include "platform/win/messages.h"

constexpr UINT WM_ERR_HISTORY_CLOSED = WM_USER + 81;

class CErrBrandHistDlg : public CDialog {
 public:
  explicit CErrBrandHistDlg(CWnd* owner);

  // Makes and shows the window from template 3680 over the owner; FALSE without the template.
  BOOL Create();
  // Lists the history's records and shows its number of dates; a missing file lists nothing.
  void LoadHistory();

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnDestroy();
  void OnDeleteHistory();
  void OnPrint();

 private:
  CWnd* m_pOwner;
  CFont m_listFont;
  std::vector<std::string> m_lines;
};

// Shows the history window of window (bringing it forward), or creates it over owner when there
// is none yet; window then points to it.
void ShowErrBrandHistory(CErrBrandHistDlg*& window, CWnd* owner);
// Destroys and deletes the history window, if any; window is null afterwards.
void CloseErrBrandHistory(CErrBrandHistDlg*& window);
