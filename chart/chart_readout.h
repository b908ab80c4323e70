// CKChartReadout: the text parts of a chart outside the panes: the read-out boxes above and below
// the plot with the values of one bar for every shown item, the date labels of the date strip, the
// frame lines between the areas, the XOR cursor lines and the price cursor's label. The view hands
// it the layout, its current settings, the series and the indicator block at every relayout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "chart/chart_layout.h"
#include "chart/chart_part_data.h"
#include "chart/engine/chart_indicators.h"
#include "chart/engine/chart_settings.h"
#include "chart/engine/kchart_series.h"
#include "platform/afx/dc.h"

// A volume or balance as the read-out shows it: below 1000 three decimals, below 10000 two, below
// 100000 one, trailing zeros (and a bare point) removed, wrapped as " %s " when wrapped; from
// 100000 on "%8.0f", never wrapped, with a blank in front when its digits fill all eight places. A
// value that is not a number is 8 blanks.
void FormatMagnitudeValue(double value, bool wrapped, char* out, std::size_t size);

class CKChartReadout : public ChartPartData {
 public:
  virtual ~CKChartReadout() = default;

  char m_text[256] = {};
  std::int32_t m_x = 0;  // the pen position: where the next text of the row starts
  std::int32_t m_y = 0;

  // Fills the boxes and the date strip, draws the frame lines, the date labels and the values of
  // the cursor bar.
  void Paint(CDC* dc);
  // The read-out boxes for one bar (a bar beyond the last is the last); nothing without bars.
  void ShowBar(CDC* dc, std::int16_t bar);
  // The cursor lines in XOR with the layout's cursor pen: a second call erases them.
  void DrawDateCursor(CDC* dc, std::int16_t bar);
  void DrawPriceCursor(CDC* dc, std::int16_t y);
  // The price cursor's value left of the plot; its rectangle goes into the layout.
  void DrawPriceLabel(CDC* dc, std::int16_t y);
  void DrawDateLabels(CDC* dc);
  void DrawFrameLines(CDC* dc);

 private:
  COLORREF Color(int index) const { return m_settings->colors[index]; }
  // Draws text at the pen position in fg on bg and moves the pen right by its width.
  void Put(CDC* dc, const char* text, COLORREF fg, COLORREF bg);
  void PutLabelValue(CDC* dc, const char* label, const char* value);
  void PutBoxedLabel(CDC* dc, const char* label, bool inverted);
  void PutColoured(CDC* dc, const char* value, int color, bool inverted);
  void PutNumber(CDC* dc, const char* format, float value, int color, bool inverted);
  void ShowDate(CDC* dc, int bar);
  void ShowPriceRow(CDC* dc, int bar);
  void ShowAverageRow(CDC* dc, const char* label, DWORD shown, const MovingAverageRec* averages,
                      const char* format, int firstColor, int bar);
  void ShowOscillatorRows(CDC* dc, int bar);
  void ShowMarginRow(CDC* dc, const ChartOscPane& pane, int bar, bool inverted);
  void ClearRestOfLine(CDC* dc);
  int CharWidth() const { return m_layout->m_fontHeight / 2; }
};
