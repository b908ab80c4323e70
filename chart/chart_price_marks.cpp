// The price pane's line charts drawn from the bars' states (new-price bars, kagi) and the swing
// labels that date the turning points.
#include <algorithm>
#include <cstdio>

#include "chart/chart_price.h"
#include "chart/chart_values.h"

namespace {

// Swing directions.
enum Swing { kSwingNone, kSwingRising, kSwingFalling };

}  // namespace

void CKChartPrice::DrawNewPriceBars(CDC* dc) {
  const NewPriceRec& r = m_pIndicators->newPrice;
  const CKChartLayout& l = *m_pLayout;
  const int w = l.m_barWidth;
  const int first = std::max<int>(l.m_firstVisible, 0);
  const int end = l.VisibleEnd(BarCount());
  CPen rising(PS_SOLID, 1, m_pSettings->colors[kCcPSinnePosi]);
  CBrush falling(m_pSettings->colors[kCcPSinneNega]);
  CPen* old = dc->SelectObject(&rising);
  int topRow = 0;
  int bottomRow = 0;
  for (int bar = first; bar < end; ++bar) {
    const std::uint16_t state = r.state[bar];
    if (bar == first || (state & kNewPriceNewLine)) {
      topRow = std::min(RowOf(r.top[bar]), RowOf(r.bottom[bar]));
      bottomRow = std::max(RowOf(r.top[bar]), RowOf(r.bottom[bar]));
    }
    const int left = l.m_plot.left + w / 2 + (bar - first) * w;
    const int right = left + w;
    if (state & kNewPriceRising) {
      // The edges of one hollow box per rising line: top and bottom on every bar, the sides where
      // the line starts and ends.
      dc->MoveTo(left, topRow);
      dc->LineTo(right, topRow);
      dc->MoveTo(left, bottomRow);
      dc->LineTo(right, bottomRow);
      if (state & kNewPriceNewLine) {
        dc->MoveTo(left, topRow);
        dc->LineTo(left, bottomRow + 1);
      }
      if (state & kNewPriceLineEnds) {
        dc->MoveTo(right - 1, topRow);
        dc->LineTo(right - 1, bottomRow + 1);
      }
    } else if (state & kNewPriceFalling) {
      const RECT box{left, topRow, right, bottomRow + 1};
      dc->FillRect(&box, &falling);
    }
  }
  dc->SelectObject(old);
}

void CKChartPrice::DrawKagi(CDC* dc) {
  const KagiRec& r = m_pIndicators->kagi;
  const CKChartLayout& l = *m_pLayout;
  const int first = std::max<int>(l.m_firstVisible, 0);
  const int end = l.VisibleEnd(BarCount());
  if (first >= end) return;
  CPen positive(PS_SOLID, 1, m_pSettings->colors[kCcPKagiPosi]);
  CPen negative(PS_SOLID, 1, m_pSettings->colors[kCcPKagiNega]);
  CPen* old = dc->SelectObject(&positive);
  dc->MoveTo(l.VisibleBarX(0), RowOf(r.price[first]));
  for (int bar = first + 1; bar < end; ++bar) {
    const int x = l.VisibleBarX(bar - first);
    const std::uint16_t flags = r.flags[bar];
    if (flags & kKagiSplit) {
      dc->MoveTo(x, RowOf(r.price[bar]));
      continue;
    }
    CPen* kind = (flags & kKagiKindNegative) ? &negative : &positive;
    CPen* other = kind == &negative ? &positive : &negative;
    dc->SelectObject((flags & kKagiKindChange) ? other : kind);
    dc->LineTo(x, dc->GetCurrentPosition().y);
    if (flags & kKagiTurn) {
      if (flags & kKagiKindChange) {
        // The old kind runs on to the last peak or trough; the new one takes over from there.
        const std::int32_t turn = m_pIndicators->FindKagiTurn(r, bar);
        if (turn >= 0) dc->LineTo(x, RowOf(turn));
        dc->SelectObject(kind);
      }
      dc->LineTo(x, RowOf(r.price[bar]));
    }
  }
  dc->SelectObject(old);
}

