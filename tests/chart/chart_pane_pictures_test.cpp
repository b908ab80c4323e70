// Pictures of the bar and special panes, saved to the picture folder to be looked at: a daily chart
// with every price item in a window, and a monochrome printed page at print scale 6.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "chart/chart_price.h"
#include "chart/special_pane.h"
#include "chart/chart_volume.h"
#include "libs/paintkit/paintkit.h"
#include "platform/afx/message_map.h"
#include "platform/afx/printer_dc.h"
#include "platform/afx/screenshot.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnd_class.h"
#include "tests/chart/chart_pane_fixture.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/scratch_folder.h"

namespace {

// A window whose paint hands its DC to the test, as the chart view's paint does.
class PaneWnd : public CWnd {
 public:
  std::function<void(CDC*)> paint;

 protected:
  void OnPaint() {
    CPaintDC dc(this);
    if (paint) paint(&dc);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaneWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

class ChartPanePicturesTest : public ChartPaneTest {
 protected:
  // Every item of the three panes, on a daily chart of 190 bars scrolled to the newest.
  void ShowEverything() {
    settings.ChartDispPrice = 0xFF07F3;
    settings.ChartDispVolume = 0x1F1;
    settings.ChartDispEtc = 0x13;
    SetRandomWalk(190);
    layout.m_specialShown = 1;
    layout.m_futureBars = periods.BalPrece;
    layout.ScrollToNewest();
  }
  void Attach() {
    price.SetData(&layout, &settings, series.get(), block.get(), 0xFFFF);
    volume.SetData(&layout, &settings, series.get(), block.get(), 0xFFFF);
    special.SetData(&layout, &settings, series.get(), block.get());
    special.m_RevWatch = periods.RevWatch;
    special.m_Weight = periods.Weight;
  }
  void DrawPanes(CDC* target) {
    price.SetMode(7);
    volume.SetMode(7);
    price.Draw(target);
    volume.Draw(target);
    special.Draw(target);
  }

  CKChartPrice price;
  CKChartVolume volume;
  CKChartSpecial special;
};

TEST_F(ChartPanePicturesTest, ADailyChartWithEveryItemInAWindow) {
  ShowEverything();
  Lay(RECT{0, 0, 1000, 750});
  layout.m_cursorBar = 170;
  Attach();
  // Three trend lines: a support under the lows, one whose end lies above the pane, a vertical one.
  const KChartSeries& s = *series;
  KChartTLine lines[kChartTLineCapacity] = {{s.date[140], s.low[140], s.date[185], s.low[185]},
                                            {s.date[150], s.high[150], s.date[175], s.high[175] * 3},
                                            {s.date[160], s.low[160] / 2, s.date[160], s.high[160] * 2}};
  WORD count = 3;
  price.SetTLines(lines, &count);
  settings.colors[kCcTLine] = 0x00C000C0;
  PaneWnd wnd;
  wnd.paint = [&](CDC* target) {
    CRect client;
    wnd.GetClientRect(&client);
    layout.Compute(client, 1);
    GD_DrawRect(target, client, Color(kCcBase));
    DrawPanes(target);
  };
  ASSERT_TRUE(wnd.Create(kAfxWndClass, "chart", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 1000, 750}, nullptr, 0));
  const PictureFolder pictures;  // a scratch folder lives as long as the object
  const std::string out = pictures + "chart-panes-daily.png";
  ASSERT_TRUE(AfxSaveWindowImage(&wnd, out.c_str()));
  EXPECT_GT(std::filesystem::file_size(out), 10000u);
  // The window shows what the panes drew: a candle's colour in the price pane.
  CClientDC client(&wnd);
  EXPECT_EQ(client.GetPixel(layout.m_plot.left - 1, layout.m_pricePane.top + 5), Color(kCcLine));
  // The vertical line in its column from the pane's top.
  const int x = layout.VisibleBarX(160 - layout.m_firstVisible);
  bool shown = false;
  for (int dx = -1; dx <= 1; ++dx) shown = shown || client.GetPixel(x + dx, layout.m_pricePane.top + 3) == 0x00C000C0u;
  EXPECT_TRUE(shown);
}

TEST_F(ChartPanePicturesTest, AMonochromePageAtPrintScaleSixIsBlackWhiteAndGrey) {
  ShowEverything();
  settings = DefaultChartSettings(true);
  settings.ChartDispPrice = 0xFF07F3;
  settings.ChartDispVolume = 0x1F1;
  settings.ChartDispEtc = 0x13;
  SetChartMonochromeColors(&settings);
  settings.colors[kCcBase] = 0xFFFFFF;
  layout.m_printMode = 1;
  layout.m_printScale = 6;
  layout.m_printFlags = kChartPrintPortrait | kChartPrintMonochrome;

  // On a page in memory, pixel by pixel: nothing but black, white and the distribution's grey.
  const RECT frame{0, 0, 4000, 5200};
  Lay(frame);
  Attach();
  GD_DrawRect(dc.get(), frame, 0xFFFFFF);
  DrawPanes(dc.get());
  std::vector<DWORD> pixels(static_cast<std::size_t>(frame.right) * frame.bottom);
  bitmap->GetBitmapBits(static_cast<DWORD>(pixels.size() * 4), pixels.data());
  std::size_t black = 0, grey = 0, other = 0;
  for (DWORD p : pixels) {
    const DWORD rgb = p & 0xFFFFFF;
    black += rgb == 0;
    grey += rgb == 0x808080;
    other += rgb != 0 && rgb != 0x808080 && rgb != 0xFFFFFF;
  }
  EXPECT_GT(black, 10000u);
  EXPECT_GT(grey, 100u);
  // Text is smoothed on a page too; its edge pixels are the only greys of their own.
  EXPECT_LT(other, pixels.size() / 100);

  // The same on a PDF page, as a picture.
  ScratchFolder scratch;
  const std::string pdf = scratch.path() + "/chart.pdf";
  PrinterChoice choice;
  choice.outputFile = pdf;
  CPrinterDC printer;
  ASSERT_TRUE(printer.Open(choice));
  DOCINFO info{sizeof(DOCINFO), "KORVAN KCHART", nullptr, nullptr, 0};
  ASSERT_GT(printer.StartDoc(&info), 0);
  printer.StartPage();
  const int margin = 472;
  Lay(RECT{margin, margin, printer.GetDeviceCaps(HORZRES) - 354, printer.GetDeviceCaps(VERTRES) - 354});
  DrawPanes(&printer);
  printer.EndPage();
  printer.EndDoc();
  const PictureFolder pictures;
  const std::string out = pictures + "chart-panes-print-mono.png";
  ASSERT_TRUE(pdftools::PageToPng(pdf, out, 60));
  const SavedPicture page(out);
  ASSERT_TRUE(page.Read());
  EXPECT_GT(page.CountColour(page.Whole(), 0x000000), 1000u);
  EXPECT_EQ(page.CountColoured(page.Whole()), 0u);
}

}  // namespace
