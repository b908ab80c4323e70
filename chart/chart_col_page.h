// What the three chart settings pages share: colour swatches and display check boxes bound to the
// fields of a ChartSettingsRec, the colour dialog behind every swatch, and the reset button that
// asks first and then puts the page's part of the defaults back.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "chart/engine/chart_settings.h"
#include "platform/afx/property_page.h"
#include "widgets/color_box.h"

// A swatch of a page and the colour of the record it shows.
struct ChartSwatchBinding {
  int control;
  int color;  // index into ChartSettingsRec::colors
};

// A check box of a page and the display bit it stands for. A box kept on reset is left as it is by
// the page's reset button.
struct ChartCheckBinding {
  int control;
  DWORD ChartSettingsRec::*word;
  DWORD bit;
  bool keptOnReset = false;
};

class CKChartColPage : public CPropertyPage {
 public:
  // Takes the record's colours and display bits of the page's controls into the members.
  void LoadSettings(const ChartSettingsRec& rec);
  // Writes the members' colours into rec and sets the bits of the checked boxes in its words
  // (which the caller has cleared); other fields stay.
  void StoreSettings(ChartSettingsRec* rec) const;

  // The swatch of that control, nullptr when the page has none.
  CColorBox* Swatch(int control);
  // The member of that check box (0/1), nullptr when the page has none.
  int* Check(int control);

  // Set before the sheet runs: the page edits the print settings.
  BOOL m_bPrintMode = FALSE;

 protected:
  CKChartColPage(UINT templateId, std::span<const ChartSwatchBinding> swatches,
                 std::span<const ChartCheckBinding> checks, int resetButton, const char* resetQuestion);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // A page's own members beyond its colours and check boxes: their part of the reset (from the
  // defaults of the sheet's kind) and showing them in controls that the data exchange leaves.
  virtual void ResetOwnMembers(const ChartSettingsRec& defaults) {}
  virtual void ShowOwnMembers() {}

 private:
  // The record's colours and bits into the members; a reset leaves the boxes kept on reset.
  void TakeMembers(const ChartSettingsRec& rec, bool reset);
  // The swatch's colour dialog; OK stores the choice and repaints the swatch.
  void ChooseSwatchColor(CColorBox& box);
  // After Yes to the question, the defaults in the members and the controls.
  void OnResetDefaults();

  std::span<const ChartSwatchBinding> swatchBindings_;
  std::span<const ChartCheckBinding> checkBindings_;
  std::unique_ptr<CColorBox[]> swatches_;
  std::unique_ptr<int[]> checks_;
  int resetButton_;
  const char* resetQuestion_;
};
