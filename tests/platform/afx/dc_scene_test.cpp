// A scene of every kind of drawing call, each state changed between calls as a window's paint
// changes it, drawn on memory DCs and a window's DCs in turn: its pixels must stay what they were
// when its digest was recorded. A deliberate change of how the layer draws records the new digest.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <cstring>
#include <string>
#include <vector>

#include "platform/afx/dc.h"
#include "platform/afx/message_map.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/text.h"
#include "test_windows.h"

namespace {

std::string SceneDigest(const QImage& image) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (int y = 0; y < image.height(); ++y) {
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
  }
  return hash.result().toHex().toStdString();
}

std::string SceneDigest(const CBitmap& bitmap) {
  BITMAP info{};
  bitmap.GetBitmap(&info);
  std::vector<char> bits(static_cast<std::size_t>(info.bmWidth) * info.bmHeight * 4);
  bitmap.GetBitmapBits(static_cast<DWORD>(bits.size()), bits.data());
  return QCryptographicHash::hash(QByteArrayView(bits.data(), static_cast<qsizetype>(bits.size())),
                                  QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

CFont* SceneFont(CFont& font, const char* utf8Face, int height, int escapement = 0) {
  LOGFONT f{};
  f.lfHeight = height;
  f.lfWeight = FW_NORMAL;
  f.lfCharSet = SHIFTJIS_CHARSET;
  f.lfEscapement = escapement;
  std::string face = Utf8ToCp932(utf8Face);
  std::strncpy(f.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  font.CreateFontIndirect(&f);
  return &font;
}

// Lines, outlines and fills with every pen style and width, brush kind and raster operation,
// texts in both background modes, clipping and a scaling mapping mode, on dc of 200 x 150.
void DrawScene(CDC& dc) {
  const RECT all{0, 0, 200, 150};
  dc.FillSolidRect(&all, RGB(240, 240, 230));
  const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL};
  for (int i = 0; i < 6; ++i) {
    CPen pen(styles[i], 1, RGB(40 * i, 0, 200 - 30 * i));
    CPen* old = dc.SelectObject(&pen);
    dc.SetBkMode(i % 2 == 0 ? OPAQUE : TRANSPARENT);
    dc.SetBkColor(RGB(255, 255, 0));
    dc.MoveTo(5, 5 + 4 * i);
    dc.LineTo(120, 5 + 4 * i + i);
    dc.SelectObject(old);
  }
  for (int width : {1, 2, 3, 5}) {
    CPen pen(PS_SOLID, width, RGB(0, 120, 40 * width));
    CPen* old = dc.SelectObject(&pen);
    const POINT zigzag[] = {{130, 5 + 6 * width}, {150, 20 + 6 * width}, {170, 5 + 6 * width}, {195, 25 + 6 * width}};
    dc.Polyline(zigzag, 4);
    dc.SelectObject(old);
  }
  CBrush solid(RGB(200, 60, 60));
  CBrush hatched;
  hatched.CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 160));
  CPen outline(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* oldPen = dc.SelectObject(&outline);
  CBrush* oldBrush = dc.SelectObject(&solid);
  dc.Rectangle(5, 35, 40, 60);
  dc.SelectObject(&hatched);
  dc.SetBkMode(OPAQUE);
  dc.SetBkColor(RGB(255, 255, 255));
  dc.Ellipse(45, 35, 85, 60);
  dc.SelectStockObject(NULL_BRUSH);
  dc.Rectangle(90, 35, 91, 60);
  dc.SelectObject(&solid);
  const POINT star[] = {{110, 35}, {125, 60}, {95, 45}, {125, 45}, {95, 60}};
  dc.Polygon(star, 5);
  dc.Pie(130, 35, 170, 70, 170, 50, 150, 35);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
  CFont gothic, turned;
  CFont* oldFont = dc.SelectObject(SceneFont(gothic, "ＭＳ ゴシック", -12));
  dc.SetTextColor(RGB(0, 0, 128));
  dc.SetBkColor(RGB(200, 255, 200));
  dc.SetBkMode(OPAQUE);
  dc.TextOut(5, 65, "1,234.5", 7);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
  const std::string kabuka = Utf8ToCp932("株価 12.3%");
  dc.TextOut(195, 90, kabuka.c_str(), -1);
  dc.SetTextAlign(TA_LEFT | TA_TOP);
  RECT box{60, 65, 140, 80};
  const std::string centre = Utf8ToCp932("&Center 中央");
  dc.DrawText(centre.c_str(), -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.SelectObject(SceneFont(turned, "ＭＳ Ｐゴシック", -10, 900));
  dc.TextOut(190, 140, "90", 2);
  dc.SelectObject(oldFont);
  // A rubber band drawn by XOR over what is there, and an inverted and a focus box.
  dc.SetROP2(R2_XORPEN);
  CPen band(PS_DOT, 1, RGB(255, 255, 255));
  oldPen = dc.SelectObject(&band);
  dc.MoveTo(0, 100);
  dc.LineTo(200, 60);
  dc.SetROP2(R2_NOTXORPEN);
  dc.Rectangle(20, 50, 180, 110);
  dc.SetROP2(R2_COPYPEN);
  dc.SelectObject(oldPen);
  const RECT inverted{10, 95, 60, 110};
  dc.InvertRect(&inverted);
  const RECT focus{65, 95, 120, 110};
  dc.DrawFocusRect(&focus);
  dc.PatBlt(125, 95, 20, 15, DSTINVERT);
  // Clipped and scaled drawing, undone by RestoreDC.
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(10, 112, 100, 145);
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(100, 100);
  dc.SetViewportExt(150, 50);
  dc.SetViewportOrg(0, 112);
  CPen wide(PS_SOLID, 2, RGB(90, 0, 90));
  oldPen = dc.SelectObject(&wide);
  dc.MoveTo(0, 0);
  dc.LineTo(100, 60);
  dc.FillSolidRect(50, 10, 30, 30, RGB(0, 200, 200));
  dc.SelectObject(oldPen);
  dc.RestoreDC(saved);
  dc.MoveTo(110, 140);
  dc.LineTo(190, 115);
  dc.Draw3dRect(150, 112, 40, 20, RGB(255, 255, 255), RGB(64, 64, 64));
  dc.SetPixel(199, 149, RGB(1, 2, 3));
}

// A picture drawn aside on a fresh bitmap, partly covered, and copied in by every kind of block
// transfer: the parts nothing drew are a fresh bitmap's black.
void BlitPictures(CDC& dc) {
  CBitmap picture;
  picture.CreateCompatibleBitmap(&dc, 40, 30);
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap* old = memory.SelectObject(&picture);
  memory.FillSolidRect(5, 5, 20, 10, RGB(255, 0, 255));
  memory.SetPixel(39, 29, RGB(10, 200, 10));
  dc.BitBlt(0, 0, 40, 30, &memory, 0, 0, SRCCOPY);
  dc.BitBlt(45, 0, 40, 30, &memory, 0, 0, SRCINVERT);
  dc.StretchBlt(90, 0, 80, 15, &memory, 0, 0, 40, 30, SRCAND);
  dc.TransparentBlt(170, 0, 30, 30, &memory, 0, 0, 30, 30, RGB(0, 0, 0));
  memory.SelectObject(old);
  // A bitmap filled whole by its first call.
  CBitmap filled;
  filled.CreateCompatibleBitmap(&dc, 30, 20);
  old = memory.SelectObject(&filled);
  CBrush blue(RGB(0, 0, 255));
  const RECT whole{0, 0, 30, 20};
  memory.FillRect(&whole, &blue);
  memory.SetPixel(0, 0, RGB(255, 255, 255));
  dc.BitBlt(0, 120, 30, 20, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(old);
}

TEST(DcSceneTest, AMemoryDcsSceneKeepsItsPixels) {
  CBitmap bitmap;
  bitmap.CreateBitmap(200, 150, 1, 32, nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SelectObject(&bitmap);
  DrawScene(dc);
  BlitPictures(dc);
  EXPECT_EQ(SceneDigest(bitmap), "de51d265ffccd3d4896e3f33a35f877ad032cc4a9aac65cd3f3ae0806816931b")
      << "the scene's pixels changed";
}

// A window that paints the scene.
class SceneWnd : public CWnd {
 protected:
  void OnPaint() {
    CPaintDC dc(this);
    DrawScene(dc);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SceneWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

// The same scene painted on a window, then drawn over by client DCs that take turns with a memory
// DC copying from the window: each must meet the pixels the other left.
TEST(DcSceneTest, AWindowsSceneKeepsItsPixelsWhenDcsTakeTurns) {
  SceneWnd wnd;
  ASSERT_TRUE(wnd.Create(kAfxWndClass, "scene", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 150}, nullptr, 0));
  RunPending();
  CRect client;
  wnd.GetClientRect(&client);
  ASSERT_EQ(client.Size(), CSize(200, 150));
  wnd.InvalidateRect(nullptr, FALSE);
  wnd.UpdateWindow();
  CClientDC first(&wnd);
  CClientDC second(&wnd);
  CBitmap copy;
  copy.CreateBitmap(200, 150, 1, 32, nullptr);
  CDC memory;
  memory.CreateCompatibleDC(nullptr);
  memory.SelectObject(&copy);
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  first.SelectObject(&red);
  first.SetROP2(R2_XORPEN);
  for (int i = 0; i < 3; ++i) {
    first.MoveTo(0, 10 * i);
    first.LineTo(200, 150 - 10 * i);
    memory.BitBlt(0, 0, 200, 150, &second, 0, 0, SRCCOPY);
    second.BitBlt(100, 0, 100, 150, &memory, 0, 0, SRCINVERT);
    BlitPictures(second);
  }
  EXPECT_EQ(SceneDigest(wnd.Impl()->Pixels()),
            "40e95f4c1d047314726db94a5e40a830868505379f5f6f6532ab27ca0c946f75")
      << "the window's pixels changed";
}

}  // namespace
