// The splash window of the start: dialog 7950 without caption, showing bitmap 1590. It destroys
// itself on WM_CLOSE and deletes itself when its window is gone.
#pragma once

#include "platform/afx/dialog.h"

class CSplashDlg : public CDialog {
 public:
  explicit CSplashDlg(CWnd* parent = nullptr);

  // Makes the window modeless from template 7950; FALSE when it cannot be made.
  BOOL Create();

 protected:
  void OnCancel() override;
  void PostNcDestroy() override;

 private:
  CWnd* m_pParent;
};
