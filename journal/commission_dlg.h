// CCommissionDlg: the commission forms (one per broker or fee schedule, up to 20 brackets of trade
// amounts with limits and the percentage for the named markets). The dialog edits a working copy of
// the current form, which reaches the engine only when the user agrees to save it; 終了 writes the
// whole commission master and ends with IDOK, Esc ends without the question and without writing.
#pragma once

#include "journal/engine/deal_records.h"
#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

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
  void OnOK() override;
  void OnCancel() override;
  DECLARE_MESSAGE_MAP()

 private:
  CommissionForm m_work{};
  int m_current = 0;
  int m_row = 0;
  bool m_nameEdited = false;
  bool m_changed = false;
  CFont m_font;
  BOOL m_imeOpen = FALSE;
};
