// CCommissionDlg: the commission forms (one per broker or fee schedule, up to 20 brackets of trade
// amounts with limits and the percentage for the named markets). The dialog edits a working copy of
// the current form, which reaches the engine only when the user agrees to save it; 終了 writes the
// whole commission master and ends with IDOK, Esc ends without the question and without writing.
#pragma once

#include <string>

#include "journal/engine/deal_records.h"
#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

class CComboBox;
class CListBox;

class CCommissionDlg : public CDialog {
 public:
  explicit CCommissionDlg(CWnd* parent = nullptr);

  // Copies the form of the slot into the working copy, fills the bracket list, makes row 0 current
  // and shows every value.
  void LoadForm(int index);
  // When the working copy changed: asks whether to save it over the form of the slot. The changed
  // flag is cleared either way.
  void AskSave(int index);
  // Sorts the brackets (empty rows last, by lower bound) and checks that they join; 1 when they
  // conflict (the conflicting row becomes current and the user is told).
  int ArrangeRows();

  const CommissionForm& WorkingCopy() const { return m_work; }
  int CurrentForm() const { return m_current; }
  int CurrentRow() const { return m_row; }
  bool ContentsChanged() const { return m_changed; }

 protected:
  BOOL OnInitDialog() override;
  // Enter: from the list to the lower bound, elsewhere to the next control; the dialog stays.
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy();
  void OnSelectForm();
  void OnEditName();
  void OnSelectRow();
  void OnDoubleClickRow();
  void OnInsertRow();
  void OnDeleteRow();
  void OnArrangeRows();
  void OnAddForm();
  void OnDeleteForm();
  void OnExit();
  DECLARE_MESSAGE_MAP()

 private:
  CComboBox& Names();
  CListBox& Rows();
  int ShowMessage(const std::string& text, UINT style);
  // The working copy's value behind an edit, nullptr for another control.
  double* FieldValue(int id);
  // Shows the working copy's value in the edit.
  void ShowField(int id);
  // Takes the edit's text as its value when it is a number within the field's range; a refused
  // text beeps and the value stays.
  void TakeField(int id);
  void ShowRow();
  void FillRows();
  void FillNames();
  // A typed name: another form's switches to it, a new one renames the current form.
  void TakeName();
  // Every control but 新規ﾌｫｰﾑの追加 and 終了, which stay usable without forms.
  void EnableFormControls(BOOL enable);
  void ClearFormControls();
  // The name for a new form from the form-name dialog; false when it was cancelled or refused.
  bool AskNewFormName(std::string& name);
  int FormIndexOfName(const char* name) const;

  CommissionForm m_work{};
  int m_current = 0;
  int m_row = 0;
  bool m_nameEdited = false;
  bool m_changed = false;
  // A form was saved, added, renamed or deleted: 終了 writes the master even when none is left.
  bool m_formsChanged = false;
  // Set once the dialog ends, so that the focus leaving its controls changes nothing more.
  bool m_ending = false;
  CFont m_font;
  BOOL m_imeOpen = FALSE;
};
