// CBDAOptionSheet: the analysis options ("分析ｵﾌﾟｼｮﾝ") on a copy of the whole option block, with
// the display page (colours, column widths, which panes show, the display font; template 2501)
// and the print page (the print font; template 2521). The caller fills m_options before DoModal
// and takes it after OK; Cancel leaves the caller's block as it was.
#pragma once

#include <cstdint>

#include "analysis/engine/bda_options.h"
#include "platform/afx/message_map.h"
#include "platform/afx/property_page.h"
#include "platform/afx/property_sheet.h"
#include "widgets/color_box.h"

// A page that shows a font's face name and size and changes it with the font dialog.
class CBDAOptionFontPge : public CPropertyPage {
 public:
  CBDAOptionFontPge(UINT templateId, LOGFONT* font, std::int32_t* size);

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;

 private:
  void OnChangeFont();
  void ShowFont();

  LOGFONT* font_;
  std::int32_t* size_;
};

class CBDAOptionDispPge : public CBDAOptionFontPge {
 public:
  explicit CBDAOptionDispPge(BDAOptions* options);

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnTextColor();
  void OnLineColor();
  void OnBackColor();
  void ChooseColor(CColorBox& box, COLORREF& field);
  // The widths and the pane switches go into the block when the page goes.
  void OnDestroy();

  BDAOptions* options_;
  CColorBox textBox_;
  CColorBox lineBox_;
  CColorBox backBox_;
};

class CBDAOptionPrntPge : public CBDAOptionFontPge {
 public:
  explicit CBDAOptionPrntPge(BDAOptions* options);
};

class CBDAOptionSheet : public CPropertySheet {
 public:
  CBDAOptionSheet(const char* caption, CWnd* parent = nullptr, UINT firstPage = 0);

  BDAOptions m_options{};

 private:
  CBDAOptionDispPge dispPage_;
  CBDAOptionPrntPge printPage_;
};
