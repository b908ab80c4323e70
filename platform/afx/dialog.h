// CDialog: a dialog window made from its template (dialog_template.h), modal (DoModal runs a nested
// loop until EndDialog) or modeless (Create). Its controls come from the template, by id.
//
// Enter presses the default button (DM_GETDEFID: the BS_DEFPUSHBUTTON one, else IDOK), Escape and
// the close box are IDCANCEL. IDOK calls OnOK, which exchanges the data (UpdateData) and ends the
// dialog only when that succeeded; IDCANCEL calls OnCancel. Either may be overridden to refuse.
//
// In test programs a modal dialog takes the test hooks' next answer: the fields (control id -> text;
// "1"/"0" checks a button) are entered, then its callback runs inside the loop, or its button is
// pressed. A dialog that is still open afterwards fails the test and ends with 0.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/afx/control_styles.h"
#include "platform/afx/dialog_template.h"
#include "platform/afx/gdi.h"
#include "platform/afx/modal_loop.h"
#include "platform/afx/wnd.h"
#include "platform/win/user.h"

class CDataExchange;

class CDialog : public CWnd {
 public:
  CDialog();
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  // Runs the dialog modally; returns what EndDialog was given, or -1 when the template is missing
  // or the window cannot be made.
  virtual INT_PTR DoModal();
  // Makes the dialog modeless (shown when the template has WS_VISIBLE); FALSE when the template is
  // missing or the window cannot be made.
  BOOL Create(UINT templateId, CWnd* parent = nullptr);

  // Ends a modal dialog with result (its loop returns it); a modeless one is hidden. May be called
  // from any handler, or from outside the dialog while it runs.
  void EndDialog(int result);
  // Exchanges the data with the controls: to the controls (FALSE) or from them with validation
  // (TRUE). FALSE when a check refused a value (the user was told, the control has the focus).
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  // The default push button's id, and choosing it.
  DWORD GetDefID() const;
  void SetDefID(UINT id);
  // Gives a control the focus (an edit has its text selected).
  void GotoDlgCtrl(CWnd* control);
  // Gives the focus to the tab stop after the control that has it, as Tab does.
  void NextDlgCtrl();

  // Control access by id.
  void SetDlgItemText(int id, const char* text);
  int GetDlgItemText(int id, CString& text) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  // The control's text as an integer; *translated is FALSE when it is not one.
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  // Checks last - first + 1 radio buttons so that only checkId is checked.
  void CheckRadioButton(int firstId, int lastId, int checkId);
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Makes control (a member of the control's class, without a window) the template's control of
  // that id: the template's window is made again in it, in the same place of the tab order, with
  // the text, state and style the old one had. TRUE also when control already is it; FALSE when
  // the template has no such control or control is of another kind.
  BOOL AttachDlgItem(int id, CWnd& control);

  // The template's base units (dialog_units.h), for placing things in dialog units.
  SIZE BaseUnits() const { return baseUnits_; }
  UINT TemplateId() const { return templateId_; }
  // True while DoModal's loop runs.
  bool IsModalRunning() const { return modal_; }

 protected:
  DECLARE_MESSAGE_MAP()

  // After the controls are made; the base exchanges data to the controls. TRUE gives the focus to
  // the first tab stop.
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange* dx);

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Makes the dialog a child window of parent at the top left of its client area, whatever the
  // template's style says (property pages); FALSE as Create.
  BOOL CreateChild(UINT templateId, CWnd* parent);

  // Enters a test script's fields (control id -> text); a missing control fails the test.
  void FillFields(const std::map<int, std::string>& fields);

  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;

 private:
  BOOL CreateFromTemplate(UINT templateId, CWnd* parent, bool modal, bool child = false);
  bool CreateControls(const DialogResource& resource);
  void PressButton(int id);

  UINT templateId_ = 0;
  SIZE baseUnits_{};
  CFont font_;
  std::vector<std::unique_ptr<CWnd>> controls_;
  bool modal_ = false;
  ModalLoop modalLoop_;
};
