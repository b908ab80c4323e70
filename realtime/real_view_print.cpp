// The chart's printout: the compressed chart of size 0 scaled to the page, in a box with the
// title, the date and the program's name.
#include <cstdio>
#include <memory>

#include "platform/afx/printer_dc.h"
#include "platform/win/clock.h"
#include "realtime/color_palette.h"
#include "realtime/real_chart_painter.h"
#include "realtime/real_prt.h"
#include "realtime/real_view.h"

namespace {

constexpr int kPrintBlack = 0;
constexpr int kRed = 1;

void MakePrintFont(CFont& font, int height, int width) {
  font.CreateFont(height, width, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, "ＭＳ明朝");
}

void Text(CDC& dc, int x, int y, UINT align, const char* text) {
  dc.SetTextAlign(align);
  dc.TextOut(x, y, text, static_cast<int>(std::char_traits<char>::length(text)));
}

void PrintRealChartPage(CDC& dc, const RealChartPlot& source, const char* title, int kind, bool points) {
  const int pageWidth = dc.GetDeviceCaps(HORZRES);
  const int pageHeight = dc.GetDeviceCaps(VERTRES);
  // One layout unit in device pixels, sized so that 232 units, the plot's width, take about 70% of
  // the page. A page 4800 wide gives 48 * 70 = 3360, and 3360 / 232 = 14; the box is then 308 * 14
  // = 4312 wide and starts at 244.
  const int u = ((pageWidth / 100) * 70) / 232;
  const int boxWidth = 308 * u;
  const int boxLeft = (pageWidth - boxWidth) / 2;
  const int boxTop = pageWidth > pageHeight ? pageHeight / 6 : pageHeight / 9;
  const int boxBottom = boxTop + 106 * u;
  // The 38 units between box and plot on either side hold the price labels.
  const int plotLeft = boxLeft + 38 * u;
  const int plotRight = boxLeft + 270 * u;
  const int plotBottom = boxTop + 90 * u;

  // The records and days as the view has them, the scale made anew for the printed plot's height.
  auto scaled = std::make_unique<RealChartPlot>(source);
  // Placing rewrites the copy, so the view's m_plot keeps the scale that its window is painted
  // with.
  RealChartPlot& plot = *scaled;
  const RealPlotFrame frame{72.0 * u, 4.0 * u, 90 * u};
  PlaceRealPlot(frame, plot);

  CFont font;
  MakePrintFont(font, 8 * u, 4 * u);
  // The old font goes back at the end, before the local font's destructor deletes it: GDI objects
  // must not be deleted while selected.
  CFont* oldFont = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(g_colorPalette.Color(kPrintBlack));
  const int headY = boxTop - 8 * u - 10;
  Text(dc, boxLeft, headY, TA_LEFT | TA_TOP, title);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char date[48];
  std::snprintf(date, sizeof date, "%4d年 %2d月 %2d日", now.wYear, now.wMonth, now.wDay);
  Text(dc, boxLeft + boxWidth, headY, TA_RIGHT | TA_TOP, date);

  const RealChartCanvas canvas{&dc, plotLeft, boxTop, plotRight - plotLeft, frame, plotBottom + u,
                               kPrintBlack, 8, kPrintBlack, kRed, kRed, 4};
  PaintRealTimeAxis(canvas, plot);
  PaintRealGrid(canvas, plot);
  PaintRealPriceLabels(canvas, plot, plotLeft - u, plotRight + u);
  // Only the curve is clipped to the plot. RestoreDC(-1) undoes this latest save, otherwise the
  // clip would cut the thick border lines drawn on the plot's edges below.
  dc.SaveDC();
  dc.IntersectClipRect(plotLeft, boxTop, plotRight, plotBottom);
  PaintRealCurve(canvas, plot, kind, points);
  dc.RestoreDC(-1);

  g_colorPalette.Line(dc, plotLeft, boxTop, plotLeft, plotBottom, kPrintBlack, 2, 0);
  g_colorPalette.Line(dc, plotRight, boxTop, plotRight, plotBottom, kPrintBlack, 2, 0);
  g_colorPalette.Line(dc, plotLeft, plotBottom, plotRight, plotBottom, kPrintBlack, 2, 0);
  CPen frameLine(PS_SOLID, 4, g_colorPalette.Color(kPrintBlack));
  CPen* oldPen = dc.SelectObject(&frameLine);
  // Without the null brush Rectangle would fill the box and cover the finished chart.
  CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
  dc.Rectangle(boxLeft, boxTop, boxLeft + boxWidth, boxBottom);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
  Text(dc, boxLeft + boxWidth, boxBottom + 3, TA_RIGHT | TA_TOP, "「Tesvane」Brenlowバージョン");
  dc.SelectObject(oldFont);
}

}  // namespace

void CRealView::PrintChart() {
  CRealPrt dialog(FALSE, PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE, this);
  if (dialog.DoModal() != IDOK) return;
  auto* printer = dynamic_cast<CPrinterDC*>(dialog.GetPrinterDC());
  if (printer == nullptr) return;
  DOCINFO info{sizeof(DOCINFO), "KORVAN DEDUVI", nullptr, nullptr, 0};
  // On failure no document has been started, so there is nothing to abort; the later failures must
  // call AbortDoc.
  if (printer->StartDoc(&info) <= 0) return;
  if (printer->StartPage() <= 0) {
    printer->AbortDoc();
    return;
  }
  PrintRealChartPage(*printer, m_plot, m_title, m_look.kind, m_look.points == 1);
  if (printer->EndPage() <= 0) {
    printer->AbortDoc();
    return;
  }
  printer->EndDoc();
}
