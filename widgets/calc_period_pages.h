// The calculation-period pages "日足", "週足" and "月足" (templates 7300, 7350, 7400): each edits
// one CalcPeriodRec that its owner fills before the sheet runs and reads after OK. The 27 edits
// take whole numbers from 1 to 180 (ｶｷﾞ足 and 先行日数 to 100, 出来高分布 to 190); the reset
// button asks before it writes the bar kind's defaults.
#pragma once

#include <cstdint>

#include "platform/afx/property_page.h"
#include "settings/calc_period.h"

class CCalcPeriodPage : public CPropertyPage {
 public:
  CalcPeriodRec m_calcPeriod{};

 protected:
  CCalcPeriodPage(UINT templateId, std::uint16_t kind);
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // "初期値に戻す(&R)": after Yes the bar kind's defaults, shown in the edits.
  void OnResetDefaults();

  UINT base_;
  std::uint16_t kind_;
};

class CCalcPeriodDay : public CCalcPeriodPage {
 public:
  CCalcPeriodDay();
  ~CCalcPeriodDay() override;
};

class CCalcPeriodWeek : public CCalcPeriodPage {
 public:
  CCalcPeriodWeek();
  ~CCalcPeriodWeek() override;
};

class CCalcPeriodMonth : public CCalcPeriodPage {
 public:
  CCalcPeriodMonth();
  ~CCalcPeriodMonth() override;
};
