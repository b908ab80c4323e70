/*
 * Draws with the paint helpers into a small bitmap in memory and reads single pixels back. The
 * window layer is initialised once for the suite, and each test gets a fresh white canvas, so a
 * pixel that is still white was not painted. System colours are looked up at run time and not
 * written as numbers, since they depend on the desktop's settings.
 */
#include "libs/paintkit/paintkit.h"

#include <gtest/gtest.h>

#include "platform/afx/app_init.h"
#include "platform/afx/sys_colors.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// A COLORREF has blue in its high byte, so this is green and blue at 0x80 without red.
constexpr COLORREF kKey = 0x808000;

class PaintkitTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The arguments are static so that they stay valid after this function returns, in case the
    // layer keeps them.
    static int argc = 1;
    static char name[] = "test_paintkit";
    static char* argv[] = {name, nullptr};
    AfxInitLayer(argc, argv);
  }
  void SetUp() override {
    bitmap_.CreateBitmap(40, 30, 1, 32, nullptr);
    dc_.CreateCompatibleDC(nullptr);
    // A new memory context has only a one-pixel bitmap, so ours must be selected before anything
    // is drawn.
    dc_.SelectObject(&bitmap_);
    GD_DrawRect(&dc_, RECT{0, 0, 40, 30}, kWhite);
  }
  COLORREF At(int x, int y) { return dc_.GetPixel(x, y); }
  // The bitmap is declared before the context, so the context is destroyed first and the bitmap is
  // not deleted while selected.
  CBitmap bitmap_;
  CDC dc_;
};

TEST_F(PaintkitTest, BoxStylesLightAndShadeTheirEdges) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // A colour of -1 stands for the default system colour. The boxes are placed side by side, 10
  // pixels apart, so they do not paint over each other.
  GD_Draw3DBox(&dc_, RECT{0, 0, 10, 10}, 6, -1, -1, -1, -1);
  EXPECT_EQ(At(5, 5), face);
  EXPECT_EQ(At(1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  // The right and bottom of the rectangle are exclusive, so 9 is the last pixel of a box that ends
  // at 10.
  EXPECT_EQ(At(9, 9), GetSysColor(COLOR_3DDKSHADOW));
  GD_Draw3DBox(&dc_, RECT{10, 0, 20, 10}, 2, -1, -1, -1, -1);
  EXPECT_EQ(At(10, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(At(19, 9), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(At(15, 5), face);
  // The lamps: the fill and the two edges the caller gives, lit and dark.
  struct Lamp {
    COLORREF fill, light, dark;
  } lamps[] = {{0x0000FF, 0xFFFFFF, 0x000080}, {0x000040, 0x808080, 0x000000}};
  for (const Lamp& lamp : lamps) {
    GD_Draw3DBox(&dc_, RECT{20, 0, 30, 10}, 6, lamp.fill, lamp.light, lamp.dark, -1);
    EXPECT_EQ(At(25, 5), lamp.fill);
    EXPECT_EQ(At(20, 0), lamp.light);
    // The light edge runs down the left side to the row above the bottom corner, and the dark edge
    // runs up the right side to the row below the top corner.
    EXPECT_EQ(At(20, 8), lamp.light);
    EXPECT_EQ(At(29, 9), lamp.dark);
    EXPECT_EQ(At(29, 1), lamp.dark);
  }
  // The flat and thin frames fill nothing of their own.
  GD_Draw3DBox(&dc_, RECT{30, 0, 40, 10}, 4, -1, -1, -1, -1);
  EXPECT_EQ(At(35, 5), kWhite);
  EXPECT_EQ(At(30, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(At(39, 9), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(PaintkitTest, FramesAndLinesStayOnTheirOutline) {
  GD_DrawFrameRect(&dc_, 2, 2, 12, 12, 0x0000FF);
  EXPECT_EQ(At(2, 2), 0x0000FFu);
  // The frame ends before its right and bottom values: 12 gives a last pixel at 11.
  EXPECT_EQ(At(11, 11), 0x0000FFu);
  EXPECT_EQ(At(6, 6), kWhite);
  EXPECT_EQ(At(12, 12), kWhite);
  GD_DrawLine(&dc_, 0, 20, 10, 20, 0x00FF00, PS_SOLID, 1);
  EXPECT_EQ(At(9, 20), 0x00FF00u);
  // A line leaves out its end point, as in GDI.
  EXPECT_EQ(At(10, 20), kWhite);
}

TEST_F(PaintkitTest, TransparentBitmapsLeaveTheKeyColourOutAndMode1IsEmbossed) {
  // A 3 x 3 bitmap: the key colour around one red pixel in the middle.
  DWORD bits[9];
  for (DWORD& b : bits) b = 0x008080;  // 0x808000 as a pixel word (0x00RRGGBB)
  // Index 4 is the centre of the 3 x 3 block. Red is the high byte in a pixel word but the low
  // byte in a COLORREF.
  bits[4] = 0xFF0000;
  CBitmap icon;
  ASSERT_TRUE(icon.CreateBitmap(3, 3, 1, 32, bits));
  GD_DrawTransBitmap(&dc_, &icon, 10, 10, 0, kKey, -1, -1);
  EXPECT_EQ(At(10, 10), kWhite);
  EXPECT_EQ(At(11, 11), RGB(255, 0, 0));
  // Mode 1 ignores the bitmap's own colour. The red pixel appears as shadow at its place, 21,11,
  // and as highlight one pixel right and down, at 22,12.
  GD_DrawTransBitmap(&dc_, &icon, 20, 10, 1, kKey, -1, -1);
  EXPECT_EQ(At(21, 11), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(At(22, 12), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(At(20, 10), kWhite);
  // The plain copy knows no key colour and paints it like the rest.
  GD_DrawBitmap(&dc_, &icon, 30, 10, SRCCOPY, 0, 0, 0, 0);
  EXPECT_EQ(At(30, 10), kKey);
  // A bitmap that failed to load draws nothing.
  CBitmap empty;
  GD_DrawTransBitmap(&dc_, &empty, 0, 0, 0, kKey, -1, -1);
  EXPECT_EQ(At(0, 0), kWhite);
}

TEST_F(PaintkitTest, MyFontIsTheFixedFaceAtTheGivenSize) {
  CFont font;
  GD_CreateMyFont(&font, 6, 12);
  dc_.SelectObject(&font);
  // Four characters of width 6 make 24, which holds for any four characters only if the face is
  // fixed.
  CSize size = dc_.GetTextExtent("1234", 4);
  EXPECT_EQ(size.cx, 24);
  EXPECT_EQ(size.cy, 12);
}

}  // namespace
