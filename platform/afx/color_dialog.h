// The colour dialog: ChooseColor over CHOOSECOLOR and the framework's CColorDialog. Colours are
// COLORREFs (0x00BBGGRR) in and out; the sixteen custom colours are kept for the program's run.
//
// Test script fields: COLOR_RED, COLOR_GREEN and COLOR_BLUE, each 0 to 255 (the others keep the
// initial colour's parts).
#pragma once

#include "platform/afx/common_dialog.h"

constexpr int COLOR_RED = 706;
constexpr int COLOR_GREEN = 707;
constexpr int COLOR_BLUE = 708;

constexpr DWORD CC_RGBINIT = 0x1;
constexpr DWORD CC_FULLOPEN = 0x2;
constexpr DWORD CC_PREVENTFULLOPEN = 0x4;
constexpr DWORD CC_SOLIDCOLOR = 0x80;
constexpr DWORD CC_ANYCOLOR = 0x100;

struct CHOOSECOLOR {
  HWND hwndOwner = 0;
  COLORREF rgbResult = 0;  // in with CC_RGBINIT (else black), out: the choice
  COLORREF* lpCustColors = nullptr;  // 16 colours, in and out
  DWORD Flags = 0;
};

// Runs the dialog; TRUE when the user chose (rgbResult holds the colour).
BOOL ChooseColor(CHOOSECOLOR* cc);
// For test callbacks: the request of a colour dialog shown as window, nullptr for any other.
const CHOOSECOLOR* AfxShownColorDialog(HWND window);

class CColorDialog : public CCommonDialog {
 public:
  // A non-black initial colour is shown first (CC_RGBINIT).
  explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

  INT_PTR DoModal() override;
  // The chosen colour (before DoModal: the initial one).
  COLORREF GetColor() const { return m_cc.rgbResult; }
  // The program's custom colours (16).
  static COLORREF* GetSavedCustomColors();

  CHOOSECOLOR m_cc;
};
