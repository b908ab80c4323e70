/*
 * Covers two small widgets: a colour swatch that paints its own face, and the open state of the
 * input method kept for each window. The swatch is judged by pixels read back from its window and
 * by the owner-draw requests its parent counts.
 */
#include <gtest/gtest.h>

#include "platform/afx/dc.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/wnd_class.h"
#include "widgets/color_box.h"
#include "widgets/ime_ctrl.h"

namespace {

// A top-level window that counts the owner-draw requests it gets.
class WidgetOwner : public CWnd {
 public:
  WidgetOwner() { CreateEx(0, kAfxWndClass, "owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0); }
  int drawItems = 0;

 protected:
  // Counts the request and still passes it on, so the default handling is unchanged.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DRAWITEM) ++drawItems;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

COLORREF PixelOf(CWnd& wnd, int x, int y) {
  CClientDC dc(&wnd);
  return dc.GetPixel(x, y);
}

TEST(ColorBoxTest, TheSwatchFillsItsFaceWithItsColourAndRepaintsItself) {
  WidgetOwner owner;
  CColorBox box;
  box.m_color = RGB(200, 30, 40);
  ASSERT_TRUE(box.Create("", BS_OWNERDRAW | WS_VISIBLE, RECT{10, 10, 50, 30}, &owner, 1201));
  box.PaintSwatch();
  EXPECT_EQ(PixelOf(box, 0, 0), RGB(200, 30, 40));
  // The box is 40 x 20 pixels, so this is its last pixel and the fill has to reach the far corner.
  EXPECT_EQ(PixelOf(box, 39, 19), RGB(200, 30, 40));

  // After a colour change a repaint shows the new colour without the owner's help.
  const int drawnByOwner = owner.drawItems;
  box.m_color = RGB(0, 128, 255);
  box.Invalidate();
  // Paints at once, so the pixel can be read without running the message loop.
  box.UpdateWindow();
  EXPECT_EQ(PixelOf(box, 20, 10), RGB(0, 128, 255));
  EXPECT_EQ(owner.drawItems, drawnByOwner);

  CColorBox unmade;
  unmade.PaintSwatch();  // no window: nothing to fill
}

TEST(ImeCtrlTest, TheOpenStateIsKeptPerWindowAndAbsentWithoutAWindow) {
  WidgetOwner first;
  WidgetOwner second;
  EXPECT_FALSE(CImeCtrl::GetOpenStatus(first.m_hWnd));
  EXPECT_TRUE(CImeCtrl::SetOpenStatus(first.m_hWnd, TRUE));
  EXPECT_TRUE(CImeCtrl::GetOpenStatus(first.m_hWnd));
  EXPECT_FALSE(CImeCtrl::GetOpenStatus(second.m_hWnd));
  // The result is the state after the call, so a successful switch-off returns FALSE, just as a
  // missing window does.
  EXPECT_FALSE(CImeCtrl::SetOpenStatus(first.m_hWnd, FALSE));
  EXPECT_FALSE(CImeCtrl::GetOpenStatus(first.m_hWnd));

  const HWND none = 0x7FFFFFF0u;
  EXPECT_FALSE(CImeCtrl::SetOpenStatus(none, TRUE));
  EXPECT_FALSE(CImeCtrl::GetOpenStatus(none));
  EXPECT_FALSE(CImeCtrl::SetOpenStatus(0, TRUE));
}

}  // namespace
