#include "platform/afx/dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/afx/bitmap_data.h"
#include "platform/afx/font_faces.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/text.h"
#include "test_windows.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A memory DC on a white bitmap: the pixels read back are what was drawn.
class Canvas {
 public:
  explicit Canvas(int w = 40, int h = 30) {
    bitmap.CreateBitmap(w, h, 1, 32, nullptr);
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    RECT all{0, 0, w, h};
    dc.FillSolidRect(&all, kWhite);
  }
  COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
  CBitmap bitmap;
  CDC dc;
};

LOGFONT Font(const char* utf8Face, int height) {
  LOGFONT f{};
  f.lfHeight = height;
  f.lfWeight = FW_NORMAL;
  f.lfCharSet = SHIFTJIS_CHARSET;
  std::string face = Utf8ToCp932(utf8Face);
  std::strncpy(f.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  return f;
}

TEST(DcTest, RectangleOutlineTakesTheOuterPixelsAndLeavesRightAndBottomOut) {
  Canvas c;
  CPen pen(PS_SOLID, 1, kRed);
  CBrush brush(kBlue);
  c.dc.SelectObject(&pen);
  c.dc.SelectObject(&brush);
  c.dc.Rectangle(2, 3, 10, 8);
  EXPECT_EQ(c.At(2, 3), kRed);
  EXPECT_EQ(c.At(9, 7), kRed);
  EXPECT_EQ(c.At(5, 5), kBlue);
  EXPECT_EQ(c.At(10, 5), kWhite);
  EXPECT_EQ(c.At(5, 8), kWhite);
  RECT fill{20, 20, 23, 22};
  CBrush red(kRed);
  c.dc.FillRect(&fill, &red);
  EXPECT_EQ(c.At(22, 21), kRed);
  EXPECT_EQ(c.At(23, 21), kWhite);
}

TEST(DcTest, ALineLeavesOutItsEndPoint) {
  Canvas c;
  CPen pen(PS_SOLID, 1, kRed);
  c.dc.SelectObject(&pen);
  c.dc.MoveTo(1, 1);
  c.dc.LineTo(6, 1);
  EXPECT_EQ(c.At(1, 1), kRed);
  EXPECT_EQ(c.At(5, 1), kRed);
  EXPECT_EQ(c.At(6, 1), kWhite);
  EXPECT_EQ(c.dc.GetCurrentPosition(), CPoint(6, 1));
}

TEST(DcTest, XorDrawnTwiceRestoresThePixels) {
  Canvas c;
  RECT band{0, 10, 40, 20};
  c.dc.FillSolidRect(&band, RGB(10, 200, 30));
  QImage before = c.bitmap.data()->Pixels().copy();
  CPen pen(PS_SOLID, 3, GetSysColor(COLOR_BTNFACE));
  CBrush brush(RGB(0x12, 0x34, 0x56));
  c.dc.SelectObject(&pen);
  c.dc.SelectObject(&brush);
  c.dc.SetROP2(R2_XORPEN);
  for (int pass = 0; pass < 2; ++pass) {
    c.dc.MoveTo(5, 2);
    c.dc.LineTo(5, 28);
    c.dc.Rectangle(8, 4, 30, 25);
    if (pass == 0) {
      EXPECT_NE(c.bitmap.data()->Pixels(), before);
    }
  }
  c.dc.SetROP2(R2_NOT);
  c.dc.Rectangle(1, 1, 20, 20);
  c.dc.Rectangle(1, 1, 20, 20);
  c.dc.PatBlt(3, 3, 20, 20, PATINVERT);
  c.dc.PatBlt(3, 3, 20, 20, PATINVERT);
  RECT focus{4, 4, 30, 26};
  c.dc.DrawFocusRect(&focus);
  c.dc.DrawFocusRect(&focus);
  EXPECT_EQ(c.bitmap.data()->Pixels(), before);
  c.dc.SetROP2(R2_XORPEN);
  c.dc.MoveTo(0, 0);
  c.dc.LineTo(10, 0);
  EXPECT_EQ(c.At(3, 0), RGB(255, 255, 255) ^ GetSysColor(COLOR_BTNFACE));
}

// A pie runs counter-clockwise from the radial through the first point to the radial through the
// second; only the points' directions from the centre count, so they may lie anywhere on the rays,
// on a flat ellipse too. One radial for both is the whole ellipse.
TEST(DcTest, PieRunsCounterClockwiseBetweenTheRadialsThroughItsPoints) {
  const struct {
    POINT start, end;
    POINT inside[2], outside[2];
  } cases[] = {
      // 12 o'clock to 9 o'clock: the upper left quarter.
      {{50, -500}, {-900, 30}, {{30, 20}, {45, 8}}, {{70, 20}, {30, 40}}},
      // 3 to 12 o'clock with points near the centre: the upper right quarter.
      {{51, 30}, {50, 29}, {{70, 20}, {55, 8}}, {{30, 20}, {70, 40}}},
      // The ray to the flat box's corner (31 degrees) to 12 o'clock: the edge is that ray itself.
      {{100, 0}, {50, 0}, {{75, 12}, {55, 5}}, {{80, 16}, {30, 20}}},
      // The same radial twice.
      {{0, 30}, {-50, 30}, {{30, 20}, {70, 40}}, {{2, 2}, {98, 58}}},
  };
  for (const auto& k : cases) {
    Canvas c(100, 60);
    CPen none(PS_NULL, 0, 0);
    CBrush red(kRed);
    c.dc.SelectObject(&none);
    c.dc.SelectObject(&red);
    c.dc.Pie(0, 0, 100, 60, k.start.x, k.start.y, k.end.x, k.end.y);
    for (const POINT p : k.inside) EXPECT_EQ(c.At(p.x, p.y), kRed) << k.start.x << "," << k.start.y << " " << p.x << "," << p.y;
    for (const POINT p : k.outside) EXPECT_EQ(c.At(p.x, p.y), kWhite) << k.start.x << "," << k.start.y << " " << p.x << "," << p.y;
  }
}

TEST(DcTest, TransparentBltLeavesOutTheKeyColour) {
  Canvas target;
  Canvas source(4, 1);
  source.dc.SetPixel(0, 0, RGB(0, 128, 128));
  source.dc.SetPixel(1, 0, kRed);
  source.dc.SetPixel(2, 0, RGB(0, 128, 128));
  source.dc.SetPixel(3, 0, kBlue);
  RECT r{0, 0, 10, 1};
  target.dc.FillSolidRect(&r, RGB(1, 2, 3));
  target.dc.TransparentBlt(2, 0, 4, 1, &source.dc, 0, 0, 4, 1, RGB(0, 128, 128));
  EXPECT_EQ(target.At(2, 0), RGB(1, 2, 3));
  EXPECT_EQ(target.At(3, 0), kRed);
  EXPECT_EQ(target.At(4, 0), RGB(1, 2, 3));
  EXPECT_EQ(target.At(5, 0), kBlue);
  target.dc.BitBlt(0, 0, 4, 1, &source.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(target.At(0, 0), RGB(0, 128, 128));
}

TEST(DcTest, ClippingAndAnisotropicMapping) {
  Canvas c;
  c.dc.SaveDC();
  c.dc.IntersectClipRect(0, 0, 5, 5);
  RECT all{0, 0, 40, 30};
  c.dc.FillSolidRect(&all, kRed);
  EXPECT_EQ(c.At(4, 4), kRed);
  EXPECT_EQ(c.At(5, 5), kWhite);
  c.dc.RestoreDC(-1);
  c.dc.SetMapMode(MM_ANISOTROPIC);
  c.dc.SetWindowOrg(100, 100);
  c.dc.SetWindowExt(10, 10);
  c.dc.SetViewportOrg(10, 10);
  c.dc.SetViewportExt(20, 20);
  RECT logical{100, 100, 105, 105};  // device 10..20
  c.dc.FillSolidRect(&logical, kBlue);
  POINT p{105, 110};
  c.dc.LPtoDP(&p);
  EXPECT_EQ(CPoint(p), CPoint(20, 30));
  c.dc.SetMapMode(MM_TEXT);
  c.dc.SetWindowOrg(0, 0);
  c.dc.SetViewportOrg(0, 0);
  EXPECT_EQ(c.At(10, 10), kBlue);
  EXPECT_EQ(c.At(19, 19), kBlue);
  EXPECT_EQ(c.At(20, 20), kWhite);
}

TEST(DcTest, TextCellsAndExtentsFollowTheLogicalFont) {
  Canvas c(200, 40);
  CFont gothic;
  LOGFONT lf = Font("ＭＳ ゴシック", -12);
  gothic.CreateFontIndirect(&lf);
  c.dc.SelectObject(&gothic);
  std::string wide = Utf8ToCp932("日本");
  CSize half = c.dc.GetTextExtent("AB", 2);
  CSize full = c.dc.GetTextExtent(wide.c_str(), static_cast<int>(wide.size()));
  EXPECT_EQ(half.cy, 12);
  EXPECT_EQ(half.cx, 12);  // a fixed face: half-width letters are half the height
  EXPECT_EQ(full.cx, 24);
  TEXTMETRIC tm{};
  c.dc.GetTextMetrics(&tm);
  EXPECT_EQ(tm.tmHeight, 12);
  EXPECT_EQ(tm.tmAveCharWidth, 6);
  // Twice as large on the device, the same in logical units, as extents are.
  c.dc.SaveDC();
  c.dc.SetMapMode(MM_ANISOTROPIC);
  c.dc.SetWindowExt(100, 100);
  c.dc.SetViewportExt(200, 200);
  c.dc.GetTextMetrics(&tm);
  EXPECT_EQ(tm.tmHeight, 12);
  EXPECT_EQ(tm.tmAveCharWidth, 6);
  EXPECT_EQ(c.dc.GetTextExtent("AB", 2).cy, 12);
  c.dc.RestoreDC(-1);
  // Text is drawn in the text colour on an opaque background box of the extent.
  c.dc.SetTextColor(kRed);
  c.dc.SetBkColor(kBlue);
  c.dc.TextOut(10, 5, "AB", 2);
  EXPECT_EQ(c.At(10, 5), kBlue);
  EXPECT_EQ(c.At(21, 16), kBlue);
  EXPECT_EQ(c.At(22, 16), kWhite);
  RECT calc{0, 0, 100, 0};
  EXPECT_EQ(c.dc.DrawText("A&Bc\nD", -1, &calc, DT_CALCRECT), 24);
  EXPECT_EQ(calc.right, 18);  // the prefix takes no room
}

TEST(DcTest, FaceNamesFoldBlanksAndFullWidthLetters) {
  struct Case {
    const char* face;
    const char* family;
  } cases[] = {
      {"ＭＳ Ｐゴシック", "Ume P Gothic"}, {"ＭＳ P ゴシック", "Ume P Gothic"}, {"ＭＳＰゴシック", "Ume P Gothic"},
      {"ＭＳ ゴシック", "IPAGothic"},      {"ＭＳ明朝", "IPAMincho"},           {"ＭＳ Ｐ明朝", "IPAPMincho"},
      {"ＭＳ UI ゴシック", "Ume UI Gothic"}, {"System", "Ume UI Gothic"},       {"", "Ume P Gothic"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SubstituteFace(Utf8ToCp932(c.face).c_str()), QString::fromLatin1(c.family)) << c.face;
  }
}

// A rate or a factor reads as itself in every face and at every size the windows and the printed
// pages use: "." sits on the base line, "," hangs below it, and each digit has a shape of its own.
// A face whose "." dipped below the line drew "1.000" as "1,000".
TEST(DcTest, EverySubstitutedFaceDrawsThePointOnTheLineAndTheDigitsApart) {
  constexpr int kSide = 64;
  constexpr int kTop = 4;
  // The dark pixels of one character drawn alone at (4, kTop), and the lowest dark row.
  struct Ink {
    int bottom = -1;
    std::vector<bool> dark;
  };
  // The gothics draw the windows' texts from 10 pixels up, the mincho the board's and the ticker's
  // from 12 up; the printed pages draw either at the printer's larger sizes. The chart's labels
  // ask for half their height as width.
  const std::vector<int> gothicSizes = {-10, -11, -12, -13, -14, -15, -16, -18, -20, -24, -48, 10, 12, 16, 18};
  const std::vector<int> minchoSizes = {-12, -13, -14, -16, -18, -20, -24, -48, 12, 16};
  const struct {
    const char* face;
    const std::vector<int>& heights;
    bool halfWidth;
  } faces[] = {
      {"ＭＳ Ｐゴシック", gothicSizes, false}, {"ＭＳ UI ゴシック", gothicSizes, false},
      {"MS Sans Serif", gothicSizes, false},   {"System", gothicSizes, false},
      {"", gothicSizes, false},                {"ＭＳ ゴシック", gothicSizes, false},
      {"ＭＳ ゴシック", gothicSizes, true},    {"ＭＳ 明朝", minchoSizes, false},
      {"ＭＳ Ｐ明朝", minchoSizes, false},
  };
  for (const auto& [face, heights, halfWidth] : faces) {
    for (const int height : heights) {
      LOGFONT lf = Font(face, height);
      if (halfWidth) lf.lfWidth = std::abs(height) / 2;
      CFont font;
      font.CreateFontIndirect(&lf);
      int line = 0;  // the lowest row above the base line
      auto inkOf = [&](const char* text) {
        Canvas c(kSide, kSide);
        c.dc.SelectObject(&font);
        TEXTMETRIC tm{};
        c.dc.GetTextMetrics(&tm);
        line = kTop + static_cast<int>(tm.tmAscent) - 1;
        c.dc.SetBkMode(TRANSPARENT);
        c.dc.TextOut(4, kTop, text, static_cast<int>(std::strlen(text)));
        Ink ink;
        for (int y = 0; y < kSide; ++y) {
          for (int x = 0; x < kSide; ++x) {
            const COLORREF p = c.At(x, y);
            const bool dark = GetRValue(p) + GetGValue(p) + GetBValue(p) < 3 * 224;
            ink.dark.push_back(dark);
            if (dark) ink.bottom = y;
          }
        }
        return ink;
      };
      const Ink point = inkOf(".");
      const Ink comma = inkOf(",");
      ASSERT_GE(point.bottom, 0) << face << " " << height;
      EXPECT_LE(point.bottom, line) << face << " " << height << ": \".\" dips below the line";
      EXPECT_GT(comma.bottom, line) << face << " " << height << ": \",\" does not hang below the line";
      std::vector<Ink> digits;
      for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) digits.push_back(inkOf(digit));
      for (std::size_t i = 0; i < digits.size(); ++i) {
        EXPECT_GE(digits[i].bottom, 0) << face << " " << height << ": " << i;
        for (std::size_t j = i + 1; j < digits.size(); ++j) {
          EXPECT_NE(digits[i].dark, digits[j].dark) << face << " " << height << ": " << i << " and " << j;
        }
      }
    }
  }
}

// The layouts count on the widths of the faces the substitutes stand for: a fixed-pitch face's
// half-width letters are half the character height wide (or the asked width), full-width ones
// twice that, at odd heights too; the proportional gothic keeps half-width digits and signs, so
// that a date fills 60 of the price list's 65-pixel date column.
TEST(DcTest, SubstitutedFacesKeepTheWidthsTheLayoutsCountOn) {
  struct Case {
    const char* face;
    int height;
    int width;  // lfWidth
    const char* text;
    int expected;
  } cases[] = {
      {"ＭＳ ゴシック", -12, 0, "2026/11/16", 60}, {"ＭＳ ゴシック", 12, 0, "日本AB", 36},
      {"ＭＳ ゴシック", -13, 0, "2026/11/16", 60}, {"ＭＳ ゴシック", -13, 0, "日本", 24},
      {"ＭＳ ゴシック", -11, 0, "12:34 株", 40},   {"ＭＳ ゴシック", 18, 0, "ABC日", 45},
      {"ＭＳ ゴシック", -15, 0, "1,234円", 49},    {"ＭＳ ゴシック", -14, 7, "00:00", 35},
      {"ＭＳ 明朝", -16, 0, "株価 1234", 72},      {"ＭＳ 明朝", -13, 0, "日本12", 36},
      {"ＭＳ Ｐゴシック", -12, 0, "2026/11/16", 60}, {"ＭＳ Ｐゴシック", -12, 0, "0123456789", 60},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    CFont font;
    LOGFONT lf = Font(c.face, c.height);
    lf.lfWidth = c.width;
    font.CreateFontIndirect(&lf);
    canvas.dc.SelectObject(&font);
    const std::string text = Utf8ToCp932(c.text);
    EXPECT_EQ(canvas.dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx, c.expected)
        << c.face << " " << c.height << " " << c.text;
  }
}

// Where a one-line text is wider than its box (the analysis list's 100-pixel corner cell holds
// "2026年11月30日 日足"), it is drawn condensed inside the box instead of cut at both ends; a text
// far too wide for its box is cut as before.
TEST(DcTest, AOneLineTextWiderThanItsBoxIsDrawnCondensedInsideIt) {
  Canvas c(200, 20);
  CFont font;
  LOGFONT lf = Font("ＭＳ Ｐゴシック", -12);
  font.CreateFontIndirect(&lf);
  c.dc.SelectObject(&font);
  c.dc.SetBkMode(TRANSPARENT);
  const std::string date = Utf8ToCp932("2026年11月30日 日足");
  const int natural = c.dc.GetTextExtent(date.c_str(), static_cast<int>(date.size())).cx;
  ASSERT_GT(natural, 98);
  // The inked columns of the text drawn centred in box.
  auto inked = [&](RECT box) {
    RECT all{0, 0, 200, 20};
    c.dc.FillSolidRect(&all, kWhite);
    c.dc.DrawText(date.c_str(), -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    int first = -1;
    int last = -1;
    for (int x = 0; x < 200; ++x) {
      for (int y = 0; y < 20; ++y) {
        if (c.At(x, y) != kWhite) {
          if (first < 0) first = x;
          last = x;
          break;
        }
      }
    }
    return std::pair<int, int>(first, last);
  };
  const auto [wideFirst, wideLast] = inked(RECT{10, 2, 190, 18});
  const auto [first, last] = inked(RECT{51, 2, 149, 18});
  EXPECT_GT(first, 51);  // nothing reaches the box's edges: the ends of the text show
  EXPECT_LT(last, 148);
  EXPECT_GT(last - first, (wideLast - wideFirst) * 3 / 4);
  const auto [cutFirst, cutLast] = inked(RECT{80, 2, 120, 18});
  EXPECT_LE(cutFirst, 81);  // far too narrow: cut at both ends
  EXPECT_GE(cutLast, 118);
}

class PaintedWnd : public CWnd {
 public:
  int paints = 0;
  RECT painted{};

 protected:
  void OnPaint() {
    CPaintDC dc(this);
    ++paints;
    painted = dc.m_rcPaint;
    CRect all;
    GetClientRect(&all);
    dc.FillSolidRect(&all, kRed);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintedWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(WindowDrawingTest, PaintDrawsOnlyInTheUpdateRegionOfTheBackingImage) {
  PaintedWnd wnd;
  ASSERT_TRUE(
      wnd.Create(kAfxWndClass, "p", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 60, 40}, nullptr, 0));
  RunPending();
  EXPECT_GE(wnd.paints, 1);
  CClientDC client(&wnd);
  RECT all{0, 0, 60, 40};
  client.FillSolidRect(&all, kWhite);
  RECT part{5, 5, 10, 10};
  wnd.InvalidateRect(&part, FALSE);
  wnd.UpdateWindow();
  EXPECT_EQ(CRect(wnd.painted), CRect(5, 5, 10, 10));
  EXPECT_EQ(client.GetPixel(5, 5), kRed);
  EXPECT_EQ(client.GetPixel(10, 10), kWhite);
}

// A window DC keeps one painter across its calls, yet each call starts afresh: a clip taken off
// no longer clips, and another DC of the same window drawing in between is seen and drawn over.
TEST(WindowDrawingTest, EachCallOfAClientDcStartsFromItsOwnStateWhoeverDrewBetween) {
  PaintedWnd wnd;
  ASSERT_TRUE(
      wnd.Create(kAfxWndClass, "c", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 60, 40}, nullptr, 0));
  RunPending();
  CClientDC first(&wnd);
  CClientDC second(&wnd);
  RECT all{0, 0, 60, 40};
  first.FillSolidRect(&all, kWhite);
  first.SaveDC();
  first.IntersectClipRect(0, 0, 10, 10);
  first.FillSolidRect(&all, kRed);
  first.RestoreDC(-1);
  EXPECT_EQ(first.GetPixel(9, 9), kRed);
  EXPECT_EQ(first.GetPixel(10, 10), kWhite);
  RECT corner{40, 20, 50, 30};
  second.FillSolidRect(&corner, kBlue);
  EXPECT_EQ(first.GetPixel(45, 25), kBlue);
  first.SetPixel(45, 25, kRed);
  first.SetPixel(30, 30, kRed);
  EXPECT_EQ(second.GetPixel(45, 25), kRed);
  EXPECT_EQ(second.GetPixel(30, 30), kRed) << "the clip taken off still clips";
}

// A window's pixels survive its size changes where the window keeps them, and where it grows it
// shows its background, never what an earlier, larger size or another window left there.
TEST(WindowDrawingTest, ResizedAndNewWindowsShowTheirBackgroundWhereNothingWasDrawn) {
  constexpr COLORREF kGreen = RGB(0, 160, 0);
  CBrush green(kGreen);
  WNDCLASS wc{0, "GreenClass", &green, nullptr, 0};
  AfxRegisterClass(&wc);
  CWnd parent;
  ASSERT_TRUE(parent.Create(kAfxWndClass, "p", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 150}, nullptr, 0));
  auto child = std::make_unique<CWnd>();
  ASSERT_TRUE(child->Create("GreenClass", "c", WS_CHILD | WS_VISIBLE, RECT{0, 0, 60, 40}, &parent, 1));
  {
    CClientDC dc(child.get());
    RECT all{0, 0, 60, 40};
    dc.FillSolidRect(&all, kBlue);
    dc.SetPixel(5, 5, kRed);
  }
  child->MoveWindow(0, 0, 20, 15);
  child->MoveWindow(0, 0, 90, 60);
  {
    CClientDC dc(child.get());
    EXPECT_EQ(dc.GetPixel(5, 5), kRed) << "kept";
    EXPECT_EQ(dc.GetPixel(19, 14), kBlue) << "kept";
    EXPECT_EQ(dc.GetPixel(40, 30), kGreen) << "drawn at the earlier size";
    EXPECT_EQ(dc.GetPixel(80, 50), kGreen) << "never drawn";
    RECT all{0, 0, 90, 60};
    dc.FillSolidRect(&all, kBlue);
  }
  child->DestroyWindow();
  child = std::make_unique<CWnd>();
  ASSERT_TRUE(child->Create("GreenClass", "n", WS_CHILD | WS_VISIBLE, RECT{0, 0, 90, 60}, &parent, 2));
  CClientDC dc(child.get());
  EXPECT_EQ(dc.GetPixel(45, 30), kGreen) << "another window's pixels";
}

// A window whose children cover its client has nothing of its own to show: it is not painted. Once
// a child moves, shrinks or hides off part of it, it is painted whole before its pixels show, and
// what shows there is its own.
TEST(WindowDrawingTest, AWindowItsChildrenCoverIsPaintedOnceTheyNoLongerDo) {
  PaintedWnd parent;
  ASSERT_TRUE(parent.Create(kAfxWndClass, "p", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0));
  CWnd left, right;
  ASSERT_TRUE(left.Create(kAfxWndClass, "l", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, &parent, 1));
  ASSERT_TRUE(right.Create(kAfxWndClass, "r", WS_CHILD | WS_VISIBLE, RECT{100, 0, 200, 100}, &parent, 2));
  parent.MoveWindow(0, 0, 200, 100);
  RunPending();
  CRect client;
  parent.GetClientRect(&client);
  left.MoveWindow(0, 0, 100, client.Height());
  right.MoveWindow(100, 0, client.Width() - 100, client.Height());
  RunPending();
  const int paints = parent.paints;
  parent.Invalidate();
  RunPending();
  EXPECT_EQ(parent.paints, paints) << "covered";
  const struct {
    const char* change;
    std::function<void()> uncover;
    QPoint shown;  // a point of the parent's that shows now
  } cases[] = {
      {"moved", [&] { right.MoveWindow(110, 0, client.Width() - 100, client.Height()); }, QPoint(105, 50)},
      {"shrunk", [&] { right.MoveWindow(100, 0, client.Width() - 100, 50); }, QPoint(150, 75)},
      {"hidden", [&] { left.ShowWindow(SW_HIDE); }, QPoint(50, 50)},
  };
  for (const auto& c : cases) {
    const int before = parent.paints;
    c.uncover();
    RunPending();
    EXPECT_EQ(parent.paints, before + 1) << c.change;
    EXPECT_EQ(CRect(parent.painted), client) << c.change;
    EXPECT_EQ(QColor(ClientOf(parent)->grab().toImage().pixel(c.shown)), QColor(Qt::red)) << c.change;
    // Covered again: nothing to paint.
    left.ShowWindow(SW_SHOW);
    right.MoveWindow(100, 0, client.Width() - 100, client.Height());
    RunPending();
    const int covered = parent.paints;
    parent.Invalidate();
    RunPending();
    EXPECT_EQ(parent.paints, covered) << c.change;
  }
}

// A DC's painter lasts across its calls; each call starts plain all the same, whatever the call
// before set up for itself.
TEST(DcTest, EachCallStartsPlainWhateverTheCallBeforeLeft) {
  Canvas c(60, 40);
  RECT left{0, 0, 10, 10};
  c.dc.InvertRect(&left);
  c.dc.FillSolidRect(&left, kRed);
  EXPECT_EQ(c.At(5, 5), kRed) << "the inversion carried over";
  RECT box{20, 0, 30, 10};
  c.dc.DrawText("x", 1, &box, DT_SINGLELINE);
  RECT right{40, 0, 50, 10};
  c.dc.FillSolidRect(&right, kBlue);
  EXPECT_EQ(c.At(45, 5), kBlue) << "the text's clip carried over";
  LOGFONT lf = Font("ＭＳ ゴシック", -12);
  lf.lfEscapement = 900;
  CFont turned;
  turned.CreateFontIndirect(&lf);
  c.dc.SelectObject(&turned);
  c.dc.SetBkMode(TRANSPARENT);
  c.dc.TextOut(10, 30, "ab", 2);
  CPen pen(PS_SOLID, 1, kRed);
  c.dc.SelectObject(&pen);
  c.dc.MoveTo(0, 38);
  c.dc.LineTo(60, 38);
  EXPECT_EQ(c.At(59, 38), kRed) << "the text's turn carried over";
}

// A memory DC lets go of a bitmap once another is selected, so either may go first.
TEST(DcTest, ABitmapSelectedOutMayGoBeforeTheDc) {
  CDC memory;
  memory.CreateCompatibleDC(nullptr);
  {
    CBitmap first;
    first.CreateBitmap(8, 8, 1, 32, nullptr);
    CBitmap* old = memory.SelectObject(&first);
    RECT all{0, 0, 8, 8};
    memory.FillSolidRect(&all, kRed);
    memory.SelectObject(old);
    std::uint32_t pixels[64];
    ASSERT_EQ(first.GetBitmapBits(sizeof pixels, pixels), sizeof pixels);
    EXPECT_EQ(pixels[63], 0xFF0000u);
  }
  CBitmap second;
  second.CreateBitmap(8, 8, 1, 32, nullptr);
  memory.SelectObject(&second);
  memory.SetPixel(1, 1, kBlue);
  EXPECT_EQ(memory.GetPixel(1, 1), kBlue);
  second.DeleteObject();
}

TEST(WindowDrawingTest, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredStrip) {
  PaintedWnd wnd;
  ASSERT_TRUE(
      wnd.Create(kAfxWndClass, "s", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 60, 40}, nullptr, 0));
  RunPending();
  CClientDC client(&wnd);
  RECT all{0, 0, 60, 40};
  client.FillSolidRect(&all, kWhite);
  client.SetPixel(20, 20, kBlue);
  wnd.ScrollWindow(0, -5);
  EXPECT_EQ(client.GetPixel(20, 15), kBlue);
  EXPECT_EQ(client.GetPixel(20, 20), kWhite);
  wnd.UpdateWindow();
  EXPECT_EQ(CRect(wnd.painted), CRect(0, 35, 60, 40));
}

