/*
 * Gives a maintenance run its wait cursor, progress window and modal dialog. Waits may nest: the
 * outermost BeginWait saves the cursor and the matching EndWait restores it.
 */
#include "issuedata/brand_maint_window_ui.h"

#include "issuedata/brand_maint_dlg.h"
#include "platform/afx/cursor.h"
#include "resources/widget_resources.h"
#include "widgets/progress_dlg.h"

CBrandMaintWindowUi::~CBrandMaintWindowUi() { EndProgress(); }

void CBrandMaintWindowUi::BeginWait() {
  if (waits_++ == 0) savedCursor_ = SetCursor(LoadStandardCursor(IDC_WAIT));
}

void CBrandMaintWindowUi::EndWait() {
  // A surplus EndWait is ignored, so the count cannot fall below zero.
  if (waits_ > 0 && --waits_ == 0) SetCursor(savedCursor_);
}

// Ends an earlier progress first, so at most one window exists.
void CBrandMaintWindowUi::BeginProgress(int steps) {
  EndProgress();
  progress_ = new CProgressDlg(static_cast<WORD>(steps), nullptr, frame_);
  progress_->Create(IDD_PROGRESS, frame_);
}

void CBrandMaintWindowUi::StepProgress() {
  if (progress_ != nullptr) progress_->StepIt();
}

void CBrandMaintWindowUi::EndProgress() {
  if (progress_ == nullptr) return;
  progress_->DestroyWindow();
  delete progress_;
  progress_ = nullptr;
}

void CBrandMaintWindowUi::RunMaintDialog() {
  CBrandMaintDlg dialog(frame_);
  dialog.DoModal();
}
