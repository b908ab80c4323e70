// CBDAQFileDlg: the file dialog of the query files, with a panel (template 2300) that shows the
// comment of the selected query file. The comment shows only while m_pQuery is set; m_comment
// holds what the panel showed last.
#pragma once

#include "analysis/engine/bda_query.h"
#include "platform/afx/cstring.h"
#include "platform/afx/file_dialog.h"

class CBDAQFileDlg : public CFileDialog {
 public:
  CBDAQFileDlg(BOOL openFileDialog, const char* defExt, const char* fileName, DWORD flags, const char* filter,
               CWnd* parent);

  CBDAQuery* m_pQuery = nullptr;
  CString m_comment;

 protected:
  void OnInitDone() override;
  // A file whose header reads shows its comment; any other selection leaves the shown one.
  void OnFileNameChange() override;

 private:
  void ShowComment(const char* text);
};
