/*
 * Prints text lines as one document per copy, split into pages that carry the print frame, a
 * column header and evenly spaced rows. PrintErrBrandLines opens the job, sizes the font and runs
 * the copies; PrintPages draws one copy and returns false on a failed page, upon which that
 * document is aborted and the remaining copies are dropped.
 */
#include "issuedata/err_brand_print.h"

#include <algorithm>

#include "platform/afx/gdi.h"
#include "platform/win/logfont.h"
#include "platform/win/user.h"
#include "widgets/print_job.h"

namespace {

constexpr int kScreenFontHeight = 12;

// The document's pages; false when a page could not be started or ended.
bool PrintPages(CPrinterDC& printer, CPrintFrame& frame, CFont& font, const char* header,
                const std::vector<std::string>& lines) {
  CFont* old = printer.SelectObject(&font);
  const RECT& body = frame.m_bodyRect;
  const int lineHeight = std::max<int>(printer.GetTextExtent("0", 1).cy, 1);
  // The header line and the lines of one page share the body, evenly spaced.
  const int perPage = std::max((body.bottom - body.top) / lineHeight, 2);
  const int spacing = (body.bottom - body.top) / perPage;
  const int rowsPerPage = perPage - 1;
  const int count = static_cast<int>(lines.size());
  bool ok = true;
  short page = 1;
  // The test for page 1 lets an empty list still print one page with its header.
  for (int first = 0; ok && (first < count || page == 1); first += rowsPerPage, ++page) {
    if (printer.StartPage() <= 0) {
      ok = false;
      break;
    }
    frame.DrawHeader();
    printer.SelectObject(&font);
    printer.SetBkMode(TRANSPARENT);
    printer.TextOut(body.left, body.top, header, static_cast<int>(std::string(header).size()));
    const int last = std::min(first + rowsPerPage, count);
    for (int i = first; i < last; ++i) {
      const std::string& line = lines[i];
      printer.TextOut(body.left, body.top + (i - first + 1) * spacing, line.c_str(), static_cast<int>(line.size()));
    }
    frame.DrawFooter(page, 1, 1);
    ok = printer.EndPage() > 0;
  }
  // The font belongs to the caller and is deleted there, so it must not stay selected in the
  // printer's context.
  printer.SelectObject(old);
  return ok;
}

}  // namespace

int PrintErrBrandLines(CWnd* owner, const char* title, const char* header, const std::vector<std::string>& lines) {
  CPrintJob job(owner, PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE);
  const CPrintJob::Outcome opened = job.Open();
  if (opened == CPrintJob::Cancelled) return 0;
  bool ok = opened == CPrintJob::Ready;
  if (ok) {
    CPrinterDC* printer = job.Printer();
    CPrintFrame& frame = job.Frame();
    frame.SetCaption(title);
    // The list's screen size, scaled to the printer's resolution.
    const int screenDpi = std::max(job.Screen()->GetDeviceCaps(LOGPIXELSX), 1);
    CFont font;
    // A negative height asks for the character height without internal leading. With a 600 dpi
    // printer and a 96 dpi screen it is -12 * 600 / 96 = -75.
    font.CreateFont(-kScreenFontHeight * printer->GetDeviceCaps(LOGPIXELSY) / screenDpi, 0, 0, 0, FW_NORMAL, 0, 0, 0,
                    SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, "ＭＳ ゴシック");
    for (int copy = 0; ok && copy < job.Copies(); ++copy) {
      ok = printer->StartDoc("KORVAN Error Brand") > 0;
      if (!ok) break;
      if (PrintPages(*printer, frame, font, header, lines)) {
        ok = printer->EndDoc() > 0;
      } else {
        printer->AbortDoc();
        ok = false;
      }
    }
  }
  if (!ok) {
    MessageBox(owner != nullptr ? owner->GetSafeHwnd() : 0, "印刷できませんでした。", title, MB_OK | MB_ICONEXCLAMATION);
    return -1;
  }
  return 1;
}