// ScrollDC moves the bits of its rectangle within the clip and reports the strip it uncovered,
// which it leaves as it was for the caller to draw.
TEST(DcTest, ScrollDcMovesTheRectangleWithinTheClipAndReportsTheUncoveredStrip) {
  Canvas c;
  c.dc.SetPixel(5, 12, kRed);   // inside the scrolled rectangle
  c.dc.SetPixel(5, 2, kBlue);   // above it: stays
  const RECT area{0, 10, 20, 26};
  RECT update{};
  CRgn region;
  ASSERT_TRUE(c.dc.ScrollDC(0, 8, &area, &area, &region, &update));
  EXPECT_EQ(c.At(5, 20), kRed);
  EXPECT_EQ(c.At(5, 12), kRed) << "the uncovered strip is left for the caller";
  EXPECT_EQ(c.At(5, 2), kBlue);
  EXPECT_EQ(CRect(update), CRect(0, 10, 20, 18));
  EXPECT_EQ(CRect(region.rect()), CRect(0, 10, 20, 18));
  // Upwards: what moves past the clip's top is dropped, the strip at the bottom is reported.
  c.dc.SetPixel(5, 11, kBlue);
  ASSERT_TRUE(c.dc.ScrollDC(0, -8, &area, &area, nullptr, &update));
  EXPECT_EQ(c.At(5, 12), kRed);
  EXPECT_EQ(c.At(5, 3), kWhite) << "drawn outside the clip";
  EXPECT_EQ(CRect(update), CRect(0, 18, 20, 26));
  // A move by the whole height uncovers everything and draws nothing.
  ASSERT_TRUE(c.dc.ScrollDC(0, 16, &area, &area, nullptr, &update));
  EXPECT_EQ(CRect(update), CRect(area));
}

TEST(WindowDrawingTest, ScrollDcOnAWindowShowsTheMoveAndInvalidatesNothing) {
  PaintedWnd wnd;
  ASSERT_TRUE(
      wnd.Create(kAfxWndClass, "d", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 60, 40}, nullptr, 0));
  RunPending();
  CClientDC client(&wnd);
  RECT all{0, 0, 60, 40};
  client.FillSolidRect(&all, kWhite);
  client.SetPixel(20, 20, kBlue);
  const int paints = wnd.paints;
  RECT update{};
  ASSERT_TRUE(client.ScrollDC(0, -16, &all, &all, nullptr, &update));
  EXPECT_EQ(client.GetPixel(20, 4), kBlue);
  EXPECT_EQ(CRect(update), CRect(0, 24, 60, 40));
  wnd.UpdateWindow();
  RunPending();
  EXPECT_EQ(wnd.paints, paints);
}

}  // namespace
