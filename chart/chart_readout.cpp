/*
 * Writes the texts and lines around a chart: one bar's date, prices, volume, averages and
 * oscillator values, the date labels, the frame lines and the cursors. Paint clears the boxes,
 * draws the fixed parts and ends in ShowBar, which can also run alone to overwrite the rows for
 * another bar. The rows are built through Put, which writes at m_x, m_y and moves m_x on, so the
 * order of calls is the order on screen. Numbers are mostly formatted into the shared buffer
 * m_text, which the next formatting call overwrites.
 */
#include "chart/chart_readout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "chart/chart_values.h"
#include "chart/oscillator_lines.h"
#include "libs/paintkit/paintkit.h"

namespace {

// The read-out label and value format of each pane kind, by OscKindIndex.
struct OscReadout {
  const char* label;
  // Null for the balances: ShowOscillatorRows hands that pane to ShowMarginRow before it would
  // read a format.
  const char* format;
};
constexpr OscReadout kOscReadouts[8] = {
    {"ｻｲｺﾛ", "%6.1f"}, {"ｶｲﾘ", "%7.1f"}, {"VR", "%7.1f"}, {"RSI", "%6.1f"},
    {"RCI", "%6.1f"},   {"SRV", "%6.1f"}, {"VK", "%7.1f"}, {"信残", nullptr},
};

// The values of a row follow each other without a gap of their own: a number that fills its whole
// field (a daily VR of 99999 in "%7.1f", a balance of eight digits) is given one blank in front, so
// that it never runs into the value before it.
void KeepApart(const char* digits, char* out, std::size_t size) {
  // The first character tells whether the field is full. With "%6.1f", 123.4 gives " 123.4" and
  // stays as it is, while 1234.5 fills all six places and becomes " 1234.5".
  std::snprintf(out, size, digits[0] == ' ' ? "%s" : " %s", digits);
}

// Prints value with a one-number format; a value that is not a number becomes as many blanks as
// the format gives a zero.
void FormatNumber(char* out, std::size_t size, const char* format, double value) {
  if (std::isfinite(value)) {
    char digits[64];
    std::snprintf(digits, sizeof digits, format, value);
    KeepApart(digits, out, size);
    return;
  }
  // Printing a zero finds the field's width: "%6.1f" gives six characters, so six blanks. The
  // clamp stops before the last byte, which leaves the terminator in place.
  const int length = std::snprintf(out, size, format, 0.0);
  std::memset(out, ' ', static_cast<std::size_t>(std::clamp<int>(length, 0, static_cast<int>(size) - 1)));
}

}  // namespace

// Gives up decimals as the value grows, then strips trailing zeros: 12.5 becomes " 12.5", 1000
// becomes "1000" and 12345.6 stays whole. The text therefore varies in length, and callers must
// pad it or clear the field behind it.
void FormatMagnitudeValue(double value, bool wrapped, char* out, std::size_t size) {
  if (!std::isfinite(value)) {
    std::snprintf(out, size, "%8s", "");
    return;
  }
  char digits[64];
  // From here up wrapped has no effect: 123456 gives "  123456" without a closing blank, and
  // 12345678 gets one blank in front from KeepApart.
  if (value >= 100000) {
    std::snprintf(digits, sizeof digits, "%8.0f", value);
    KeepApart(digits, out, size);
    return;
  }
  std::snprintf(digits, sizeof digits, value < 1000 ? "%7.3f" : value < 10000 ? "%7.2f" : "%7.1f", value);
  char* end = digits + std::strlen(digits);
  // The loop needs no lower bound because it stops at the decimal point at the latest, so the
  // zeros of 1000 itself survive.
  if (std::strchr(digits, '.') != nullptr) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    *end = '\0';
  }
  std::snprintf(out, size, wrapped ? " %s " : "%s", digits);
}

// The font must be selected beforehand, since the step to the next text is measured with it. The
// background colour only shows while the DC is in OPAQUE mode.
void CKChartReadout::Put(CDC* dc, const char* text, COLORREF fg, COLORREF bg) {
  dc->SetTextColor(fg);
  dc->SetBkColor(bg);
  const int length = static_cast<int>(std::strlen(text));
  dc->TextOut(m_x, m_y, text, length);
  m_x += dc->GetTextExtent(text, length).cx;
}

