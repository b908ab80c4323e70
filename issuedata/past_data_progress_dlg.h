// CVtr_ShinkoDlg: the progress dialog 3705 "取得中" of a past-data download. One instance serves
// the whole run (PastDataProgressDlg()): whoever starts a download runs it modally after the first
// request went out; the frame's result handlers step it (SetRange, SetStep) and end it (Finish)
// from inside its loop. Its stop button ends the download after asking, or resumes it. While a
// request is out, the dialog watches the companion that holds it: once that one has ended or
// stays silent, the download ends and says so; while its transfer brings bytes, they are shown.
#pragma once

#include <string>

#include "platform/afx/dialog.h"

class CVtr_ShinkoDlg : public CDialog {
 public:
  CVtr_ShinkoDlg();

  // Runs the dialog modally over parent until Finish or the stop ends it. IDABORT when the
  // companion was lost: then a box over parent tells LossText, unless tellLoss is false.
  INT_PTR Run(CWnd* parent, bool tellLoss = true);
  // What the last run lost with its companion: which download did not finish, why, and what
  // stays as it was; empty when it did not lose it.
  const std::string& LossText() const { return m_lossText; }
  // Progress range 0..n, position 10, step 1. Shown at most every 50 ms, and always as it last
  // stood before the dialog shows anything else or ends.
  void SetRange(int n);
  // Progress position pos and the status text of the current item; shown at SetRange's pace.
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
  void OnTimer(UINT_PTR id);
  // The status text of the current item.
  std::string StepText() const;
  // The status text with the bytes of the file on its way, once some have come.
  void ShowArriving();
  // Shows the progress now (with showWhenDue) when 50 ms have passed since it was last shown,
  // else once they have.
  void PaceProgress(bool showWhenDue);
  // Puts the progress that is not shown yet on the dialog.
  void ShowProgress();

 private:
  std::string m_lossText;
  // The progress as last set, and whether the dialog shows it yet.
  int m_range = -1;  // -1: no new range
  int m_position = 0;
  bool m_unshown = false;
  ULONGLONG m_shownAtMs = 0;
  bool m_progressTimer = false;
};

// The one progress dialog of the downloads.
CVtr_ShinkoDlg& PastDataProgressDlg();
