/*
 * Prints the caption and time above a page's body and the brand line and page number below it.
 * Prepare comes first: it keeps the printer DC, turns the margins into a body, a header and a
 * footer rectangle, and works out the size of both bands in screen pixels. DrawHeader and
 * DrawFooter then lay out their text in those screen pixels, and InBand maps them onto the
 * printer. The DC is only borrowed and must stay valid until the last band is drawn.
 */
#include "widgets/print_frame.h"

#include <cstring>

#include "platform/win/clock.h"

namespace {

// Millimetres to printer pixels: the integer part of (mm x dpi) / 25.4, with 1/25.4 as the
// frame has always written it.
LONG MmToPixels(int mm, int dpi) { return static_cast<LONG>(static_cast<double>(mm * dpi) * 0.03937008); }

// The band in screen pixels. Without a known scale (no screen DC) the band keeps printer pixels
// rather than dividing by zero.
RECT LogicalBand(const RECT& device, double scaleX, double scaleY) {
  // With a scale of 6.25, a band 4800 printer pixels wide becomes 768 screen pixels wide. The band
  // always starts at (0, 0), whatever its place on the page.
  const double sx = scaleX > 0.0 ? scaleX : 1.0;
  const double sy = scaleY > 0.0 ? scaleY : 1.0;
  return RECT{0, 0, static_cast<LONG>((device.right - device.left) / sx),
              static_cast<LONG>((device.bottom - device.top) / sy)};
}

}  // namespace

CPrintFrame::CPrintFrame() : m_brandLine("KORVAN 「Tesvane」Brenlowバージョン") {
  LOGFONT lf{};
  // A negative height asks for the character height without internal leading, here in the logical
  // units that InBand sets up.
  lf.lfHeight = -12;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfOutPrecision = OUT_STROKE_PRECIS;
  lf.lfClipPrecision = CLIP_STROKE_PRECIS;
  lf.lfQuality = DRAFT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_MODERN;
  // The structure starts zeroed and its last byte is never copied over, so the name stays
  // terminated.
  std::strncpy(lf.lfFaceName, "ＭＳ Ｐゴシック", LF_FACESIZE - 1);
  m_font.CreateFontIndirect(&lf);
}

// InBand restores the DC after each band, so the font is no longer selected there when it is
// deleted.
CPrintFrame::~CPrintFrame() { m_font.DeleteObject(); }

void CPrintFrame::CalcScale(CDC* screenDC, CDC* printerDC, double* scaleX, double* scaleY) {
  // Without both DCs the outputs keep their former values. A 600 dpi printer and a 96 dpi screen
  // give 6.25.
  if (screenDC == nullptr || printerDC == nullptr) return;
  *scaleX = static_cast<double>(printerDC->GetDeviceCaps(LOGPIXELSX)) / screenDC->GetDeviceCaps(LOGPIXELSX);
  *scaleY = static_cast<double>(printerDC->GetDeviceCaps(LOGPIXELSY)) / screenDC->GetDeviceCaps(LOGPIXELSY);
}

void CPrintFrame::Prepare(CDC* screenDC, CDC* printerDC, int leftMm, int topMm, int rightMm, int bottomMm) {
  if (printerDC == nullptr) return;
  m_pDC = printerDC;
  // The scales must be set before the LogicalBand calls below use them.
  CalcScale(screenDC, printerDC, &m_scaleX, &m_scaleY);
  m_marginsMm = RECT{leftMm, topMm, rightMm, bottomMm};
  const LONG w = printerDC->GetDeviceCaps(HORZRES);
  const LONG h = printerDC->GetDeviceCaps(VERTRES);
  const int dx = printerDC->GetDeviceCaps(LOGPIXELSX);
  const int dy = printerDC->GetDeviceCaps(LOGPIXELSY);
  // A margin of 10 mm at 600 dpi is 6000 * 0.03937008, cut to 236 pixels.
  const LONG left = MmToPixels(leftMm, dx);
  const LONG top = MmToPixels(topMm, dy);
  const LONG right = w - MmToPixels(rightMm, dx);
  const LONG bottom = h - MmToPixels(bottomMm, dy);
  m_bodyRect = RECT{left, top, right, bottom};
  m_headerRect = RECT{left, 0, right, top};
  m_headerLogical = LogicalBand(m_headerRect, m_scaleX, m_scaleY);
  m_footerRect = RECT{left, bottom, right, h};
  m_footerLogical = LogicalBand(m_footerRect, m_scaleX, m_scaleY);
  // The time is taken once here, so pages drawn after one Prepare carry the same time unless
  // SetDateTime is called again.
  SetDateTime();
}

