// The price editor's record dialogs: modify one bar (3010), add one bar (3020) and the rights-off
// factor (3050).
#pragma once

#include <string>

#include "libs/pricebase/price_records.h"
#include "platform/afx/dialog.h"

class CPriceRecordModifyDlg : public CDialog {
 public:
  // previousClose: the close of the bar before it in its ring, 0 for the oldest.
  CPriceRecordModifyDlg(const PriceRecord& bar, LONG previousClose, CWnd* parent);

  PriceRecord record;
  LONG previousClose;
  BOOL changed = FALSE;

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  // Reads all six fields, whatever has the focus, and checks them.
  void OnOK() override;
  void OnCancel() override;
  void OnRightsOff();

 private:
  void ShowFields();
  // Takes over every field the user changed: false (nothing taken) when one is no number.
  bool TakeFields();

  std::string shown_[6];
};

class CPriceRecordAddDlg : public CDialog {
 public:
  // start: the newest bar of the ring (all zero for an empty one), whose factor is not taken over;
  // the ring's oldest date and count.
  CPriceRecordAddDlg(const PriceRecord& start, LONG oldestDate, int count, CWnd* parent);

  PriceRecord record;
  LONG oldestDate;
  int count;
  int datePart;  // DatePart the step buttons move

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  std::string shownTexts_;
};

class CRightsOffDlg : public CDialog {
 public:
  CRightsOffDlg(LONG previousClose, float factor, CWnd* parent);

  LONG previousClose;
  float freeRate = 0, paidRate = 0, payment = 0, splitFrom = 0, splitTo = 0;
  float factor;
  BOOL changed = FALSE;

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  // Refuses a factor that is no number above 0 (free and paid allotments of -100 %).
  void OnOK() override;
  void OnCancel() override;
  void OnReset();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Recompute();
  bool valid_ = true;
};
