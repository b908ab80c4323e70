// CDealEnvFont: the options page "表示" with the journal's list font and its seven colours (open,
// settled and other rows, text and background, and the grid lines). The sheet's caller fills the
// members before DoModal and reads them after OK.
#pragma once

#include "platform/afx/property_page.h"
#include "platform/win/logfont.h"
#include "widgets/color_box.h"

class CDealEnvFont : public CPropertyPage {
 public:
  CDealEnvFont();
  ~CDealEnvFont() override;

  LOGFONT m_logFont{};
  int m_fontPoint = 9;
  CColorBox m_stkTxtColor;  // 5651 "保有"
  CColorBox m_stkBakColor;  // 5652
  CColorBox m_dcdTxtColor;  // 5653 "決済"
  CColorBox m_dcdBakColor;  // 5654
  CColorBox m_etcTxtColor;  // 5655 "その他"
  CColorBox m_etcBakColor;  // 5656
  CColorBox m_lineColor;    // 5657 "罫線"

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The boxes in the order of their ids.
  CColorBox* Box(int index);
  void ShowFont();
  void ChooseFont();
  void ChooseColor(CColorBox& box);
};
