// CToolBar: a row of picture buttons along the top of a frame, the pictures cut from one bitmap
// strip, with tool tips from the string table. A click on a button sends its command to the
// parent as WM_COMMAND, as a menu item would.
#pragma once

#include <span>
#include <vector>

#include "platform/afx/gdi.h"
#include "platform/afx/tooltip.h"
#include "platform/afx/wnd.h"

// The colour of the strip's pixels that let the button face show through.
constexpr COLORREF kToolBarSeeThrough = 0xFF00FF;

class CToolBar : public CWnd {
 public:
  // A visible child of parent as wide as its client area and `height` high, with a line along its
  // bottom edge; one button of buttonSize per id, in a row from the left, showing picture i of
  // the strip (imageSize each) centred. The tool tip of a button is its id's string, the part
  // after '\n' when there is one. FALSE when the window or the strip cannot be made.
  BOOL Create(CWnd* parent, UINT bitmapId, std::span<const UINT> ids, SIZE buttonSize, SIZE imageSize, int height);
  int GetButtonCount() const { return static_cast<int>(ids_.size()); }
  // The button's rectangle in the bar's client area.
  CRect GetItemRect(int index) const;
  UINT GetItemID(int index) const { return ids_[index]; }
  // The tip that the button shows.
  CString GetTipText(int index) const;

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  DECLARE_MESSAGE_MAP()
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);

 private:
  int ButtonAt(CPoint point) const;
  void RepaintButton(int index);

  std::vector<UINT> ids_;
  CBitmap strip_;
  SIZE button_{};
  SIZE image_{};
  int height_ = 0;
  int pressed_ = -1;
  int hot_ = -1;
  CToolTipCtrl tips_;
};
