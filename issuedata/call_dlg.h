// CCallDlg: the issue look-up dialog "呼出": the user types part of a name or reading, or the first
// digits of a code, and picks one of the hits; the caller gets the hit's index in the searched
// source (the issue table, the maintenance edit records or the current group list).
//
// Stand-in until the dialog is built: it shows nothing and GetSelected chooses nothing, so every
// caller takes its "nothing chosen" path.
#pragma once

#include "platform/afx/wnd.h"

// The sources searched.
inline constexpr BYTE kCallSourceIssues = 0;
inline constexpr BYTE kCallSourceEditRecords = 1;
inline constexpr BYTE kCallSourceGroup = 2;

class CCallDlg {
 public:
  // nameSearch 1: by name or reading, 0: by code.
  CCallDlg(BYTE nameSearch, BYTE source, CWnd* parent);
  virtual ~CCallDlg();
  CCallDlg(const CCallDlg&) = delete;
  CCallDlg& operator=(const CCallDlg&) = delete;

  // The chosen entry's index in the source after OK, else -1.
  SHORT GetSelected();

  SHORT result = -1;
  BYTE nameSearch;
  BYTE source;
  CWnd* parent;
};
