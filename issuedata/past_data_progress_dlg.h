// CVtr_ShinkoDlg: the progress dialog 3705 "取得中" of a past-data download. One instance serves
// the whole run (PastDataProgressDlg()): whoever starts a download runs it modally after the first
// request went out; the frame's result handlers step it (SetRange, SetStep) and end it (Finish)
// from inside its loop. Its stop button ends the download after asking, or resumes it.
#pragma once

#include "platform/afx/dialog.h"

class CVtr_ShinkoDlg : public CDialog {
 public:
  CVtr_ShinkoDlg();

  // Runs the dialog modally over parent until Finish or the stop ends it.
  INT_PTR Run(CWnd* parent);
  // Progress range 0..n, position 10, step 1.
  void SetRange(int n);
  // Progress position pos and the status text of the current item.
  void SetStep(int pos);
  // Ends the dialog from outside (after the last result); nothing when it is not open.
  void Finish();
  bool IsOpen() const { return IsModalRunning(); }

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  // Enter does nothing; Escape and the close box are the stop button.
  void OnOK() override {}
  void OnCancel() override { OnStop(); }
  void OnStop();
};

// The one progress dialog of the downloads.
CVtr_ShinkoDlg& PastDataProgressDlg();
