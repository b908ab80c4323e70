/*
 * Edits the analysis options on one block, m_options, that the sheet owns and both pages reach
 * through pointers. Font and colour choices go into the block as soon as their dialog is accepted,
 * while the widths and pane switches are read from the controls when the display page is
 * destroyed. Both pages share the font handling of their base class, each with its own font and
 * size fields. The caller must fill the block before DoModal and copy it out after OK.
 */
#include "analysis/bda_option_sheet.h"

#include <cstdio>

#include "platform/afx/color_dialog.h"
#include "platform/afx/ddx.h"
#include "platform/afx/font_dialog.h"
#include "resources/analysis_list_resources.h"

BEGIN_MESSAGE_MAP(CBDAOptionFontPge, CPropertyPage)
ON_BN_CLICKED(IDC_BDA_OPT_FONT, OnChangeFont)
END_MESSAGE_MAP()

CBDAOptionFontPge::CBDAOptionFontPge(UINT templateId, LOGFONT* font, std::int32_t* size)
    : CPropertyPage(templateId), font_(font), size_(size) {}

BOOL CBDAOptionFontPge::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  ShowFont();
  return TRUE;
}

void CBDAOptionFontPge::ShowFont() {
  char size[16];
  std::snprintf(size, sizeof size, "%dPt", static_cast<int>(*size_));
  SetDlgItemText(IDC_BDA_OPT_FONT_SIZE, size);
  SetDlgItemText(IDC_BDA_OPT_FONT_FACE, font_->lfFaceName);
}

void CBDAOptionFontPge::OnChangeFont() {
  // CF_INITTOLOGFONTSTRUCT makes the dialog open on the font now held in the block.
  CFontDialog dialog(font_, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, nullptr, this);
  if (dialog.DoModal() != IDOK) return;
  // Writes the choice straight into the option block. GetSize counts tenths of a point, so 120 is
  // stored as 12, and 105 as 10 because the division drops the rest.
  dialog.GetCurrentFont(font_);
  *size_ = static_cast<std::int16_t>(dialog.GetSize() / 10);
  ShowFont();
}

BEGIN_MESSAGE_MAP(CBDAOptionDispPge, CBDAOptionFontPge)
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_BDA_OPT_TEXT_COLOR, OnTextColor)
ON_BN_CLICKED(IDC_BDA_OPT_LINE_COLOR, OnLineColor)
ON_BN_CLICKED(IDC_BDA_OPT_BACK_COLOR, OnBackColor)
END_MESSAGE_MAP()

CBDAOptionDispPge::CBDAOptionDispPge(BDAOptions* options)
    : CBDAOptionFontPge(IDD_BDA_OPT_DISP, &options->dispFont, &options->dispFontSize), options_(options) {}

void CBDAOptionDispPge::DoDataExchange(CDataExchange* dx) {
  CBDAOptionFontPge::DoDataExchange(dx);
  DDX_Control(dx, IDC_BDA_OPT_TEXT_COLOR, textBox_);
  DDX_Control(dx, IDC_BDA_OPT_LINE_COLOR, lineBox_);
  DDX_Control(dx, IDC_BDA_OPT_BACK_COLOR, backBox_);
}

BOOL CBDAOptionDispPge::OnInitDialog() {
  // The base call comes first because its data exchange attaches the colour boxes that are painted
  // and filled below.
  CBDAOptionFontPge::OnInitDialog();
  textBox_.m_color = options_->textColor;
  lineBox_.m_color = options_->lineColor;
  backBox_.m_color = options_->backColor;
  char width[16];
  std::snprintf(width, sizeof width, "%d", static_cast<int>(options_->cellWidthNormal));
  SetDlgItemText(IDC_BDA_OPT_WIDTH_NORMAL, width);
  std::snprintf(width, sizeof width, "%d", static_cast<int>(options_->cellWidthPaint));
  SetDlgItemText(IDC_BDA_OPT_WIDTH_PAINT, width);
  CheckDlgButton(IDC_BDA_OPT_SHOW_INFO, options_->showInfo != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_BDA_OPT_SHOW_COND, options_->showCond != 0 ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// Takes the box and its option field together, so that the swatch and the block cannot drift
// apart. Cancel changes neither.
void CBDAOptionDispPge::ChooseColor(CColorBox& box, COLORREF& field) {
  CColorDialog dialog(box.m_color, CC_RGBINIT, this);
  if (dialog.DoModal() != IDOK) return;
  box.m_color = field = dialog.GetColor();
  box.PaintSwatch();
  Invalidate();
}

void CBDAOptionDispPge::OnTextColor() { ChooseColor(textBox_, options_->textColor); }
void CBDAOptionDispPge::OnLineColor() { ChooseColor(lineBox_, options_->lineColor); }
void CBDAOptionDispPge::OnBackColor() { ChooseColor(backBox_, options_->backColor); }

// Runs however the sheet closes, so after Cancel too the values land in the sheet's block; the
// caller's check for IDOK is what drops them. A page whose window was not created gets no call,
// and its fields keep the values the caller gave.
void CBDAOptionDispPge::OnDestroy() {
  // The edits take digits only; an empty one stores 0.
  options_->cellWidthNormal = GetDlgItemInt(IDC_BDA_OPT_WIDTH_NORMAL, nullptr, FALSE);
  options_->cellWidthPaint = GetDlgItemInt(IDC_BDA_OPT_WIDTH_PAINT, nullptr, FALSE);
  // The controls can still be read here, since a window receives WM_DESTROY before its children
  // are destroyed.
  options_->showInfo = IsDlgButtonChecked(IDC_BDA_OPT_SHOW_INFO) == BST_CHECKED ? 1 : 0;
  options_->showCond = IsDlgButtonChecked(IDC_BDA_OPT_SHOW_COND) == BST_CHECKED ? 1 : 0;
  CBDAOptionFontPge::OnDestroy();
}

CBDAOptionPrntPge::CBDAOptionPrntPge(BDAOptions* options)
    : CBDAOptionFontPge(IDD_BDA_OPT_PRINT, &options->printFont, &options->printFontSize) {}

// The pages keep the address of m_options, so it must live as long as they do. It is declared
// before them and is therefore initialised first and destroyed last.
CBDAOptionSheet::CBDAOptionSheet(const char* caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage), dispPage_(&m_options), printPage_(&m_options) {
  AddPage(&dispPage_);
  AddPage(&printPage_);
}
