// Printing a chart: one page per issue, the panes laid out inside the page margins and scaled by
// the printer's resolution over the screen's, framed, with the issue's line and the print time
// above the frame. The view's state is changed only while it prints and restored afterwards.
#include <algorithm>
#include <cstdio>

#include "chart/chart_issue.h"
#include "chart/chart_price.h"
#include "chart/chart_readout.h"
#include "chart/chart_scale.h"
#include "chart/chart_view.h"
#include "chart/chart_volume.h"
#include "chart/special_pane.h"
#include "issuedata/engine/market_name.h"
#include "libs/paintkit/paintkit.h"
#include "platform/afx/print_dialog.h"
#include "platform/win/user.h"
#include "settings/sys_env.h"
#include "widgets/print_frame.h"

namespace {

constexpr char kDocumentName[] = "KORVAN KCHART";
// A 10 mm margin at 600 dpi is 600 × 10 × 0.03937008 = 236.2, cut to 236 printer pixels.
constexpr float kInchPerMm = 0.03937008f;
constexpr DWORD kDispEtcShown = 0x11;

// Printer pixels of a margin in millimetres, truncated.
LONG MarginPixels(int dpi, DWORD mm) { return static_cast<LONG>(static_cast<float>(dpi) * static_cast<float>(mm) * kInchPerMm); }

void SayPrintFailed(CWnd* owner) {
  owner->MessageBox("印刷できませんでした。", "株価ﾁｬｰﾄ", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// Returns 0 only when the dialog is not confirmed. A failed print still returns 1, since the
// message box has already told the user. issueIndexes is read only in a continuous print.
DWORD CKChartView::Print(const WORD* issueIndexes, SHORT count) {
  CPrintDialog dlg(FALSE, PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_SHOWHELP, this);
  if (dlg.DoModal() != IDOK) return 0;
  auto* printer = static_cast<CPrinterDC*>(dlg.GetPrinterDC());
  if (printer == nullptr) {
    SayPrintFailed(this);
    return 1;
  }

  // The flags outlive one job, so the last job's orientation and monochrome bits go first. The
  // continuous bit stays, because PrintContinuous has just set it.
  m_layout.m_printFlags &= static_cast<std::uint16_t>(~(kChartPrintPortrait | kChartPrintLandscape | kChartPrintMonochrome));
  m_layout.m_printFlags |= dlg.GetDevMode()->dmOrientation == DMORIENT_LANDSCAPE ? kChartPrintLandscape : kChartPrintPortrait;
  CDC* screen = GetDC();
  m_resolution[0] = screen->GetDeviceCaps(LOGPIXELSX);
  m_resolution[1] = screen->GetDeviceCaps(LOGPIXELSY);
  ReleaseDC(screen);
  m_resolution[2] = printer->GetDeviceCaps(LOGPIXELSX);
  m_resolution[3] = printer->GetDeviceCaps(LOGPIXELSY);
  const int pageWidth = printer->GetDeviceCaps(HORZRES);
  const int pageHeight = printer->GetDeviceCaps(VERTRES);

  const std::int16_t firstVisible = m_layout.m_firstVisible;
  m_layout.m_printMode = 1;
  // The whole record is copied because the steps below overwrite its shown items and its colours.
  // The copy goes back once the job is over.
  const ChartSettingsRec kept = m_printSettings;
  // With a count of 0 the flag alone is not enough: the job becomes one page of the window's own
  // chart.
  const bool continuous = (m_layout.m_printFlags & kChartPrintContinuous) != 0 && count > 0;
  if (m_printSettings.ChartColorMode == 1) m_layout.m_printFlags |= kChartPrintMonochrome;
  if (!continuous) {
    // The window prints what it shows.
    m_printSettings.ChartDispPrice = m_dispSettings.ChartDispPrice;
    m_printSettings.ChartDispVolume = m_dispSettings.ChartDispVolume;
    m_printSettings.ChartDispAnalys = m_dispSettings.ChartDispAnalys;
    m_printSettings.ChartDispEtc = m_dispSettings.ChartDispEtc;
    m_printSettings.ChartDateCalcu = m_dispSettings.ChartDateCalcu;
  }
  if (m_layout.m_printFlags & kChartPrintMonochrome) SetChartMonochromeColors(&m_printSettings);
  m_pSettings = &m_printSettings;
  ApplySettings(kApplyPanes);
  // Set after the monochrome colours, so the paper stays white whichever base colour they or the
  // settings brought.
  m_printSettings.colors[kCcBase] = 0xFFFFFF;
  m_layout.m_specialShown = (m_printSettings.ChartDispEtc & kDispEtcShown) != 0 ? 1 : 0;

  DOCINFO info{sizeof(DOCINFO), kDocumentName, nullptr, nullptr, 0};
  bool printed = printer->StartDoc(&info) > 0;
  if (printed) {
    // A page that fails ends the print; the pages before it still go out, except that a single
    // page whose end failed drops the document.
    const int pages = continuous ? count : 1;
    for (int i = 0; i < pages && printed; ++i) {
      printed = printer->StartPage() > 0;
      if (!printed) break;
      if (continuous) ChangeIssue(static_cast<SHORT>(issueIndexes[i]));
      DrawPrintPage(printer, pageWidth, pageHeight);
      printed = printer->EndPage() > 0;
    }
    if (printed || continuous) {
      // EndDoc stands first in the condition so that it is called even after a failed page. If the
      // third of five pages fails, the document is still closed, yet printed stays false and the
      // message appears.
      printed = printer->EndDoc() > 0 && printed;
    } else {
      printer->AbortDoc();
    }
  }
  if (!printed) SayPrintFailed(this);

  // What was switched for the printer is put back before Relayout, so that the window is not laid
  // out with the printer's scale or settings.
  m_printSettings = kept;
  m_pSettings = &m_dispSettings;
  m_layout.m_printMode = 0;
  m_layout.m_printScale = 1;
  m_layout.m_firstVisible = firstVisible;
  Relayout();
  return 1;
}

DWORD CKChartView::PrintContinuous(const WORD* issueIndexes, SHORT count) {
  // Print reads this bit to choose between the list and the window's own chart, so it is set for
  // this one call and cleared whatever the result.
  m_layout.m_printFlags |= kChartPrintContinuous;
  const DWORD confirmed = Print(issueIndexes, count);
  m_layout.m_printFlags &= static_cast<std::uint16_t>(~kChartPrintContinuous);
  return confirmed;
}

// Relies on Print having filled m_resolution and pointed m_pSettings at the print settings. The
// layout is computed first, then the panes receive it and draw; the outline and header come last,
// around the finished panes.
void CKChartView::DrawPrintPage(CDC* dc, int pageWidth, int pageHeight) {
  const int dpiX = m_resolution[2];
  const int dpiY = m_resolution[3];
  CRect frame(MarginPixels(dpiX, SysEnv::Common::PrintMargineLeft), MarginPixels(dpiY, SysEnv::Common::PrintMargineTop),
              pageWidth - MarginPixels(dpiX, SysEnv::Common::PrintMargineRight),
              pageHeight - MarginPixels(dpiY, SysEnv::Common::PrintMargineBottom));
  // A printer coarser than the screen still prints at scale 1, never 0.
  const int screenDpi = std::max(1, m_resolution[0]);
  // The division is in whole numbers: 600 dpi over a 96 dpi screen gives 6, not 6.25. The
  // horizontal resolutions alone decide it.
  m_layout.m_printScale = static_cast<std::uint16_t>(std::max(1, dpiX / screenDpi));
  m_layout.Compute(frame, m_ratioMode);
  m_pPrice->SetMode(7);
  m_pVolume->SetMode(7);

  const ChartSettingsRec* s = m_pSettings;
  m_pPrice->SetData(&m_layout, s, &m_series, &m_indicators, m_issueIndex);
  m_pVolume->SetData(&m_layout, s, &m_series, &m_indicators, m_issueIndex);
  m_pScale->SetData(&m_layout, s, &m_series, &m_indicators);
  m_pReadout->SetData(&m_layout, s, &m_series, &m_indicators);
  m_pSpecial->SetData(&m_layout, s, &m_series, &m_indicators);
  m_pPrice->Draw(dc);
  m_pVolume->Draw(dc);
  m_pScale->Draw(dc);
  m_pReadout->Paint(dc);
  m_pSpecial->Draw(dc);

  const COLORREF line = s->colors[kCcLine];
  const RECT& top = m_layout.m_topBox;
  const RECT& bottom = m_layout.m_bottomBox;
  GD_DrawLine(dc, top.left, top.bottom, top.right, top.bottom, line, PS_SOLID, 1);
  GD_DrawLine(dc, bottom.left, bottom.bottom, bottom.right, bottom.bottom, line, PS_SOLID, 1);

  const int scale = m_layout.m_printScale;
  // Grown by the pen's width so that the thick outline stays off the panes: at scale 6 the frame
  // moves out 6 pixels while the pen reaches about 3 inward.
  frame.InflateRect(scale, scale);
  CPen pen(PS_SOLID, scale, line);
  CPen* oldPen = dc->SelectObject(&pen);
  // Rectangle fills its inside with the current brush; without the null brush it would paint over
  // the panes just drawn.
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  dc->Rectangle(&frame);
  dc->SelectObject(oldBrush);
  // GDI does not delete a pen that is still selected, so the old one returns before the local pen
  // is destroyed.
  dc->SelectObject(oldPen);
  DrawPrintHeader(dc, frame);
}

void CKChartView::DrawPrintHeader(CDC* dc, const RECT& frame) {
  const IssueEntry* entry = ChartIssueEntry(m_issueIndex);
  char issue[128];
  // snprintf cuts an overlong line to 127 bytes. An issue without an entry prints an empty name,
  // and a bar kind of 3 or more takes heading 0.
  std::snprintf(issue, sizeof issue, "%s %4d %s  %s", FullMarketName(m_brand.market), m_brand.code,
                entry != nullptr ? entry->name : "", BarKindHeading(BarKind() < 3 ? BarKind() : 0));
  const CString when = FormatPrintTime();

  CFont* oldFont = dc->SelectObject(&m_layout.m_labelFont);
  const COLORREF oldText = dc->SetTextColor(0x000000);
  const COLORREF oldBack = dc->SetBkColor(m_pSettings->colors[kCcBase]);
  const int oldMode = dc->SetBkMode(OPAQUE);
  const int y = frame.top - (m_layout.m_lineHeight + m_layout.m_textOffset);
  dc->TextOut(frame.left, y, issue, static_cast<int>(std::char_traits<char>::length(issue)));
  // The width depends on the selected font, so it is measured after the label font is in. A time
  // 600 pixels wide in a frame ending at 4700 starts at 4100.
  const CSize size = dc->GetTextExtent(when);
  dc->TextOut(frame.right - size.cx, y, when);
  dc->SetBkMode(oldMode);
  dc->SetBkColor(oldBack);
  dc->SetTextColor(oldText);
  dc->SelectObject(oldFont);
}
