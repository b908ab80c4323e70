/*
 * Edits a list font and seven colours held in the page's own members. A click on a colour box is
 * turned into an index by its control id, and that index leads to the box whose colour the dialog
 * changes. The members are changed at once, without waiting for the sheet's OK.
 */
#include "journal/deal_env_font.h"

#include <cstdio>

#include "platform/afx/color_dialog.h"
#include "platform/afx/ddx.h"
#include "platform/afx/font_dialog.h"
#include "platform/win/messages.h"
#include "resources/journal_option_resources.h"

CDealEnvFont::CDealEnvFont() : CPropertyPage(IDD_DEAL_ENV_FONT) {}

CDealEnvFont::~CDealEnvFont() = default;

CColorBox* CDealEnvFont::Box(int index) {
  // The order must follow the control ids, because both the data exchange and the click handling
  // count from IDC_DEAL_STK_TXT.
  CColorBox* const boxes[] = {&m_stkTxtColor, &m_stkBakColor, &m_dcdTxtColor, &m_dcdBakColor,
                              &m_etcTxtColor, &m_etcBakColor, &m_lineColor};
  return index >= 0 && index < 7 ? boxes[index] : nullptr;
}

void CDealEnvFont::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  for (int i = 0; i < 7; ++i) DDX_Control(dx, IDC_DEAL_STK_TXT + i, *Box(i));
}

BOOL CDealEnvFont::OnInitDialog() {
  const BOOL result = CPropertyPage::OnInitDialog();
  ShowFont();
  return result;
}

void CDealEnvFont::ShowFont() {
  SetDlgItemText(IDC_DEAL_FONT_FACE, m_logFont.lfFaceName);
  char size[16];
  std::snprintf(size, sizeof size, "%dPt", m_fontPoint);
  SetDlgItemText(IDC_DEAL_FONT_SIZE, size);
}

void CDealEnvFont::ChooseFont() {
  CFontDialog dialog(&m_logFont, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, nullptr, this);
  if (dialog.DoModal() == IDOK) {
    dialog.GetCurrentFont(&m_logFont);
    // GetSize gives tenths of a point, so 90 becomes 9.
    m_fontPoint = dialog.GetSize() / 10;
  }
  ShowFont();
}

void CDealEnvFont::ChooseColor(CColorBox& box) {
  CColorDialog dialog(box.m_color);
  if (dialog.DoModal() != IDOK) return;
  box.m_color = dialog.GetColor();
  // Repaints at once, as changing the member alone doesn't alter what is on screen.
  box.PaintSwatch();
}

BOOL CDealEnvFont::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == IDC_DEAL_FONT_BUTTON) {
      ChooseFont();
      return TRUE;
    }
    // Ids outside the seven boxes, including lower ones that make the index negative, give nullptr
    // and fall through to the base class.
    if (CColorBox* box = Box(id - IDC_DEAL_STK_TXT)) {
      ChooseColor(*box);
      return TRUE;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}
