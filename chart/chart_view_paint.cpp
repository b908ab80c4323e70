// The chart view's painting: the parts in their order over the base colour, then the cursors, the
// dragged divider's marker lines and the size grip.
#include "chart/chart_price.h"
#include "chart/chart_readout.h"
#include "chart/chart_scale.h"
#include "chart/chart_view.h"
#include "chart/chart_volume.h"
#include "chart/special_pane.h"
#include "libs/paintkit/paintkit.h"
#include "platform/afx/dc.h"

namespace {

constexpr int kGripBitmapSize = 10;
constexpr COLORREF kGripTransparent = 0x808000;

}  // namespace

void CKChartView::OnPaint() {
  // Constructed before the early return, because BeginPaint is what validates the window; without
  // it Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  if (m_listMode != 0 || m_pPrice == nullptr) return;
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_pSettings->colors[kCcBase]);
  m_pPrice->Draw(&dc);
  m_pVolume->Draw(&dc);
  m_pScale->Draw(&dc);
  m_pReadout->Paint(&dc);
  m_pSpecial->Draw(&dc);
  const CKChartLayout& l = m_layout;
  // The parts above have painted over the old XOR lines, so each cursor is drawn exactly once
  // here. The paint DC is clipped to the update region, which leaves the lines outside it as they
  // were.
  if (l.m_dateCursorOn != 0) m_pReadout->DrawDateCursor(&dc, l.m_cursorBar);
  if (l.m_priceCursorOn != 0) {
    // A move has just computed the value; otherwise the scale may have changed under the cursor.
    if (m_priceLabelPending == 0) UpdatePriceCursor();
    m_priceLabelPending = 0;
    m_pReadout->DrawPriceCursor(&dc, l.m_priceCursorY);
    m_pReadout->DrawPriceLabel(&dc, l.m_priceCursorY);
  }
  // The marks were painted over too; they must be back, or the next mouse move would draw them
  // where it means to erase them.
  if (m_dividerDrag != 0) DrawDividerMarks(&dc);
  if (l.m_printMode == 0) DrawSizeGrip(&dc);
}

// Draws in XOR, so a second call with the same m_dividerY erases the first. A drag therefore calls
// it before and after changing m_dividerY. With m_dividerY 200 and a strip 12 high, the lines are
// at 201 and 211.
void CKChartView::DrawDividerMarks(CDC* dc) const {
  const CKChartLayout& l = m_layout;
  CPen pen(PS_SOLID, 1, m_pSettings->colors[kCcLine]);
  CPen* oldPen = dc->SelectObject(&pen);
  const int oldRop = dc->SetROP2(R2_XORPEN);
  const int height = l.m_dateStrip.bottom - l.m_dateStrip.top;
  for (const int y : {m_dividerY + 1, m_dividerY + height - 1}) {
    dc->MoveTo(l.m_plot.left, y);
    dc->LineTo(l.m_plot.right, y);
  }
  // The pen is a local object and must be out of the DC before it is destroyed.
  dc->SetROP2(oldRop);
  dc->SelectObject(oldPen);
}

void CKChartView::DrawSizeGrip(CDC* dc) {
  const RECT& grip = m_layout.m_sizeGrip;
  if (CRect(grip).IsRectEmpty()) return;
  GD_Draw3DBox(dc, grip, m_gripPressed != 0 ? GD_SUNKEN : GD_RAISED, static_cast<COLORREF>(-1),
               static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1));
  // Centres the bitmap in the grip: a grip 16 wide puts it 3 pixels in from the left.
  GD_DrawTransBitmap(dc, &m_gripBitmap, grip.left + (grip.right - grip.left - kGripBitmapSize) / 2,
                     grip.top + (grip.bottom - grip.top - kGripBitmapSize) / 2, 0, kGripTransparent, -1, -1);
}
