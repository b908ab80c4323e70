// Data exchange between a dialog's members and its controls by id, with the framework's checks.
//
//   void CMyDlg::DoDataExchange(CDataExchange* dx) {
//     DDX_Text(dx, 1001, m_period);
//     DDV_MinMaxInt(dx, m_period, 1, 180);
//     DDX_Check(dx, 1002, m_useVolume);
//   }
//
// When a value is refused the user is told with the framework's message, the control gets the
// focus, and every later exchange of that pass does nothing; UpdateData then returns FALSE.
#pragma once

#include "platform/afx/cstring.h"
#include "platform/win/types.h"

class CDialog;
class CWnd;

class CDataExchange {
 public:
  CDataExchange(CDialog* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

  CDialog* m_pDlgWnd;
  BOOL m_bSaveAndValidate;

  // The control of that id, remembered as the one a following check refers to; nullptr when the
  // dialog has none.
  CWnd* PrepareCtrl(int id);
  // Refuses the pass: the remembered control gets the focus (an edit with its text selected).
  void Fail();
  bool Failed() const { return failed_; }
  // The control PrepareCtrl remembered last, nullptr before any.
  CWnd* LastControl() const;
  // True when the exchange should go on: no refusal yet.
  bool Active() const { return !failed_; }

 private:
  int lastControl_ = 0;
  bool failed_ = false;
};

// Text of any control with a CString.
void DDX_Text(CDataExchange* dx, int id, CString& value);
// Text of an edit as an integer; a text that is not one is refused with the framework's message.
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
// Text of an edit as a decimal number ("%.15g" to the control); a text that is not one is refused
// with the framework's message.
void DDX_Text(CDataExchange* dx, int id, double& value);
// State of a check box: 0, 1 or 2.
void DDX_Check(CDataExchange* dx, int id, int& value);
// The checked radio button of the group that starts at id: its index in the group, -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
// Range checks after an exchange from the controls; outside [min, max] the framework's message
// names the range and the pass is refused.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue);
void DDV_MinMaxDouble(CDataExchange* dx, double value, double minValue, double maxValue);
// A text longer than maxBytes CP932 bytes is refused; to the controls it limits the edit.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxBytes);

// Parses a decimal integer as the exchange does (blanks around it allowed, a sign when isSigned);
// false for anything else or a value outside 32 bits.
bool AfxParseInteger(const char* text, bool isSigned, long long* value);

// The selected item of a combo box or list box by index (-1 for none); to the controls a value
// with no item clears the selection.
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// A combo box's text (a drop-down's edit, a drop-down list's selected item) and a list box's
// selected item's text; to the controls the first item beginning with value is selected, and a
// drop-down takes value into its edit when none does.
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_LBString(CDataExchange* dx, int id, CString& value);
// Makes control the dialog's control of that id (CDialog::AttachDlgItem), once.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
