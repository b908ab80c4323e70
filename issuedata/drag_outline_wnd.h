// The outline of dragged rows: a child window laid over the dialog's controls that shows a frame
// per row (in the grey-text colour) and, for one row, its text. It takes no input; the dialog that
// drags keeps the mouse.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/gdi.h"
#include "platform/afx/geometry.h"
#include "platform/afx/wnd.h"

class CDragOutlineWnd : public CWnd {
 public:
  // Makes the (hidden) window over parent; rows are in parent's client coordinates relative to
  // the grab point, text is shown when there is one row.
  BOOL Start(CWnd* parent, const std::vector<CRect>& rows, const std::string& text, CFont* font);
  // Shows the outline with the grab point at point (parent's client coordinates).
  void MoveTo(CPoint point);
  void Hide();
  void Stop();

 protected:
  DECLARE_MESSAGE_MAP()
  void OnPaint();

 private:
  std::vector<CRect> rows_;  // relative to the window's top left corner
  CPoint grabOffset_;        // the grab point relative to the window's top left corner
  CSize size_;
  std::string text_;
  CFont* font_ = nullptr;
};
