// The period delete dialogs: of price data (3100, with the bar kinds) and of margin data (3880).
// Both take a start and an end date with step buttons each; OK runs the delete job over the issue
// list the caller filled.
#pragma once

#include <vector>

#include "issuedata/dialog_fields.h"
#include "platform/afx/dialog.h"

// The two date groups of a period delete: year fields and the first of the four step buttons
// (start up, start down, end up, end down).
class CPeriodDatesDlg : public CDialog {
 public:
  std::vector<WORD> issues;
  BYTE startPart = DATE_PART_DAY;
  BYTE endPart = DATE_PART_DAY;

 protected:
  CPeriodDatesDlg(UINT templateId, int startYearId, int endYearId, int firstStepId, CWnd* parent);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Both dates, each one that exists (a start after the end is the job's to judge): false after
  // saying the data do not fit.
  bool ReadDates(LONG& start, LONG& end);

  int startYearId_;
  int endYearId_;
  int firstStepId_;
};

class CPeriodDeleteDlg : public CPeriodDatesDlg {
 public:
  explicit CPeriodDeleteDlg(CWnd* parent);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};

class CMarginPeriodDeleteDlg : public CPeriodDatesDlg {
 public:
  explicit CMarginPeriodDeleteDlg(CWnd* parent);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};
