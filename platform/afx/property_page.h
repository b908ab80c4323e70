// CPropertyPage: one page of a property sheet, a child dialog made from its template when the
// sheet first shows it. Its tab shows the template's caption (or the string captionId).
//
// Activation: OnSetActive when the page is shown (FALSE keeps the sheet where it was), OnKillActive
// when it is left or the sheet's OK or Apply is pressed; the base exchanges the data from the
// controls there and refuses to leave the page when a check refused a value. OK and Apply then call
// OnApply on every page that was shown (the base calls OnOK and accepts); Cancel asks the shown
// page's OnQueryCancel, then calls OnReset (the base calls OnCancel) on every page that was shown.
// A page never shown exchanges no data: its members stay as the caller set them.
#pragma once

#include "platform/afx/dialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
 public:
  explicit CPropertyPage(UINT templateId, UINT captionId = 0);
  ~CPropertyPage() override;

  // Marks the page changed (the sheet's Apply button is enabled while any page is) or unchanged.
  void SetModified(BOOL changed = TRUE);
  bool IsModified() const { return modified_; }
  // The tab's text: the string captionId, else the template's caption (empty without a template).
  CString GetCaption() const;

  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnQueryCancel();

 protected:
  // A page has no OK or Cancel button of its own: the sheet's buttons come to OnApply and OnReset.
  void OnOK() override;
  void OnCancel() override;
  // Enter and Escape belong to the sheet.
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  friend class CPropertySheet;
  // The sheet that holds the page while it is made, nullptr otherwise.
  CPropertySheet* Sheet() const;

  UINT pageTemplateId_;
  UINT captionId_;
  bool modified_ = false;
  bool firstActivation_ = true;
};
