// CBDAFrameWnd: the analysis view's pane (the main frame's view F3), driven by the controller.
// Until the analysis list, the information pane and the condition rows are built it is a plain
// child window of the frame.
#pragma once

#include "analysis/engine/bda_mgr.h"
#include "platform/afx/wnd.h"

class CBDAFrameWnd : public CWnd, public BDAPane {
 public:
  // Creates the pane as a visible child of the frame.
  explicit CBDAFrameWnd(CWnd* frame);

  void Move(const RECT& rect, BOOL repaint) override;
  CWnd* ListWindow() override { return this; }
};
