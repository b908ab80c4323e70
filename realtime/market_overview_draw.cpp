// The overview's drawing: one universe's chart, the grid of all, the enlarged universe, the two
// legends and the colour tiles.
#include <algorithm>

#include "platform/afx/sys_colors.h"
#include "realtime/market_overview_wnd.h"
#include "settings/sys_env.h"

namespace {

using SysEnv::MarketConditions::MktViewFlag;

// Indexed together with m_colors, so both must keep the order up, down, unchanged, no trade.
const char* const kCategoryNames[4] = {"上昇", "下降", "変化なし", "出来ず"};

// Selects "ＭＳ ゴシック" of max(size, 80) tenths of a point; returns the previous font.
CFont* SelectGothic(CDC* dc, CFont* font, int tenths) {
  // The caller owns the font and must select the returned one back before its own goes out of
  // scope.
  font->CreatePointFont(std::max(tenths, 80), "ＭＳ ゴシック");
  return dc->SelectObject(font);
}

void DrawTextLine(CDC* dc, const char* text, int left, int top, int right, int bottom, UINT align) {
  RECT box{left, top, right, bottom};
  // DT_VCENTER takes effect only together with DT_SINGLELINE.
  dc->DrawText(text, -1, &box, align | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace

// Counts the universe, then sets the shared m_chart up afresh for this cell, so nothing carries
// over from the cell before. The label is passed by value, and the issue count added to it stays
// out of the caller's string.
void CMarketOverviewWnd::DrawUniverseChart(CDC* dc, CString label, const RECT& cell, MarketUniverseKey key,
                                           BYTE viewFlags, int mode, int fontScale) {
  MarketCounts counts{};
  CountUniverse(key, &counts, viewFlags);
  const int total = counts.up + counts.down + counts.same + counts.idle;
  CString issues;
  issues.Format(" %d銘柄", total);
  label += issues;
  m_chart.SetTarget(cell.left, cell.top, cell.right, cell.bottom, dc);
  const COLORREF background = mode == kMarketPrint ? 0xFFFFFF : GetSysColor(COLOR_BTNFACE);
  // Order 2 keeps the slices as given, so each category holds the same position in every chart
  // instead of moving with its count.
  m_chart.SetStyle(background, GetSysColor(COLOR_MENUTEXT), 2, label, 1, "", 0,
                   (viewFlags & MarketView::Count) != 0 ? 0 : 1, fontScale);
  const SHORT values[4] = {static_cast<SHORT>(counts.up), static_cast<SHORT>(counts.down),
                           static_cast<SHORT>(counts.same), static_cast<SHORT>(counts.idle)};
  m_chart.SetSlices(4, values, m_colors);
  // Pie or bars is read from the global flag, while the change base and the kind of value come
  // from viewFlags. A caller that changes only viewFlags does not change the chart's shape.
  m_chart.Draw((MktViewFlag & MarketView::Pie) != 0 ? 1 : 0);
  // With no issues at all the chart has still filled its background, and the message goes over it.
  // DT_NOCLIP lets the text run past a narrow cell.
  if (total != 0) return;
  CFont font;
  CFont* old = SelectGothic(dc, &font, (cell.right - cell.left) / 2);
  const COLORREF oldColor = dc->SetTextColor(GetSysColor(COLOR_MENUTEXT));
  RECT box = cell;
  dc->DrawText("データがありません", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  dc->SetTextColor(oldColor);
  dc->SelectObject(old);
}

// For the printer the table must hold each universe twice in a row: entries 0 and 1 are the first
// universe against the previous close and the open, entries 2 and 3 the second. On the screen each
// entry is drawn once with the flags as passed.
void CMarketOverviewWnd::DrawAllUniverses(CDC* dc, const MarketUniverse* table, int count, BYTE viewFlags, int mode,
                                          int fontScale) {
  for (int i = 0; i < count; ++i) {
    CString label = MarketUniverseLabel(table[i].key);
    BYTE flags = viewFlags;
    if (mode == kMarketPrint) {
      // The printed page shows each universe twice: against the previous close, then the open.
      const bool today = i % 2 == 1;
      label += today ? " 当日比" : " 前日比";
      // The Today bit is forced either way, so the user's current base has no effect on the
      // printed pairs.
      flags = today ? static_cast<BYTE>(flags | MarketView::Today) : static_cast<BYTE>(flags & ~MarketView::Today);
    }
    DrawUniverseChart(dc, label, table[i].cell, table[i].key, flags, mode, fontScale);
  }
}

// Splits the rectangle into two chart areas and a legend strip at the bottom. The Today bit is
// cleared for the first chart and set for the second, whatever the current view says.
void CMarketOverviewWnd::DrawEnlarged(CDC* dc, const RECT& rect, MarketUniverseKey key, int mode, bool stacked,
                                      int fontScale) {
  dc->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  RECT strip = rect;
  RECT first = rect;
  RECT second = rect;
  if (!stacked) {
    strip.top = rect.bottom - h / 15;
    RECT band{rect.left, rect.top, rect.right, strip.top};
    // Pies get a band a third of the width high, centred above the strip, so each half is three
    // wide to two high. For 600 by 450 the strip starts at 420, the centre is 210 and the band
    // runs from 110 to 310, which leaves 300 by 200 for each pie.
    if ((MktViewFlag & MarketView::Pie) != 0) {
      const int centre = (band.top + band.bottom) / 2;
      band.top = centre - w / 6;
      band.bottom = band.top + w / 3;
    }
    const int middle = rect.left + w / 2;
    first = RECT{rect.left, band.top, middle, band.bottom};
    second = RECT{middle, band.top, rect.right, band.bottom};
  } else {
    strip.top = rect.bottom - h / 20;
    const int middle = rect.top + (strip.top - rect.top) / 2;
    first = RECT{rect.left, rect.top, rect.right, middle};
    second = RECT{rect.left, middle, rect.right, strip.top};
  }
  const char* name = MarketUniverseName(key);
  CString label;
  label.Format("%s 前日比", name);
  DrawUniverseChart(dc, label, first, key, static_cast<BYTE>(MktViewFlag & ~MarketView::Today), mode, fontScale);
  label.Format("%s 当日比", name);
  DrawUniverseChart(dc, label, second, key, static_cast<BYTE>(MktViewFlag | MarketView::Today), mode, fontScale);
  DrawLegendStrip(dc, strip, mode);
}

// Six rows: the change base, the unit and the four categories. Each takes a sixth of the height
// including its gap: for a height of 300 the gap is 6 and the row 44, so rows start at 6, 56 and
// so on up to 256, and the last ends at 300. A cell under 80 either way gets no legend.
void CMarketOverviewWnd::DrawLegend(CDC* dc, const RECT& cell, int mode) {
  const int w = cell.right - cell.left;
  const int h = cell.bottom - cell.top;
  if (w < 80 || h < 80) return;
  CFont font;
  CFont* oldFont = SelectGothic(dc, &font, w / 2);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc->SetTextColor(GetSysColor(COLOR_MENUTEXT));
  // On the printer the paper itself is the background.
  if (mode == kMarketScreen) dc->FillSolidRect(&cell, GetSysColor(COLOR_BTNFACE));
  const int l = cell.left;
  const int m = w / 50, u = w / 10, g = h / 50, r = h / 6 - h / 50;
  int y = cell.top + g;
  DrawTextLine(dc, "データ", l + m, y, l + m + 2 * u, y + r, DT_CENTER);
  DrawTextLine(dc, (MktViewFlag & MarketView::Today) != 0 ? "当日比" : "前日比", l + 2 * u + 2 * m, y, l + 2 * m + 5 * u,
           y + r, DT_LEFT);
  y += r + g;
  DrawTextLine(dc, "単位", l + m, y, l + m + 2 * u, y + r, DT_LEFT);
  DrawTextLine(dc, (MktViewFlag & MarketView::Count) != 0 ? "銘柄" : "％", l + 2 * u + 2 * m, y, l + 2 * m + 4 * u,
           y + r, DT_LEFT);
  for (int k = 0; k < 4; ++k) {
    y += r + g;
    DrawSwatch(dc, RECT{l + m, y, l + m + u, y + r - 1}, m_colors[k]);
    DrawTextLine(dc, kCategoryNames[k], l + 2 * m + u, y, cell.right - m, y + r, DT_LEFT);
  }
  dc->SetTextColor(oldColor);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
}

void CMarketOverviewWnd::DrawLegendStrip(CDC* dc, const RECT& strip, int mode) {
  const int w = strip.right - strip.left;
  const COLORREF oldColor = dc->SetTextColor(GetSysColor(COLOR_MENUTEXT));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  if (mode == kMarketScreen) dc->FillSolidRect(&strip, GetSysColor(COLOR_BTNFACE));
  // A tenth is kept free on the right, then a tenth of the rest on the left. A strip from 0 to
  // 1000 gives 900 and 90, and four cells of 202.
  const int innerRight = strip.right - w / 10;
  const int innerLeft = strip.left + (innerRight - strip.left) / 10;
  const int cellWidth = (innerRight - innerLeft) / 4;
  CFont font;
  CFont* oldFont = SelectGothic(dc, &font, (innerRight / 2 - innerLeft) / 2);
  for (int k = 0; k < 4; ++k) {
    const int left = innerLeft + k * cellWidth;
    // Measured with the font already selected, since the swatch is made as high as the text beside
    // it.
    const int textHeight = dc->GetTextExtent(kCategoryNames[k], -1).cy;
    const int top = (strip.top + strip.bottom - textHeight) / 2;
    const int swatchRight = left + cellWidth / 5;
    DrawSwatch(dc, RECT{left, top, swatchRight, top + textHeight}, m_colors[k]);
    DrawTextLine(dc, kCategoryNames[k], swatchRight + cellWidth / 50, strip.top, left + cellWidth, strip.bottom, DT_LEFT);
  }
  dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldColor);
}

// Draws a small box: the front covers the lower left two thirds in full colour, and the top and
// side slant away from it in the halved colour. In a 30 by 30 square the front spans 0 to 20
// across and 10 to 30 down, and the side's lower edge rises from (20, 30) to (30, 20). The faces
// share their corner points, so no gap opens between them.
void CMarketOverviewWnd::DrawSwatch(CDC* dc, const RECT& rect, COLORREF color) {
  const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  const int tx = (r - l) / 3, ty = (b - t) / 3;
  const POINT top[4] = {{l + tx, t}, {l, t + ty}, {l + 2 * tx, t + ty}, {r, t}};
  const POINT side[4] = {{l + 2 * tx, t + ty}, {l + 2 * tx, b}, {r, t + 2 * ty}, {r, t}};
  const POINT front[4] = {{l, t + ty}, {l + 2 * tx, t + ty}, {l + 2 * tx, b}, {l, b}};
  FillSolidQuad(dc, HalfBright(color), top);
  FillSolidQuad(dc, HalfBright(color), side);
  FillSolidQuad(dc, color, front);
}

void CMarketOverviewWnd::LayoutCells(const RECT& rect, MarketUniverse* table, int cells, int columns) {
  // The cells keep their earlier rectangles in this case.
  if (rect.right == 0 && rect.bottom == 0) return;
  // Rounded up so that a partly filled last row still gets its place: 32 cells make 8 rows of 4 or
  // 4 rows of 8. The column count must not be zero.
  const int rows = (cells + columns - 1) / columns;
  const int width = (rect.right - rect.left) / columns;
  const int height = (rect.bottom - rect.top) / rows;
  for (int i = 0; i < cells; ++i) {
    const int left = rect.left + (i % columns) * width;
    const int top = rect.top + (i / columns) * height;
    table[i].cell = RECT{left, top, left + width, top + height};
  }
}