void CPrintFrame::SetCaption(CString caption) { m_caption = caption; }

CString FormatPrintTime() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  CString text;
  // Month and day are padded with a blank and minutes with a zero, so seven minutes past nine ends
  // in 9:07.
  text.Format("%4d年%2d月%2d日 %d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
  return text;
}

void CPrintFrame::SetDateTime() { m_dateTime = FormatPrintTime(); }

template <typename Draw>
void CPrintFrame::InBand(const RECT& logical, const RECT& device, Draw draw) {
  if (m_pDC == nullptr) return;
  // Saving and restoring the DC keeps the font, colours and mapping of a band out of whatever is
  // drawn next.
  const int saved = m_pDC->SaveDC();
  m_pDC->SelectObject(&m_font);
  m_pDC->SetTextColor(m_textColor);
  m_pDC->SetBkMode(TRANSPARENT);
  // The extents below take effect only in a mapping mode that allows them, and this one lets x and
  // y scale separately.
  m_pDC->SetMapMode(MM_ANISOTROPIC);
  m_pDC->SetWindowExt(logical.right - logical.left, logical.bottom - logical.top);
  m_pDC->SetWindowOrg(logical.left, logical.top);
  m_pDC->SetViewportExt(device.right - device.left, device.bottom - device.top);
  m_pDC->SetViewportOrg(device.left, device.top);
  draw();
  m_pDC->RestoreDC(saved);
}

// Uses m_pDC unchecked, so it may be called only from a draw function run by InBand.
void CPrintFrame::DrawBoxed(const CString& text, RECT box) {
  m_pDC->FillSolidRect(&box, m_fillColor);
  m_pDC->DrawText(text, &box, DT_SINGLELINE | DT_CENTER);
}

void CPrintFrame::DrawHeader() {
  const RECT& band = m_headerLogical;
  InBand(band, m_headerRect, [&] {
    if (!m_caption.IsEmpty()) {
      const CSize size = m_pDC->GetTextExtent(m_caption);
      // The box ends half a line above the body: text 12 high fills the band from 18 to 6 above
      // its bottom.
      DrawBoxed(m_caption, RECT{band.left, band.bottom - size.cy / 2 - size.cy, band.left + size.cx,
                                band.bottom - size.cy / 2});
    }
    if (!m_dateTime.IsEmpty()) {
      const CSize size = m_pDC->GetTextExtent(m_dateTime);
      DrawBoxed(m_dateTime, RECT{band.right - size.cx, band.bottom - size.cy / 2 - size.cy, band.right,
                                 band.bottom - size.cy / 2});
    }
  });
}

void CPrintFrame::DrawFooter(short page, short part, short parts) {
  const RECT& band = m_footerLogical;
  InBand(band, m_footerRect, [&] {
    if (!m_brandLine.IsEmpty()) {
      const CSize size = m_pDC->GetTextExtent(m_brandLine);
      DrawBoxed(m_brandLine, RECT{band.right - size.cx, band.top + size.cy / 2, band.right,
                                  band.top + size.cy / 2 + size.cy});
    }
    CString label;
    if (parts <= 1) {
      label.Format("%d", page);
    } else {
      // Part 1 becomes A, as 1 + 64 is its character code; page 3, part 2 prints as 3-B.
      label.Format("%d-%c", page, part + 64);
    }
    const CSize size = m_pDC->GetTextExtent(label);
    // Half the width is the centre only because the logical band starts at x 0.
    const LONG middle = (band.right - band.left) / 2;
    DrawBoxed(label, RECT{middle - size.cx / 2, band.top + size.cy / 2, middle + size.cx / 2,
                          band.top + size.cy / 2 + size.cy});
  });
}
