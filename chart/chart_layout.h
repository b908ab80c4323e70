// CKChartLayout: the geometry of one chart view (or of a printed page). It holds the shown bar
// kind, the chart width, the scale mode and the cursor state, and computes from the client (or
// page) rectangle every rectangle the panes, the read-out and the scroll bars use, the label font,
// the bar width, the scroll limits, the rows of the read-out boxes and the split of the oscillator
// area. The panes only read it; the view, the frame and the print routine change it.
//
// Rectangles are left, top, right, bottom with exclusive right and bottom edges. Whatever the
// rectangle given (empty, inverted, too small for the boxes), every rectangle computed is
// well-formed: a part without room is empty, never inverted.
#pragma once

#include <cstdint>

#include "platform/afx/gdi.h"
#include "platform/win/types.h"

// Flags of an oscillator pane entry.
constexpr std::uint16_t kOscMaximised = 0x1;
constexpr std::uint16_t kOscLine1 = 0x10;
constexpr std::uint16_t kOscLine2 = 0x20;
constexpr std::uint16_t kOscLine3 = 0x40;
constexpr std::uint16_t kOscNewRow = 0x100;  // starts a new row in the bottom read-out box

// Print flags.
constexpr std::uint16_t kChartPrintPortrait = 0x1;
constexpr std::uint16_t kChartPrintLandscape = 0x2;
constexpr std::uint16_t kChartPrintMonochrome = 0x20;
constexpr std::uint16_t kChartPrintContinuous = 0x40;

inline constexpr int kOscPaneCount = 10;
inline constexpr int kChartStepCount = 21;

// One oscillator pane of the table; the view fills the table in its fixed order, kind 0 ends it.
struct ChartOscPane {
  std::uint32_t kind;  // the pane's ChartDispAnalys bit; 0 = no pane
  std::uint16_t flags;
  RECT rect;
};

// One row of the price-axis step table: ranges from threshold on take that step.
struct ChartStepRow {
  std::int32_t threshold;
  std::int32_t step;
};

class CKChartLayout {
 public:
  CKChartLayout();
  CKChartLayout(const CKChartLayout&) = delete;
  CKChartLayout& operator=(const CKChartLayout&) = delete;

  std::uint16_t m_barKind;     // 0 day, 1 week, 2 month
  std::uint16_t m_widthSize;   // 0..6 ("KCWDWide")
  std::uint16_t m_scaleMode;   // 0 変動, 1 全体固定, 2 固定 (with a vertical scroll bar)
  std::uint16_t m_printMode;   // 1 while a page is laid out for printing
  RECT m_client;               // the rectangle given to Compute
  RECT m_topBox;               // read-out box above the plot
  RECT m_bottomBox;            // read-out box below the plot
  RECT m_labelStrip;           // left of the plot, the vertical-axis labels
  RECT m_hScrollRect;          // where the view puts its horizontal scroll bar
  RECT m_vScrollRect;          // where the view puts its vertical scroll bar (scale mode 2)
  std::int32_t m_ratio;        // the price-and-volume share of the chart height, in thousandths
  std::uint16_t m_printScale;  // 1 on screen; printer ÷ screen pixels per inch while printing
  RECT m_plot;                 // the bar area
  RECT m_dateStrip;            // the date labels; also the divider the user drags
  RECT m_pricePane;
  RECT m_volumePane;
  RECT m_oscArea;
  RECT m_specialPane;          // reverse watch and volume distribution
  std::uint32_t m_specialShown;  // set by the view: ChartDispEtc has 0x1 or 0x10
  std::int16_t m_fontHeight;   // 12 or 14 on screen; 12 × print scale when printing
  std::int16_t m_lineHeight;   // font height + 2 × text offset
  std::int16_t m_textOffset;   // 2 × print scale
  std::int16_t m_hScrollHeight;
  std::int16_t m_vScrollWidth;
  CFont m_labelFont;           // "ＭＳ ゴシック", half as wide as high
  std::int16_t m_barWidth;     // pixels per bar: width size × 2 + 4, × print scale when printing
  std::uint16_t m_printFlags;  // kChartPrintPortrait, kChartPrintLandscape, kChartPrintMonochrome, kChartPrintContinuous
  std::int16_t m_barCount;     // bars of the series (0 after a failed issue change)
  std::int16_t m_visibleCount; // bars the plot shows
  std::int16_t m_maxFirst;     // the largest first visible bar
  std::int16_t m_firstVisible; // the leftmost bar shown
  std::int16_t m_futureBars;   // empty bar places right of the newest bar (set by the view)
  std::uint32_t m_dateCursorOn;
  std::uint32_t m_priceCursorOn;
  std::int16_t m_cursorBar;    // bar of the date cursor; -1 none
  std::int16_t m_totalBars;    // bar count + future bars
  std::int16_t m_priceCursorY;
  std::int32_t m_priceCursorValue;
  RECT m_priceLabelRect;       // where the price cursor's label was drawn
  CPen m_cursorPen;            // the XOR cursor lines: solid, 1 pixel, green
  ChartOscPane m_oscPanes[kOscPaneCount];
  std::uint16_t m_priceOptions;   // kOscLine1..3 bits: close average 1..3 shown (set by the view)
  std::uint16_t m_volumeOptions;  // the same for the volume averages
  std::uint16_t m_topBoxLines;    // 1 or 2
  std::uint16_t m_bottomBoxLines; // 1 or more
  ChartStepRow m_stepTable[kChartStepCount];
  RECT m_sizeGrip;             // the resize square at the bottom-right corner; empty when maximised
  std::uint32_t m_maximised;   // set by the frame

