// The step progress dialog (template 3710): a bar of a fixed number of steps and a line of text.
// Its owner makes it modeless (Create(IDD_PROGRESS, parent)), steps it, then destroys and deletes it.
#pragma once

#include "platform/afx/common_controls.h"
#include "platform/afx/dialog.h"

class CProgressDlg : public CDialog {
 public:
  // text (CP932) replaces the template's line when not empty; it may be null.
  CProgressDlg(WORD steps, const char* text, CWnd* parent);

  // Advances the bar by one step; nothing before the window is made.
  void StepIt();

  CProgressCtrl* m_pBar = nullptr;
  WORD m_steps;
  char m_text[256] = "";

 protected:
  // The bar runs 0 .. steps by 1; the text goes into the line below it.
  BOOL OnInitDialog() override;
};
