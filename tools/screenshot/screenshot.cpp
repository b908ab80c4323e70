// Renders a sample window of the window layer to a PNG file, offscreen or on X, so the layer's
// drawing can be looked at. Usage: screenshot <out.png>
#include "platform/afx/screenshot.h"

#include <cstdio>
#include <cstring>

#include "libs/paintkit/paintkit.h"
#include "platform/afx/app_init.h"
#include "platform/afx/dc.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnd_class.h"

namespace {

// A panel with the shapes the program's windows are made of: 3-D boxes, a lamp, text in the
// substituted Japanese faces, lines and a pie.
class SampleWnd : public CWnd {
 protected:
  void OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    GD_Draw3DBox(&dc, RECT{10, 10, 150, 50}, 6, -1, -1, -1, -1);
    GD_Draw3DBox(&dc, RECT{160, 10, 300, 50}, 2, -1, -1, -1, -1);
    GD_Draw3DBox(&dc, RECT{310, 20, 330, 40}, 6, 0x0000FF, 0xFFFFFF, 0x000080, -1);
    GD_Draw3DBox(&dc, RECT{340, 20, 360, 40}, 6, 0x000040, 0x808080, 0x000000, -1);
    LOGFONT lf{};
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    std::strcpy(lf.lfFaceName, "ＭＳ ゴシック");
    CFont gothic;
    gothic.CreateFontIndirect(&lf);
    std::strcpy(lf.lfFaceName, "ＭＳ Ｐ明朝");
    CFont mincho;
    mincho.CreateFontIndirect(&lf);
    dc.SetBkMode(TRANSPARENT);
    CFont* old = dc.SelectObject(&gothic);
    dc.TextOut(20, 20, "株価ﾁｬｰﾄ 1234");
    dc.SelectObject(&mincho);
    RECT box{160, 10, 300, 50};
    dc.DrawText("信用残(&M)", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(old);
    GD_DrawLine(&dc, 10, 70, 360, 70, 0x808080, PS_DOT, 1);
    CBrush pieBrush(RGB(0, 128, 255));
    dc.SelectObject(&pieBrush);
    dc.Pie(20, 80, 100, 160, 100, 120, 60, 80);
    dc.SetROP2(R2_XORPEN);
    CPen band(PS_SOLID, 3, GetSysColor(COLOR_BTNFACE));
    dc.SelectObject(&band);
    dc.MoveTo(200, 80);
    dc.LineTo(200, 160);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screenshot <out.png>\n");
    return 2;
  }
  if (!AfxInitLayer(argc, argv)) return 1;
  SampleWnd wnd;
  if (!wnd.Create(kAfxWndClass, "Sample", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 380, 180}, nullptr,
                  0)) {
    return 1;
  }
  // The window's rectangle takes in a window manager's frame; the sample's client stays 380 x 180.
  CRect window, client;
  wnd.GetWindowRect(&window);
  wnd.GetClientRect(&client);
  wnd.MoveWindow(window.left, window.top, 380 + window.Width() - client.Width(),
                 180 + window.Height() - client.Height());
  return AfxSaveWindowImage(&wnd, argv[1]) ? 0 : 1;
}
