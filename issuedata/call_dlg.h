// CCallDlg: the issue look-up dialog "呼出" (template 3250): the user types part of a name or
// reading, or the first digits of a code, and every keystroke lists the hits; the caller gets the
// chosen hit's index in the searched source (an issue index, an edit-record index or a position
// in the current group list).
#pragma once

#include <vector>

#include "issuedata/engine/issue_call_search.h"
#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

class CCallDlg : public CDialog {
 public:
  // nameSearch 1: by name or reading, 0: by code; source as in issue_call_search.h.
  CCallDlg(BYTE nameSearch, BYTE source, CWnd* parent);
  ~CCallDlg() override;

  // Runs the dialog modally: the chosen entry's index in the source after OK, else -1.
  SHORT GetSelected();

  SHORT result = -1;
  CFont listFont;
  BYTE nameSearch;
  BYTE source;
  LONG savedImeOpen = 0;

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnTextChanged();
  void OnDestroy();

 private:
  // The source's entries, taken when the dialog opens: the sources do not change while it runs.
  std::vector<CallEntry> entries_;
  std::vector<int> hits_;
  bool imeSaved_ = false;
};
