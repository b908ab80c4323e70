// The issue edit dialog "銘柄修正" (3650, "銘柄追加" when adding): code, market, name, reading,
// the two units and the home-page address of one maintenance record.
#pragma once

#include "platform/afx/dialog.h"

// Modes of the dialog.
constexpr BYTE BRAND_EDIT_CHANGE = 0;
constexpr BYTE BRAND_EDIT_COMPLETE = 1;  // completes a registration: code, name and market fixed
constexpr BYTE BRAND_EDIT_ADD = 2;

class CBrandEditDlg : public CDialog {
 public:
  // IDOK from DoModal when the record was changed.
  CBrandEditDlg(WORD recordIndex, BYTE mode, CWnd* parent);

  SHORT recordIndex;
  BYTE mode;

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  // Checks every field in turn; a refused one is told and keeps the dialog open.
  void OnOK() override;
  void OnCancel() override;
  // The input method opens in the name and reading edits and closes in the code and address.
  void OnNameFocus();
  void OnReadingFocus();
  void OnCodeFocus();
  void OnUrlFocus();

 private:
  // The first refusal's message box; false when a field was refused.
  bool CheckFields(int code, const char* name, const char* reading, BYTE market);
  void SetInputMethod(int editId, BOOL open);
  void CloseInputMethods();
};
