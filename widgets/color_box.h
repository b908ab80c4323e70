// A colour swatch: an owner-drawn push button that shows m_color over its whole face. The owner
// sets m_color and calls PaintSwatch (for example after a colour dialog).
#pragma once

#include "platform/afx/controls.h"
#include "platform/afx/message_map.h"

class CColorBox : public CButton {
 public:
  CColorBox();
  ~CColorBox() override;

  // Fills the client area with m_color through the button's own DC, at once.
  void PaintSwatch();
  // The framework's owner-draw call: the same fill; the draw-item data is not used.
  virtual void DrawItem(DRAWITEMSTRUCT* drawItem);

  COLORREF m_color = 0;

 protected:
  DECLARE_MESSAGE_MAP()
  // The swatch draws itself: its paint is DrawItem, not the parent's WM_DRAWITEM.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
