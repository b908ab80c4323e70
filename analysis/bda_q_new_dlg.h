// CBDAQNewDlg "分析クエリー新規作成" (template 2212): names a new query, chooses its folder and
// lets the user edit it before the caller saves it. The caller presets m_folder (ending in '/')
// and reads m_path after OK.
#pragma once

#include "analysis/engine/bda_query.h"
#include "platform/afx/cstring.h"
#include "platform/afx/dialog.h"
#include "platform/afx/message_map.h"

class CBDAQNewDlg : public CDialog {
 public:
  CBDAQNewDlg(CBDAQuery* query, CWnd* parent);

  CString m_name;
  int m_kindIndex = 0;
  CString m_folder;
  CBDAQuery* m_query;
  CString m_path;

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // Refuses an empty name, a built-in one and a path; asks before a file of that name is
  // written over.
  void OnOK() override;

 private:
  void OnBrowse();
  void OnEdit();
  // The name typed, checked: false after the refusal's box.
  bool NameAccepted();
};
