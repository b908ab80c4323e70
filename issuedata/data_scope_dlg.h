// The scope dialog 3060: whether a save, a delete, a period delete or a past-data download of price
// or margin data covers all issues or a chosen set (the issue selection 3070), and the delete
// dialog 3040 that lists what is about to go and asks.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

class CDataScopeDlg : public CDialog {
 public:
  // mode: the purpose (SCOPE_SAVE ... SCOPE_FETCH), with SCOPE_MARGIN for margin data.
  CDataScopeDlg(WORD mode, CWnd* parent);

  WORD mode;

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  void OnAllIssues();
  void OnSelectIssues();
};

class CDataDeleteDlg : public CDialog {
 public:
  // code: the job 20 (price data) or 51 (margin data) over the issues, or 38 (daily bulk files)
  // or 69 (margin weekly files) deleted at once from the files.
  CDataDeleteDlg(WORD code, CWnd* parent);

  WORD code;
  std::vector<WORD> issues;
  std::vector<std::string> files;  // at most 100 names of up to 12 bytes
  // After OK for files: the names that could not be deleted (each was reported).
  std::vector<std::string> notDeleted;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  const char* Noun() const;
  CFont listFont_;
};

// Starts the operation of a scope mode over issues: the save, the delete dialog, the period
// delete dialog or the past-data download.
void RunScopeOperation(WORD mode, const std::vector<WORD>& issues, CWnd* parent);
// Runs the job op over issues into a folder the user picks ("...の保存先を選択してください。"):
// op 16 for price data, 49 for margin data.
void SaveIssueData(bool margin, const std::vector<WORD>& issues, CWnd* parent);
// The period delete dialog of price (3100) or margin data (3880) over issues.
void OpenPeriodDelete(bool margin, const std::vector<WORD>& issues, CWnd* parent);