  // Lays everything out in area. ratioMode 0: no oscillator area (ratio 1000); 1: m_ratio; any
  // other value is the ratio itself. Ratios are held to 0..1000.
  void Compute(RECT area, std::uint16_t ratioMode);
  // Takes the ratio from the divider released at y; keeps it when the plot has no room above the
  // date strip.
  void SetRatioFromY(std::int32_t y);
  // The bar under x, held to 0..total bars − 1 (0 when there are none); it becomes the cursor bar.
  std::int16_t BarAtX(std::int32_t x);
  // Asks the next Compute to show the newest bars.
  void ScrollToNewest() { m_firstVisible = 191; }
  // n × the number of the line bits 0x10, 0x20, 0x40 set in flags.
  static std::int32_t LineWidth(std::uint8_t flags, std::int32_t n);

  // Helpers the panes share.
  // The step of the price axis for a range: step[k] for threshold[k] <= range < threshold[k+1];
  // below the first threshold the first step, from the last threshold on 5,000,000.
  std::int32_t StepForRange(std::int64_t range) const;
  // True for the 14-pixel screen font (its own read-out texts); the print font counts as 12.
  bool LargeFont() const { return m_fontHeight == 14; }
  // The x of the centre of the k-th visible bar (k = 0 for the first visible bar).
  std::int32_t VisibleBarX(std::int32_t k) const { return m_plot.left + (k + 1) * m_barWidth; }
  // Where the dotted grid rows start: the x of bar 0 on screen (so the dots keep their place while
  // scrolling), the bar area's left when printing.
  std::int32_t GridRowStartX() const;
  // One past the last visible bar among count bars (never beyond count, never below the first).
  std::int32_t VisibleEnd(std::int32_t count) const;
  // The group of the period grid lines: YYYYMM, or YYYY for monthly bars.
  std::uint32_t PeriodOf(std::uint32_t date) const { return m_barKind == 2 ? date / 10000 : date / 100; }
  // The pen width of indicator line 1..3: 2 / 3 / 1 on a monochrome page, else 1.
  std::int32_t IndicatorLineWidth(int line) const;

 private:
  void ComputeFont();
  void ComputeBoxLines();
  void PlaceScreenAreas();
  void PlacePrintAreas();
  void SplitPlot(std::uint16_t ratioMode);
  void PlaceOscPanes();
  void ComputeBars();
};
