// CMarketChartWnd: one small chart of up to 20 slices (a count and a colour each) drawn into a
// rectangle of a device context the caller owns: a pseudo-3-D pie with its front wall, or
// pseudo-3-D bars over a base line, with an optional title under the chart and value labels. The
// market overview keeps one and re-targets it for every cell, on the screen and on the printer.
// It is a window class that is never created: it only draws into the DCs handed to it.
//
//   chart.SetTarget(l, t, r, b, dc);  chart.SetStyle(...);  chart.SetSlices(n, counts, colours);
//   chart.Draw(pie);
#pragma once

#include <vector>

#include "platform/afx/cstring.h"
#include "platform/afx/dc.h"
#include "platform/afx/wnd.h"

// Fills a quadrilateral with a solid brush of the colour, outlined with the DC's current pen.
void FillSolidQuad(CDC* dc, COLORREF color, const POINT points[4]);
// Each channel of the colour halved: the shaded faces of the charts and swatches.
constexpr COLORREF HalfBright(COLORREF color) { return (color >> 1) & 0x7F7F7F; }

class CMarketChartWnd : public CWnd {
 public:
  static constexpr int kMaxSlices = 20;

  CMarketChartWnd();

  // Stores the rectangle and the DC (not owned); later draws go there.
  void SetTarget(int left, int top, int right, int bottom, CDC* dc);
  // Stores the style: order 0 largest first, 1 smallest first, 2 as given; valueKind 1 labels
  // percentages, any other counts; cap 0 means none; fontScale 0 means 1. 0 without storing when
  // no target has been set yet, else 1.
  int SetStyle(COLORREF background, COLORREF text, WORD order, const CString& title, int labels,
               const CString& suffix, WORD cap, WORD valueKind, int fontScale);
  // Stores n slices and their shares of the total in percent (0 for a zero count). A count beyond
  // the places kept is stored as given so that Draw refuses it.
  void SetSlices(int n, const SHORT* counts, const COLORREF* colors);
  // 1 when drawn; 0 without a target, without a style, or with a slice count outside 0..20.
  int Draw(int pie);

  // The point size (tenths) that fits a size of the chart: kind 0 titles, 1 bar labels, 2 pie
  // labels; the default between the kind's two bounds.
  static int FitPointSize(int kind, int size, int fallback);
  void FillQuad(COLORREF color, const POINT points[4]) { FillSolidQuad(m_pDC, color, points); }

  // What the last draw decided, for tests and the overview.
  bool Compact() const { return m_compact != 0; }
  int SliceCount() const { return m_sliceCount; }
  float Percentage(int i) const { return m_percent[i]; }

 private:
  static constexpr int kPlaces = kMaxSlices + 1;

  void OrderSlices();
  bool AllZero() const;
  // The label of slice i: its percentage ("%3.1f") or count, then the suffix.
  CString ValueLabel(int i) const;
  // Makes font "ＭＳ ゴシック" of that many tenths of a point times the font scale and selects
  // it; returns the DC's previous font.
  CFont* SelectChartFont(CFont* font, int tenths);
  void DrawTitle(int w, int h);
  void DrawPie(int w, int h);
  void DrawPieWalls(int cx, int cy, int rx, int ry, int d);
  void DrawBars(int w, int h);

  WORD m_targetState = 2;  // 2 no target yet, 0 set
  WORD m_valueKind = 1;
  RECT m_target{};
  RECT m_drawRect{};
  COLORREF m_background = 0xFFFFFF;
  COLORREF m_textColor = 0;
  WORD m_order = 2;
  CString m_title;
  int m_labels = 0;
  CString m_suffix;
  WORD m_cap = 32767;
  WORD m_pie = 0;
  SHORT m_sliceCount = 0;
  SHORT m_count[kPlaces] = {};
  float m_percent[kPlaces] = {};
  COLORREF m_color[kPlaces] = {};
  CDC* m_pDC = nullptr;
  WORD m_compact = 0;
  SHORT m_largest = 0;
  int m_fontScale = 0;
  int m_styleSet = 0;
  std::vector<POINT> m_wall;  // the wall polygon's points, kept between draws
};