void CKChartReadout::PutLabelValue(CDC* dc, const char* label, const char* value) {
  Put(dc, label, Color(kCcText), Color(kCcBase));
  Put(dc, value, Color(kCcValue), Color(kCcBase));
}

// The label is formatted into m_text, so it must not itself point there.
void CKChartReadout::PutBoxedLabel(CDC* dc, const char* label, bool inverted) {
  std::snprintf(m_text, sizeof m_text, " %s ", label);
  if (inverted) {
    Put(dc, m_text, Color(kCcBase), Color(kCcText));
  } else {
    Put(dc, m_text, Color(kCcText), Color(kCcBase));
  }
}

// color is an index into the settings' colours, not a COLORREF. Inverted, it becomes the
// background and the base colour writes the digits.
void CKChartReadout::PutColoured(CDC* dc, const char* value, int color, bool inverted) {
  if (inverted) {
    Put(dc, value, Color(kCcBase), Color(color));
  } else {
    Put(dc, value, Color(color), Color(kCcBase));
  }
}

void CKChartReadout::PutNumber(CDC* dc, const char* format, float value, int color, bool inverted) {
  FormatNumber(m_text, sizeof m_text, format, value);
  PutColoured(dc, m_text, color, inverted);
}

void CKChartReadout::Paint(CDC* dc) {
  if (!HasData()) return;
  const CKChartLayout& l = *m_layout;
  // The boxes are cleared before anything else is drawn, as the frame lines and date labels lie on
  // them.
  for (const RECT* r : {&l.m_topBox, &l.m_dateStrip, &l.m_bottomBox}) GD_DrawRect(dc, *r, Color(kCcBase));
  DrawFrameLines(dc);
  DrawDateLabels(dc);
  ShowBar(dc, l.m_cursorBar);
}

// A bar outside the series is held to its nearest end: with 100 bars, -1 shows bar 0 and 250 shows
// bar 99. An empty series leaves the old text standing.
void CKChartReadout::ShowBar(CDC* dc, std::int16_t bar) {
  const int count = ShownBarCount(*m_layout, *m_series);
  if (count == 0) return;
  const int shown = std::clamp<int>(bar, 0, count - 1);
  const CKChartLayout& l = *m_layout;
  // Put changes the text colours and the font is switched below; the saved state undoes all of it
  // in one step.
  const int saved = dc->SaveDC();
  dc->SelectObject(&m_layout->m_labelFont);
  dc->SetBkMode(OPAQUE);
  m_x = l.m_topBox.left;
  m_y = l.m_topBox.top + l.m_textOffset;
  ShowDate(dc, shown);
  ShowPriceRow(dc, shown);
  // With two lines the averages start a row of their own; otherwise they go on behind the volume.
  if (l.m_topBoxLines == 2) {
    m_x = l.m_topBox.left;
    m_y += l.m_lineHeight;
  }
  ShowAverageRow(dc, "株平", m_settings->ChartDispPrice, m_indicators->priceAverage, "%6.0f", kCcPHeikin1, shown);
  ShowAverageRow(dc, "出平", m_settings->ChartDispVolume, m_indicators->volumeAverage, "%9.1f", kCcVHeikin1, shown);
  ShowOscillatorRows(dc, shown);
  dc->RestoreDC(saved);
}

// The date's frame first, then the date drawn over it, so an empty date leaves the frame.
void CKChartReadout::ShowDate(CDC* dc, int bar) {
  const bool large = m_layout->LargeFont();
  const int start = m_x;
  Put(dc, large ? "    年  月  日  " : "    /  /   ", Color(kCcText), Color(kCcBase));
  // The next text starts from the frame's end, not the date's, so the prices stay in place when a
  // bar has no date.
  const int end = m_x;
  const std::uint32_t date = m_series->date[bar];
  if (date != 0) {
    // Dates are held as year, month and day in one number: 20240305 splits into 2024, 3 and 5. The
    // blanks in the format fall on the frame's separators.
    std::snprintf(m_text, sizeof m_text, large ? "%4u  %2u  %2u  " : "%4u %2u %2u ", date / 10000, date / 100 % 100,
                  date % 100);
    // Transparent, or the blanks between the numbers would wipe out the separators just drawn.
    dc->SetBkMode(TRANSPARENT);
    m_x = start;
    Put(dc, m_text, Color(kCcValue), Color(kCcBase));
    dc->SetBkMode(OPAQUE);
  }
  m_x = end + m_layout->m_fontHeight;
}

