/*
 * Draws a row of picture buttons from one bitmap strip and reports a click to the parent as a
 * command. The mouse handlers keep the pressed and hot button indexes, with -1 for none, and
 * repaint the buttons whose state changes; OnPaint draws from those two. Painting, hit testing and
 * tips share GetItemRect, so they agree on where a button lies.
 */
#include "platform/afx/tool_bar.h"

#include "platform/afx/dc.h"
#include "platform/afx/sys_colors.h"

namespace {

constexpr int kFirstButtonX = 2;

}  // namespace

BEGIN_MESSAGE_MAP(CToolBar, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

BOOL CToolBar::Create(CWnd* parent, UINT bitmapId, std::span<const UINT> ids, SIZE buttonSize, SIZE imageSize,
                      int height) {
  // The sizes and ids are stored before the window is made, because painting and the tips below
  // compute from them. Without tips the bar still works, so their failure isn't reported.
  if (parent == nullptr || !strip_.LoadBitmap(bitmapId)) return FALSE;
  ids_.assign(ids.begin(), ids.end());
  button_ = buttonSize;
  image_ = imageSize;
  height_ = height;
  CRect client;
  parent->GetClientRect(&client);
  if (!CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, client.Width(), height), parent, 0)) return FALSE;
  if (tips_.Create(this)) {
    for (int i = 0; i < GetButtonCount(); ++i) {
      const CRect r = GetItemRect(i);
      tips_.AddTool(this, GetTipText(i), &r, ids_[i]);
    }
    tips_.Activate(TRUE);
  }
  return TRUE;
}

CRect CToolBar::GetItemRect(int index) const {
  // With buttons of 24 by 22 on a bar 28 high, button 2 spans 50 to 74 across and 3 to 25 down.
  const int x = kFirstButtonX + index * button_.cx;
  const int y = (height_ - button_.cy) / 2;
  return CRect(x, y, x + button_.cx, y + button_.cy);
}

CString CToolBar::GetTipText(int index) const {
  CString text;
  text.LoadString(ids_[index]);
  // The tip is what follows the newline: "Open a file\nOpen" gives "Open". A string without one is
  // used whole.
  const int newline = text.Find('\n');
  return newline >= 0 ? text.Mid(newline + 1) : text;
}

BOOL CToolBar::PreTranslateMessage(MSG* msg) {
  tips_.RelayEvent(msg);
  return CWnd::PreTranslateMessage(msg);
}

int CToolBar::ButtonAt(CPoint point) const {
  for (int i = 0; i < GetButtonCount(); ++i) {
    if (GetItemRect(i).PtInRect(point)) return i;
  }
  return -1;
}

void CToolBar::RepaintButton(int index) {
  if (index < 0) return;
  const CRect r = GetItemRect(index);
  InvalidateRect(&r, FALSE);
  // Paints at once instead of waiting for the queue, so that a quick press still shows.
  UpdateWindow();
}

void CToolBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  dc.FillSolidRect(0, client.bottom - 1, client.Width(), 1, GetSysColor(COLOR_BTNSHADOW));
  CDC images;
  images.CreateCompatibleDC(&dc);
  CBitmap* old = images.SelectObject(&strip_);
  for (int i = 0; i < GetButtonCount(); ++i) {
    CRect r = GetItemRect(i);
    if (i == pressed_) {
      // Shadow at the top left and highlight at the bottom right look sunken; the hot button swaps
      // them and looks raised. The pressed picture also moves by one pixel.
      dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    } else if (i == hot_) {
      dc.Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    }
    const int shift = i == pressed_ ? 1 : 0;
    // Picture i starts at i times the picture width in the strip, so the strip must follow the
    // order of the ids.
    dc.TransparentBlt(r.left + (button_.cx - image_.cx) / 2 + shift, r.top + (button_.cy - image_.cy) / 2 + shift,
                      image_.cx, image_.cy, &images, i * image_.cx, 0, image_.cx, image_.cy, kToolBarSeeThrough);
  }
  images.SelectObject(old);
}

void CToolBar::OnLButtonDown(UINT, CPoint point) {
  pressed_ = ButtonAt(point);
  if (pressed_ < 0) return;
  // With the mouse captured, the release arrives here even when it happens outside the bar.
  SetCapture();
  RepaintButton(pressed_);
}

void CToolBar::OnMouseMove(UINT, CPoint point) {
  const int hot = ButtonAt(point);
  if (hot == hot_) return;
  const int old = hot_;
  hot_ = hot;
  RepaintButton(old);
  RepaintButton(hot_);
}

void CToolBar::OnLButtonUp(UINT, CPoint point) {
  const int index = pressed_;
  if (index < 0) return;
  // Cleared before the repaint so the button is drawn up again, and before the parent's command
  // handler runs.
  pressed_ = -1;
  ReleaseCapture();
  RepaintButton(index);
  // A release away from the pressed button cancels the click.
  if (ButtonAt(point) == index && GetParent() != nullptr) GetParent()->SendMessage(WM_COMMAND, ids_[index], 0);
}
