// The page "その他" (template 7650): the base colours, the reverse-watch curve and the volume
// distribution, trend lines and date labels with their font and swing threshold, the print mode
// (print sheet) or the automatic issue advance (screen sheet), and the real-time bar switch.
#pragma once

#include "chart/chart_col_page.h"

class CKChartColGround : public CKChartColPage {
 public:
  CKChartColGround();
  ~CKChartColGround() override;

  int m_nColorMode = 0;      // radio index: 0 カラー, 1 モノクロ
  int m_nAutoTimer = 5;      // seconds, 1..60: the timer list's index + 1
  int m_nUseRTDatFlg = 1;    // check box 0/1
  int m_nDateCalcu = 5;      // percent, 1..99
  LOGFONT m_dateFont{};
  int m_nTLineWidth = 2;     // 1..4: the width list's index + 1

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void ResetOwnMembers(const ChartSettingsRec& defaults) override;
  void ShowOwnMembers() override;

 private:
  // The font dialog on the date font; OK takes the choice.
  void ChooseDateFont();
};