void CKChartReadout::ShowPriceRow(CDC* dc, int bar) {
  const bool large = m_layout->LargeFont();
  const KChartSeries& s = *m_series;
  // The first bar has no predecessor and shows 0. Widening before the subtraction keeps a large
  // difference from overflowing.
  const long long change = bar == 0 ? 0 : static_cast<long long>(s.close[bar]) - s.close[bar - 1];
  const long long values[5] = {s.open[bar], s.high[bar], s.low[bar], s.close[bar], change};
  static const char* const kSmall[6] = {"S", "H", "L", "E", "R", "D"};
  static const char* const kLarge[6] = {"始", "高", "安", "終", "比", "出"};
  const char* const* labels = large ? kLarge : kSmall;
  char value[64];
  for (int k = 0; k < 5; ++k) {
    std::snprintf(value, sizeof value, "%6lld ", values[k]);
    PutLabelValue(dc, labels[k], value);
  }
  char volume[64];
  FormatMagnitudeValue(s.volume[bar], false, volume, sizeof volume);
  // Pads the trimmed volume back to eight places, so a shorter one covers the last bar's digits.
  std::snprintf(value, sizeof value, large ? "%8s  " : "%8s ", volume);
  PutLabelValue(dc, labels[5], value);
  Put(dc, "   ", Color(kCcText), Color(kCcBase));
}

// The averages whose bits 0x20, 0x40, 0x80 are set in shown, after their label.
void CKChartReadout::ShowAverageRow(CDC* dc, const char* label, DWORD shown, const MovingAverageRec* averages,
                                    const char* format, int firstColor, int bar) {
  // With no average chosen not even the label is written, and the next row of averages moves up
  // into its place.
  if ((shown & 0xE0) == 0) return;
  Put(dc, label, Color(kCcText), Color(kCcBase));
  for (int k = 0; k < 3; ++k) {
    // The three colours must follow each other from firstColor: shown 0x60 writes averages 0 and 1
    // in firstColor and firstColor + 1.
    if ((shown & (0x20u << k)) != 0) PutNumber(dc, format, averages[k].average[bar], firstColor + k, false);
  }
  Put(dc, "  ", Color(kCcText), Color(kCcBase));
  m_x += m_layout->m_fontHeight;
  Put(dc, "    ", Color(kCcText), Color(kCcBase));
}

void CKChartReadout::ShowOscillatorRows(CDC* dc, int bar) {
  const CKChartLayout& l = *m_layout;
  m_x = l.m_bottomBox.left;
  m_y = l.m_bottomBox.top + l.m_textOffset;
  for (const ChartOscPane& pane : l.m_oscPanes) {
    const int index = OscKindIndex(pane.kind);
    // The first pane whose kind has no index ends the list, so panes in use must stand before any
    // unused one.
    if (index < 0) break;
    if ((pane.flags & kOscNewRow) != 0) {
      // Must run before m_x and m_y move, because it clears from the point where the old row
      // ended.
      ClearRestOfLine(dc);
      m_x = l.m_bottomBox.left;
      m_y += l.m_lineHeight;
    }
    const bool inverted = (pane.flags & kOscMaximised) != 0;
    PutBoxedLabel(dc, kOscReadouts[index].label, inverted);
    if (pane.kind == kOscMargin) {
      ShowMarginRow(dc, pane, bar, inverted);
      continue;
    }
    OscLineSource lines[3];
    const int count = OscillatorLines(pane.kind, *m_indicators, lines);
    for (int k = 0; k < count; ++k) {
      // The line bits must follow each other from kOscLine1. A line switched off is left out
      // without a gap, so the values after it move left.
      if ((pane.flags & (kOscLine1 << k)) != 0)
        PutNumber(dc, kOscReadouts[index].format, lines[k].values[bar], lines[k].color, inverted);
    }
  }
  ClearRestOfLine(dc);
}

