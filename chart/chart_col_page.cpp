/*
 * Moves colours and display bits between a settings record, the page's members and its controls,
 * driven by the two binding tables of the derived page. Entry i of a table belongs to element i of
 * the matching member array, and every loop and lookup relies on that. LoadSettings fills the
 * members before the page is shown, the data exchange carries them to and from the controls, and
 * StoreSettings writes them back to a record. A reset takes the load path with a default record.
 */
#include "chart/chart_col_page.h"

#include "platform/afx/color_dialog.h"
#include "platform/afx/control_styles.h"
#include "platform/afx/ddx.h"
#include "platform/win/user.h"

namespace {

// Every page's reset asks under the screen sheet's title, also on the print sheet.
constexpr char kResetCaption[] = "株価チャート表示設定";

}  // namespace

// The spans and the question pointer are stored without copying, so the caller's tables and text
// must outlive the page. The check array starts as zeros.
CKChartColPage::CKChartColPage(UINT templateId, std::span<const ChartSwatchBinding> swatches,
                               std::span<const ChartCheckBinding> checks, int resetButton, const char* resetQuestion)
    : CPropertyPage(templateId),
      swatchBindings_(swatches),
      checkBindings_(checks),
      swatches_(std::make_unique<CColorBox[]>(swatches.size())),
      checks_(std::make_unique<int[]>(checks.size())),
      resetButton_(resetButton),
      resetQuestion_(resetQuestion) {}

void CKChartColPage::LoadSettings(const ChartSettingsRec& rec) { TakeMembers(rec, false); }

void CKChartColPage::TakeMembers(const ChartSettingsRec& rec, bool reset) {
  for (std::size_t i = 0; i < swatchBindings_.size(); ++i) swatches_[i].m_color = rec.colors[swatchBindings_[i].color];
  for (std::size_t i = 0; i < checkBindings_.size(); ++i) {
    const ChartCheckBinding& b = checkBindings_[i];
    // Skipping the row leaves the member as the preceding data exchange read it from the box.
    if (reset && b.keptOnReset) continue;
    // The masked bit is reduced to 0 or 1 for the check box: 0x400000 becomes 1.
    checks_[i] = (rec.*b.word & b.bit) != 0 ? 1 : 0;
  }
}

void CKChartColPage::StoreSettings(ChartSettingsRec* rec) const {
  for (std::size_t i = 0; i < swatchBindings_.size(); ++i) rec->colors[swatchBindings_[i].color] = swatches_[i].m_color;
  for (std::size_t i = 0; i < checkBindings_.size(); ++i) {
    const ChartCheckBinding& b = checkBindings_[i];
    // An unchecked box clears nothing, so a bit already set in the word would survive. In return,
    // several pages can add their bits to the same word one after another.
    if (checks_[i] != 0) rec->*b.word |= b.bit;
  }
}

CColorBox* CKChartColPage::Swatch(int control) {
  for (std::size_t i = 0; i < swatchBindings_.size(); ++i) {
    if (swatchBindings_[i].control == control) return &swatches_[i];
  }
  return nullptr;
}

int* CKChartColPage::Check(int control) {
  for (std::size_t i = 0; i < checkBindings_.size(); ++i) {
    if (checkBindings_[i].control == control) return &checks_[i];
  }
  return nullptr;
}

void CKChartColPage::DoDataExchange(CDataExchange* dx) {
  for (std::size_t i = 0; i < swatchBindings_.size(); ++i) DDX_Control(dx, swatchBindings_[i].control, swatches_[i]);
  for (std::size_t i = 0; i < checkBindings_.size(); ++i) DDX_Check(dx, checkBindings_[i].control, checks_[i]);
}

// The reset button and the swatches are taken here, and other commands go to the base class. A
// derived page that overrides this must call it for what it does not handle.
BOOL CKChartColPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    const int id = LOWORD(wParam);
    if (id == resetButton_) {
      OnResetDefaults();
      return TRUE;
    }
    if (CColorBox* box = Swatch(id)) {
      ChooseSwatchColor(*box);
      return TRUE;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CKChartColPage::ChooseSwatchColor(CColorBox& box) {
  CColorDialog dialog(box.m_color, CC_RGBINIT, this);
  if (dialog.DoModal() != IDOK) return;
  // The colour lives in the swatch object itself, so StoreSettings picks it up without a further
  // step.
  box.m_color = dialog.GetColor();
  box.PaintSwatch();
}

void CKChartColPage::OnResetDefaults() {
  if (MessageBox(resetQuestion_, kResetCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The boxes that the reset keeps keep what the user has clicked so far.
  UpdateData(TRUE);
  // The print sheet and the screen sheet have separate defaults, so the print flag must be set
  // before a reset can run.
  const ChartSettingsRec defaults = DefaultChartSettings(m_bPrintMode != FALSE);
  TakeMembers(defaults, true);
  ResetOwnMembers(defaults);
  // The members now hold the defaults and are pushed to the controls. The swatches are then
  // repainted explicitly, and the derived page shows what the exchange does not cover.
  UpdateData(FALSE);
  for (std::size_t i = 0; i < swatchBindings_.size(); ++i) swatches_[i].PaintSwatch();
  ShowOwnMembers();
}