void CKChartPrice::DrawSwingLabels(CDC* dc) {
  const KChartSeries& s = *m_pSeries;
  const int count = BarCount();
  if (count < 2) return;
  LOGFONT lf = m_pSettings->dateFont;
  lf.lfHeight *= m_pLayout->m_printScale;
  lf.lfWidth *= m_pLayout->m_printScale;
  CFont font;
  font.CreateFontIndirect(&lf);
  const float p = m_pSettings->ChartDateCalcu * 0.01f;
  auto mid = [&s](int bar) { return static_cast<std::int32_t>((static_cast<std::int64_t>(s.close[bar]) + s.open[bar]) / 2); };
  std::int32_t ref = mid(0);
  Swing state = kSwingNone;
  int last = 0;
  for (int bar = 1; bar < count; ++bar) {
    const std::int32_t m = mid(bar);
    if (static_cast<float>(m) > static_cast<float>(ref) * (1.0f + p)) {
      if (state == kSwingFalling) DrawSwingLabel(dc, &font, false, last, bar);
      state = kSwingRising;
    } else if (static_cast<float>(m) < static_cast<float>(ref) - p * static_cast<float>(ref)) {
      if (state == kSwingRising) DrawSwingLabel(dc, &font, true, last, bar);
      state = kSwingFalling;
    } else {
      continue;
    }
    last = bar;
    ref = m;
  }
}

void CKChartPrice::DrawSwingLabel(CDC* dc, CFont* font, bool peak, int from, int to) {
  const KChartSeries& s = *m_pSeries;
  const CKChartLayout& l = *m_pLayout;
  // The first bar of the range with its extreme.
  int bar = from;
  for (int k = from + 1; k <= to; ++k) {
    if (peak ? s.high[k] > s.high[bar] : s.low[k] < s.low[bar]) bar = k;
  }
  // Only a bar in view is labelled: one beyond either end would be drawn at that end, over the
  // labels of other bars out of view.
  const int first = std::max<int>(l.m_firstVisible, 0);
  if (bar < first || bar >= l.VisibleEnd(BarCount())) return;
  const std::int32_t price = peak ? s.high[bar] : s.low[bar];
  bool extreme = true;
  for (int k = 0; k < BarCount() && extreme; ++k) extreme = peak ? s.high[k] <= price : s.low[k] >= price;

  const std::uint32_t date = s.date[bar];
  const unsigned year = date / 10000;
  const unsigned month = date / 100 % 100;
  const unsigned day = date % 100;
  char dayText[16];
  char priceText[16];
  char widthText[32];
  const int dayLength = std::snprintf(dayText, sizeof dayText, "%u/%2u", month, day);
  const int priceLength = std::snprintf(priceText, sizeof priceText, "%ld", static_cast<long>(price));
  const int widthLength = std::snprintf(widthText, sizeof widthText, "   %u.%u.%u   ", year, month, day);

  CFont* oldFont = dc->SelectObject(font);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc->SetTextColor(m_pSettings->colors[extreme ? kCcMaxMinText : kCcDateText]);
  const CSize box = dc->GetTextExtent(widthText, widthLength);
  const int offset = 30 * l.m_printScale;
  const int row = RowOf(price);
  const bool above = static_cast<std::int64_t>(price) * 2 >= static_cast<std::int64_t>(s.close[to]) + s.open[from];
  // A label placed beyond the pane (over the read-out strip at the top, into the volume pane at
  // the bottom, past the bar area's ends for a bar near them) is moved back inside it, where it
  // is seen whole.
  const RECT& pane = l.m_pricePane;
  const int top = std::max<int>(std::min<int>(above ? row - offset : row + offset - 2 * box.cy, pane.bottom - 2 * box.cy),
                                pane.top);
  const int textWidth = std::max(dc->GetTextExtent(dayText, dayLength).cx, dc->GetTextExtent(priceText, priceLength).cx);
  const int x = std::max<int>(std::min<int>(l.VisibleBarX(bar - first), pane.right - (textWidth + 1) / 2),
                              l.m_plot.left + textWidth / 2);
  CRect line(x - box.cx / 2, top, x - box.cx / 2 + box.cx, top + box.cy);
  dc->DrawText(dayText, dayLength, &line, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
  line.OffsetRect(0, box.cy);
  dc->DrawText(priceText, priceLength, &line, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
  dc->SetTextColor(oldColor);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
}