// A value that filled its field on the bar shown before had a blank in front and made its row
// longer: what it left beyond the row's end now goes.
void CKChartReadout::ClearRestOfLine(CDC* dc) {
  const RECT& box = m_layout->m_bottomBox;
  // Held to the box's bottom, so clearing the last row does not spill below the box.
  const LONG bottom = std::min<LONG>(m_y + m_layout->m_lineHeight, box.bottom);
  if (m_x < box.right && m_y < bottom) GD_DrawRect(dc, m_x, m_y, box.right, bottom, Color(kCcBase));
}

// Blanks clear the field first (the pen stays), so a week without a record shows nothing.
void CKChartReadout::ShowMarginRow(CDC* dc, const ChartOscPane& pane, int bar, bool inverted) {
  // Writes blanks in the base colour and then takes m_x back, so the value that follows lands on
  // the cleared field.
  auto clear = [&](int blanks) {
    const int x = m_x;
    std::snprintf(m_text, sizeof m_text, "%*s", blanks, "");
    PutColoured(dc, m_text, kCcText, false);
    m_x = x;
  };
  auto balance = [&](float value, int color) {
    char text[64];
    if (value == kNoBalance) {
      std::snprintf(text, sizeof text, "%8s", "");
    } else {
      FormatMagnitudeValue(value, true, text, sizeof text);
    }
    PutColoured(dc, text, color, inverted);
  };
  // Balances vary in length, so a short one would leave the end of a longer one behind: " 1234.5 "
  // is eight characters, "  12 " only five.
  clear(26);
  if ((pane.flags & kOscLine1) != 0) balance(m_indicators->marginSell[bar], kCcASinyo_URI);
  if ((pane.flags & kOscLine2) != 0) {
    clear(13);
    balance(m_indicators->marginBuy[bar], kCcASinyo_KAI);
  }
}

void CKChartReadout::DrawDateLabels(CDC* dc) {
  const CKChartLayout& l = *m_layout;
  const KChartSeries& s = *m_series;
  const int count = ShownBarCount(l, s);
  const int first = std::max<int>(l.m_firstVisible, 0);
  if (first >= count) return;
  // Reaches one bar past the visible count, but never past the series.
  const int end = std::min(count, first + l.m_visibleCount + 1);
  const bool monthly = l.m_barKind == 2;
  const int saved = dc->SaveDC();
  dc->SelectObject(&m_layout->m_labelFont);
  dc->SetBkMode(OPAQUE);
  dc->SetTextColor(Color(kCcText));
  dc->SetBkColor(Color(kCcBase));
  // The first visible bar only sets the starting group and year; a label appears where a later bar
  // begins a new group.
  std::uint32_t group = l.PeriodOf(s.date[first]);
  std::uint32_t labelledYear = s.date[first] / 10000;
  char text[16];
  for (int bar = first + 1; bar < end; ++bar) {
    const std::uint32_t barGroup = l.PeriodOf(s.date[bar]);
    if (barGroup == group) continue;
    group = barGroup;
    // Half a bar left of the bar's place: with the plot at 50, bars 8 wide and the second visible
    // bar, 50 - 4 + 2 × 8 = 62.
    const int x = l.m_plot.left - l.m_barWidth / 2 + (bar - first + 1) * l.m_barWidth;
    if (x >= l.m_dateStrip.right - l.m_fontHeight) continue;
    const int length = std::snprintf(text, sizeof text, "%u", barGroup % 100);
    dc->TextOut(x, l.m_dateStrip.top + l.m_textOffset, text, length);
    const std::uint32_t year = s.date[bar] / 10000;
    // The year goes on the strip's bottom line, at the first labelled group of a new year. Two
    // digits are kept, so 2024 gives 24.
    if (!monthly && year != labelledYear) {
      labelledYear = year;
      const int yearLength = std::snprintf(text, sizeof text, "%2u", year % 100);
      dc->TextOut(x, l.m_dateStrip.bottom - l.m_lineHeight, text, yearLength);
    }
  }
  dc->RestoreDC(saved);
}

