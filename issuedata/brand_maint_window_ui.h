// The screen side of a maintenance run: the wait cursor, the loading progress (dialog 3710) and
// the modal maintenance dialog over the main frame.
#pragma once

#include "issuedata/engine/brand_maint.h"
#include "platform/afx/wnd.h"

class CProgressDlg;

class CBrandMaintWindowUi : public BrandMaintUi {
 public:
  explicit CBrandMaintWindowUi(CWnd* frame) : frame_(frame) {}
  ~CBrandMaintWindowUi() override;

  void BeginWait() override;
  void EndWait() override;
  void BeginProgress(int steps) override;
  void StepProgress() override;
  void EndProgress() override;
  void RunMaintDialog() override;

 private:
  CWnd* frame_;
  CProgressDlg* progress_ = nullptr;
  HCURSOR savedCursor_ = nullptr;
  int waits_ = 0;
};
