/*
 * Keeps at most one progress dialog: Begin ends an earlier one first, and Step and End do nothing
 * when none is open.
 */
#include "realtime/real_build_dialog.h"

#include "resources/widget_resources.h"
#include "widgets/progress_dlg.h"

void RealBuildDialog::Begin(const char* text, int steps) {
  End();
  progress_ = new CProgressDlg(static_cast<WORD>(steps), text, parent_);
  progress_->Create(IDD_PROGRESS, parent_);
}

void RealBuildDialog::Step() {
  if (progress_ != nullptr) progress_->StepIt();
}

void RealBuildDialog::End() {
  if (progress_ == nullptr) return;
  progress_->DestroyWindow();
  delete progress_;
  progress_ = nullptr;
}
