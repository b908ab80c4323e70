// The overview on one printed page: in the list view every universe against both change bases,
// enlarged one universe (stacked in portrait), inside a frame within the page margins.
#include "platform/win/user.h"
#include "realtime/market_overview_wnd.h"
#include "settings/sys_env.h"
#include "widgets/print_job.h"

namespace {

constexpr DWORD kPrintDialogFlags = 0x10080C;
constexpr double kInchesPerMm = 0.0393701;

// Page margins in printer dots, all with the horizontal resolution.
int MarginDots(DWORD mm, int dpi) { return static_cast<int>(mm * dpi * kInchesPerMm); }

}  // namespace

int CMarketOverviewWnd::ScreenDpi(CDC* screen) const {
  // Before the first paint nothing was measured: the screen's own resolution stands in.
  const int dpi = m_logPixelsX != 0 ? m_logPixelsX : screen->GetDeviceCaps(LOGPIXELSX);
  // The result is used as a divisor for the pen width and the font scale, so it must never be
  // zero.
  return dpi > 0 ? dpi : 96;
}

int CMarketOverviewWnd::PrintFontScale(int printerDpi, int screenDpi, bool list) {
  // At 600 dpi against 96 the list gets 4 (4.17 cut) and the enlarged view 6. A result of 0, as
  // with equal resolutions in the list, is taken by the chart as 1.
  return list ? static_cast<int>(static_cast<double>(printerDpi) / screenDpi * 2.0 / 3.0) : printerDpi / screenDpi;
}

int CMarketOverviewWnd::Print(BYTE viewFlags, MarketUniverseKey key) {
  CPrintJob job(this, kPrintDialogFlags);
  if (job.Open() != CPrintJob::Ready) return 0;
  CPrinterDC* printer = job.Printer();
  CPrintFrame& frame = job.Frame();
  frame.SetCaption("総合市況");
  const bool portrait = printer->DevMode().dmOrientation == DMORIENT_PORTRAIT;
  // No document is open after a failed start, so this path returns without AbortDoc.
  if (printer->StartDoc("KORVAN GRAPH") <= 0) {
    MessageBox("印刷を開始できませんでした。", "総合市況", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  bool ok = printer->StartPage() > 0;
  if (ok) {
    frame.DrawHeader();
    PrintBody(printer, ScreenDpi(job.Screen()), portrait, viewFlags, key);
    frame.DrawFooter(1, 1, 1);
    ok = printer->EndPage() > 0;
  }
  // EndDoc is reached only when the page started and ended properly; a failure at any of these
  // steps leads to the abort below.
  ok = ok && printer->EndDoc() > 0;
  if (!ok) {
    printer->AbortDoc();
    MessageBox("印刷できませんでした。", "総合市況", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  return 1;
}

void CMarketOverviewWnd::PrintBody(CDC* printer, int screenDpi, bool portrait, BYTE viewFlags,
                                   MarketUniverseKey key) {
  using namespace SysEnv::Common;
  const int dpi = printer->GetDeviceCaps(LOGPIXELSX);
  const int width = printer->GetDeviceCaps(HORZRES);
  const int height = printer->GetDeviceCaps(VERTRES);
  const RECT area{MarginDots(PrintMargineLeft, dpi), MarginDots(PrintMargineTop, dpi),
                  width - MarginDots(PrintMargineRight, dpi), height - MarginDots(PrintMargineBottom, dpi)};
  // About as thick as one screen pixel: 600 / 96 gives 6 dots. The pen stays selected through the
  // whole body, so the outlines of charts and swatches get the same width as the frame.
  CPen pen(PS_SOLID, dpi / screenDpi, 0);
  CPen* oldPen = printer->SelectObject(&pen);
  printer->MoveTo(area.left, area.top);
  printer->LineTo(area.left, area.bottom);
  printer->LineTo(area.right, area.bottom);
  printer->LineTo(area.right, area.top);
  printer->LineTo(area.left, area.top);
  if ((viewFlags & MarketView::List) != 0) {
    MarketUniverse cells[kPrintCells] = {};
    // Each key fills two neighbouring cells, as DrawAllUniverses expects when printing.
    for (int i = 0; i < 2 * kMarketUniverseCount; ++i) cells[i].key = kMarketUniverseKeys[i / 2];
    LayoutCells(area, cells, kPrintCells, portrait ? 4 : 8);
    DrawAllUniverses(printer, cells, 2 * kMarketUniverseCount, viewFlags, kMarketPrint,
                     PrintFontScale(dpi, screenDpi, true));
    // The last cell of the grid is left over for the legend.
    DrawLegend(printer, cells[kPrintCells - 1].cell, kMarketPrint);
  } else {
    DrawEnlarged(printer, area, key, kMarketPrint, portrait, PrintFontScale(dpi, screenDpi, false));
  }
  // Deselected before the local pen is destroyed.
  printer->SelectObject(oldPen);
}
