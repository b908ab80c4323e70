// CMarginDataEditDlg: the margin data editor "信用残データ編集" (3830): the weekly margin balances
// of one issue, with add (3840), modify (3860) and delete of single weeks; OK writes the file back.
#pragma once

#include <string>

#include "issuedata/engine/margin_data_editor.h"
#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

class CMarginDataEditDlg : public CDialog {
 public:
  CMarginDataEditDlg(BrandId id, CWnd* parent);

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  // Saves when something changed; a save that fails keeps the dialog and its edits.
  void OnOK() override;
  void OnCancel() override;
  void OnModify();
  void OnAdd();
  void OnDelete();

 private:
  void FillList();

  MarginDataEditor editor_;
  CFont listFont_;
};

class CMarginRecordAddDlg : public CDialog {
 public:
  CMarginRecordAddDlg(const MarginRecord& start, WORD unitFlags, CWnd* parent);

  MarginRecord record;
  SHORT datePart = 0;  // 0 day, 1 month, 2 year
  WORD unitFlags;

 protected:
  BOOL OnInitDialog() override;
  // Takes the date and both balances: a date that exists and balances that are numbers not below 0.
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CMarginRecordModifyDlg : public CDialog {
 public:
  CMarginRecordModifyDlg(const MarginRecord& start, WORD unitFlags, CWnd* parent);

  MarginRecord record;
  WORD unitFlags;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string shownTexts_;
};

// "1000" when the file's balances are in thousands of shares, else "1".
const char* MarginUnitText(WORD unitFlags);