void CKChartReadout::DrawFrameLines(CDC* dc) {
  const CKChartLayout& l = *m_layout;
  const COLORREF line = Color(kCcLine);
  auto draw = [&](LONG x1, LONG y1, LONG x2, LONG y2) { GD_DrawLine(dc, x1, y1, x2, y2, line, PS_SOLID, 1); };
  // A rectangle's right and bottom edges lie outside it, hence the - 1 that keeps these lines
  // within the boxes; top and left edges need none.
  draw(l.m_topBox.left, l.m_topBox.bottom - 1, l.m_topBox.right, l.m_topBox.bottom - 1);
  draw(l.m_labelStrip.right - 1, l.m_labelStrip.top, l.m_labelStrip.right - 1, l.m_labelStrip.bottom);
  draw(l.m_bottomBox.left, l.m_bottomBox.top, l.m_topBox.right, l.m_bottomBox.top);
  draw(l.m_vScrollRect.left, l.m_vScrollRect.top, l.m_vScrollRect.left, l.m_vScrollRect.bottom);
  draw(l.m_dateStrip.left, l.m_dateStrip.top, l.m_dateStrip.right, l.m_dateStrip.top);
  draw(l.m_dateStrip.left, l.m_dateStrip.bottom - 1, l.m_dateStrip.right, l.m_dateStrip.bottom - 1);
  draw(l.m_plot.left, l.m_pricePane.bottom - 1, l.m_plot.right, l.m_pricePane.bottom - 1);
}

// Drawn in XOR, so a second call with the same bar and an unchanged layout erases it. With the
// first visible bar 100 and 50 shown, only bars 100 to 149 draw.
void CKChartReadout::DrawDateCursor(CDC* dc, std::int16_t bar) {
  const CKChartLayout& l = *m_layout;
  if (bar < l.m_firstVisible || bar >= l.m_firstVisible + l.m_visibleCount) return;
  const int x = l.VisibleBarX(bar - l.m_firstVisible);
  const int saved = dc->SaveDC();
  dc->SetROP2(R2_XORPEN);
  dc->SelectObject(&m_layout->m_cursorPen);
  dc->MoveTo(x, l.m_pricePane.top);
  dc->LineTo(x, l.m_volumePane.bottom);
  // A second stroke, so that whatever lies between the volume pane and the oscillator area is not
  // crossed.
  dc->MoveTo(x, l.m_oscArea.top);
  dc->LineTo(x, l.m_oscArea.bottom);
  dc->RestoreDC(saved);
}

// XOR again: the same y must be passed to take the line away. A y in neither the price and volume
// panes nor the oscillator area draws nothing.
void CKChartReadout::DrawPriceCursor(CDC* dc, std::int16_t y) {
  const CKChartLayout& l = *m_layout;
  const bool upper = y >= l.m_pricePane.top && y < l.m_volumePane.bottom;
  const bool lower = y > l.m_oscArea.top && y < l.m_oscArea.bottom;
  if (!upper && !lower) return;
  const int saved = dc->SaveDC();
  dc->SetROP2(R2_XORPEN);
  dc->SelectObject(&m_layout->m_cursorPen);
  dc->MoveTo(l.m_plot.left, y);
  dc->LineTo(l.m_plot.right, y);
  dc->RestoreDC(saved);
}

void CKChartReadout::DrawPriceLabel(CDC* dc, std::int16_t y) {
  CKChartLayout& l = *m_layout;
  // Half a letter's height is kept free at the top, because the text is centred on y and would
  // otherwise stick out above the plot.
  if (y < l.m_plot.top + l.m_fontHeight / 2 || y > l.m_plot.bottom) return;
  if (y >= l.m_volumePane.bottom && y < l.m_dateStrip.bottom) return;
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%d", static_cast<int>(l.m_priceCursorValue));
  const int saved = dc->SaveDC();
  dc->SelectObject(&l.m_labelFont);
  dc->SetBkMode(OPAQUE);
  // Sets the text against the plot's left edge: four digits of width 8 and a plot at 60 start at
  // 60 - 8 × 5 + 2 = 22.
  m_x = l.m_plot.left - CharWidth() * (length + 1) + 2;
  m_y = y - l.m_fontHeight / 2;
  const int left = m_x;
  Put(dc, text, Color(kCcValue), Color(kCcBase));
  // Put has moved m_x to the text's right end, so the rectangle is exactly as wide as what was
  // written. When the label is refused above, the old rectangle stays.
  l.m_priceLabelRect = RECT{left, m_y, m_x, m_y + l.m_fontHeight};
  dc->RestoreDC(saved);
}
