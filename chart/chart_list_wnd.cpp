// The price list's construction, settings, columns, cells and sorting.
#include "chart/chart_list_wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "chart/engine/list_high_low.h"
#include "platform/afx/cursor.h"
#include "platform/afx/sys_colors.h"
#include "platform/win/user.h"

namespace {

// Total order of the list's sorts: a value that is not a number comes after every number, in both
// directions, so a sort never depends on how the comparisons with it happen to fall.
template <typename T>
bool SortsBefore(T a, T b, bool descending) {
  // The cast lets one template serve LONG and float; a LONG is never NaN. Two NaNs compare false
  // both ways and so count as equal, which keeps the strict weak ordering std::stable_sort
  // requires. Descending, 3, NaN, 5 becomes 5, 3, NaN.
  const bool aNan = std::isnan(static_cast<double>(a));
  const bool bNan = std::isnan(static_cast<double>(b));
  if (aNan || bNan) return !aNan && bNan;
  return descending ? b < a : a < b;
}

// Text longer than the cell's buffer is cut and still terminated, and passing it through "%s"
// keeps a percent sign in it from being read as a format.
void SetCellText(KGridCell* cell, const char* text) {
  std::snprintf(cell->text, sizeof cell->text, "%s", text);
}

}  // namespace

CKListWnd::CKListWnd(CWnd* parent) {
  m_style = KGS_FIXEDCOLSELECT | KGS_ROWCURSOR | KGS_XORCURSOR | KGS_3DCORNERS;
  m_colCount = 40;
  m_rowCount = 100;
  m_fixedCols = 1;
  m_fixedRows = 1;
  m_firstCol = 1;
  m_firstRow = 1;
  m_fixedFrame = 0;
  std::fill(std::begin(m_colWidths), std::end(m_colWidths), 60);
  // The size cursor already set stays in use when the resource does not load.
  if (HCURSOR border = LoadCursorResource(4001)) m_hSizeCursor = border;
  m_hGripCursor = LoadStandardCursor(IDC_SIZENWSE);
  m_hArrow = LoadStandardCursor(IDC_ARROW);
  m_gripBitmap.LoadBitmap(1591);
  m_dispSettings = g_listSettings.disp;
  m_printSettings = g_listSettings.print;
  m_dispLogFont = g_listSettings.dispFont;
  m_printLogFont = g_listSettings.printFont;
  Create(parent);
  ResetRowOrder();
  // Runs after Create because RecreateDispFont hands the font to the window only once m_hWnd
  // exists. It also replaces the default width of 60 wherever the profile holds a width of at
  // least 1.
  TakeProfile(g_listSettings);
}

CKListWnd::~CKListWnd() {
  m_printFont.DeleteObject();
  m_gripBitmap.DeleteObject();
  // The grid's font pointer is cleared and the window destroyed before m_dispFont is deleted, so
  // neither is left holding a deleted font.
  m_pFont = nullptr;
  DestroyWindow();
  m_dispFont.DeleteObject();
}

// Only the pointers are kept, so the three objects must outlive their use here. A null series
// counts as no bars and a null bar kind as 0.
void CKListWnd::SetData(const KChartSeries* series, const CKChartIndicators* indicators, const WORD* barKind) {
  m_pSeries = series;
  m_pIndicators = indicators;
  m_pBarKind = barKind;
}

// Changes the words only; the columns on screen follow at the next BuildColumns(FALSE).
void CKListWnd::SetDisplayWords(const ChartSettingsRec& chart) {
  m_dispSettings.ChartDispPrice = chart.ChartDispPrice;
  m_dispSettings.ChartDispVolume = chart.ChartDispVolume;
  m_dispSettings.ChartDispAnalys = chart.ChartDispAnalys;
}

void CKListWnd::TakeProfile(const ListProfileSettings& profile) {
  m_dispSettings = profile.disp;
  m_printSettings = profile.print;
  m_dispLogFont = profile.dispFont;
  m_printLogFont = profile.printFont;
  m_dispFontSize = static_cast<WORD>(profile.dispFontSize);
  m_printFontSize = static_cast<WORD>(profile.printFontSize);
  m_highLowDisp = profile.highLowDisp;
  m_highLowPrint = profile.highLowPrint;
  for (int c = 0; c < kListColumns; ++c) {
    if (profile.cellWidth[c] >= 1) m_colWidths[c] = profile.cellWidth[c];
    std::memcpy(m_dispColumns[c], profile.cellName[c], kListNameSize);
    // The copy is of fixed size, so the end is forced here for a name that fills its whole slot;
    // later lookups read it as a string.
    m_dispColumns[c][kListNameSize - 1] = '\0';
  }
  // The saved line colour is the grid's from the start, not only after the sheet ran.
  m_hLineColor = m_vLineColor = m_dispSettings.colors[kCcLine];
  RecreatePrintFont();
  RecreateDispFont();
}

void CKListWnd::StoreScreenProfile(ListProfileSettings* profile) const {
  profile->disp = m_dispSettings;
  profile->dispFont = m_dispLogFont;
  profile->dispFontSize = static_cast<SHORT>(m_dispFontSize);
  profile->highLowDisp = m_highLowDisp;
  for (int c = 0; c < kListColumns; ++c) {
    profile->cellWidth[c] = m_colWidths[c];
    std::memcpy(profile->cellName[c], m_dispColumns[c], kListNameSize);
  }
}

void CKListWnd::StorePrintProfile(ListProfileSettings* profile) const {
  profile->print = m_printSettings;
  profile->printFont = m_printLogFont;
  profile->printFontSize = static_cast<SHORT>(m_printFontSize);
  profile->highLowPrint = m_highLowPrint;
}

void CKListWnd::RecreateDispFont() {
  m_pFont = nullptr;
  m_dispFont.DeleteObject();
  m_dispFont.CreateFontIndirect(&m_dispLogFont);
  if (m_hWnd != 0) SetFont(&m_dispFont, TRUE);
}

void CKListWnd::RecreatePrintFont() {
  m_printFont.DeleteObject();
  m_printFont.CreateFontIndirect(&m_printLogFont);
}

int CKListWnd::BarCount() const { return m_pSeries != nullptr ? SeriesBarCount(*m_pSeries) : 0; }

int CKListWnd::BarKind() const { return m_pBarKind != nullptr ? *m_pBarKind : 0; }

// A display position is tied to the catalogue only by the column's name, since the user can
// reorder the columns. Callers test for a negative result before indexing kListCatalogue.
int CKListWnd::CatalogueOf(int column) const {
  if (column < 0 || column >= m_dispColumnCount) return -1;
  return FindListColumn(m_dispColumns[column]);
}

// ---- columns and rows ----

void CKListWnd::BuildColumns(BOOL printForm) {
  const bool print = printForm != FALSE;
  ListColumnNames next;
  ListColumnNames& names = print ? m_printColumns : m_dispColumns;
  // The present names are an input of the merge, so the result goes to a separate array and is
  // copied over them afterwards.
  const int count = MergeListColumns(print ? m_printSettings : m_dispSettings, BarKind(), names, kListMaxColumns, next);
  std::memcpy(names, next, sizeof names);
  if (print) {
    m_printColumnCount = static_cast<WORD>(count);
    return;
  }
  m_dispColumnCount = static_cast<WORD>(count);
  // One row more than the bars, for the header: 120 bars make 121 rows.
  SetCellCount(static_cast<WORD>(count), static_cast<WORD>(BarCount() + 1));
}

void CKListWnd::ResetRowOrder() {
  // Fills the whole array, not just the bars in use, so every entry is a defined bar number
  // whatever the series length.
  for (int r = 0; r < kListRowOrderSize; ++r) m_rowOrder[r] = static_cast<WORD>(r);
}

// Row 0 is the header, so row 1 reads m_rowOrder[0]. The result is a bar number, which differs
// from the row as soon as the list is sorted.
int CKListWnd::BarOfCurrentRow() const {
  const int row = m_current.row;
  if (row < 1 || row > BarCount()) return -1;
  return m_rowOrder[row - 1];
}

void CKListWnd::Refresh(const ChartSettingsRec& chartPrint, int currentRow) {
  // A shown list keeps the bar its cursor is on, however the cursor got there (keys too).
  if (IsWindowVisible() && BarOfCurrentRow() >= 0) m_currentBar = static_cast<WORD>(BarOfCurrentRow());
  // The cursor's bar has to be read before this reset, because the old order is what maps its row
  // to a bar.
  ResetRowOrder();
  // The print columns follow the chart's print items; the list keeps its own print colours, which
  // its print sheet edits and the closing question keeps.
  m_printSettings.ChartDispPrice = chartPrint.ChartDispPrice;
  m_printSettings.ChartDispVolume = chartPrint.ChartDispVolume;
  m_printSettings.ChartDispAnalys = chartPrint.ChartDispAnalys;
  BuildColumns(TRUE);
  BuildColumns(FALSE);
  // The inner max keeps the upper bound at 1 for an empty series; std::clamp must not get a lower
  // bound above the upper.
  m_current.row = std::clamp(currentRow, 1, std::max(BarCount(), 1));
  // Column 0 ascending stands for the unsorted list, so the natural order just restored is left
  // alone.
  if (m_sortColumn != 0 || m_sortDescending != 0) SortBy(m_sortColumn, m_sortDescending);
  // Must follow the sort, since it looks the bar up in the final row order. A remembered bar takes
  // precedence over currentRow, which counts only while m_currentBar is kListNoBar.
  SelectBar(m_sortColumn);
  Invalidate(FALSE);
}

void CKListWnd::CenterCurrentRow() {
  // A grid 420 pixels high with rows of 20 and one fixed row shows 20 data rows, so cursor row 50
  // puts row 40 first. Cursor row 5 would give -5 and is raised to the first row below the header.
  // The max on the row height prevents a division by zero.
  const int shown = std::max((m_gridRect.bottom - m_gridRect.top) / std::max(m_rowHeight, 1) - m_fixedRows, 1);
  m_firstRow = std::max(m_current.row - shown / 2, m_fixedRows);
  RecalcLayout(m_layoutRect.left, m_layoutRect.top, m_layoutRect.right, m_layoutRect.bottom, TRUE);
}

void CKListWnd::UnsortRows() {
  ResetRowOrder();
  m_sortColumn = 0;
  m_sortDescending = 0;
  // With no bar remembered, the next SelectBar goes by the cursor's row instead of returning to an
  // earlier bar.
  m_currentBar = kListNoBar;
  Invalidate(FALSE);
}

void CKListWnd::ToggleHighLow() {
  m_highLowDisp = m_highLowDisp != 0 ? 0 : 1;
  Invalidate(FALSE);
}

// ---- values and sorting ----

LONG CKListWnd::GetIntValue(int column, short bar) const {
  const int c = CatalogueOf(column);
  if (c < 0 || kListCatalogue[c].intValue == nullptr || bar < 0 || bar >= BarCount()) return -1;
  return kListCatalogue[c].intValue(*m_pSeries, bar);
}

float CKListWnd::GetFloatValue(int column, short bar) const {
  const int c = CatalogueOf(column);
  // A null series needs no test of its own: BarCount is then 0 and the range check turns every bar
  // away.
  if (c < 0 || kListCatalogue[c].floatValue == nullptr || m_pIndicators == nullptr || bar < 0 || bar >= BarCount())
    return -1.0f;
  return kListCatalogue[c].floatValue(*m_pSeries, *m_pIndicators, bar);
}

void CKListWnd::SortRows(int column, short first, short last, BOOL descending) {
  const int lo = std::max<int>(first, 0);
  // last is inclusive, hence the + 1 for the end pointer below. Without bars hi is -1 and the
  // function returns before touching the order.
  const int hi = std::min<int>(last, BarCount() - 1);
  const int c = CatalogueOf(column);
  if (c < 0 || lo >= hi) return;
  const bool down = descending != FALSE;
  WORD* begin = m_rowOrder + lo;
  WORD* end = m_rowOrder + hi + 1;
  if (kListCatalogue[c].intValue != nullptr) {
    // The elements sorted are bar numbers, so the comparison fetches values by bar, not by row.
    // Being stable, the sort leaves equal values in the order they came in.
    std::stable_sort(begin, end, [&](WORD a, WORD b) {
      return SortsBefore(GetIntValue(column, static_cast<short>(a)), GetIntValue(column, static_cast<short>(b)), down);
    });
  } else {
    std::stable_sort(begin, end, [&](WORD a, WORD b) {
      return SortsBefore(GetFloatValue(column, static_cast<short>(a)), GetFloatValue(column, static_cast<short>(b)),
                         down);
    });
  }
}

// Needs rows already sorted by this column, because only neighbours are compared. Equality is
// judged on the text with one decimal: 12.34 and 12.31 both give 12.3, form one run and end up by
// date, not by value. Dates ascend within a run even when the column sort descends.
void CKListWnd::OrderTies(int column) {
  const int c = CatalogueOf(column);
  if (c < 0 || kListCatalogue[c].kind != ListValueKind::Float) return;
  const int count = BarCount();
  auto text = [&](int r, char* out) {
    std::snprintf(out, kListNameSize, "%6.1f", static_cast<double>(GetFloatValue(column, static_cast<short>(m_rowOrder[r]))));
  };
  int start = 0;
  while (start < count) {
    char first[kListNameSize];
    char next[kListNameSize];
    text(start, first);
    int end = start + 1;
    while (end < count && (text(end, next), std::strcmp(first, next) == 0)) ++end;
    if (end - start > 1) {
      std::stable_sort(m_rowOrder + start, m_rowOrder + end, [&](WORD a, WORD b) {
        return m_pSeries->date[a] < m_pSeries->date[b];
      });
    }
    // end is the first row that did not match, so it opens the next run and no row is skipped or
    // handled twice.
    start = end;
  }
}

void CKListWnd::SortBy(int column, BOOL descending) {
  // Starting from the natural order makes the result independent of any earlier sort.
  ResetRowOrder();
  SortRows(column, 0, static_cast<short>(BarCount() - 1), descending);
  OrderTies(column);
}

void CKListWnd::SelectBar(int column) {
  const int count = BarCount();
  if (count < 1) return;
  int bar = 0;
  if (m_currentBar != kListNoBar) {
    // A remembered bar beyond a shortened series becomes the last one: bar 130 of 120 bars gives
    // 119.
    bar = std::min<int>(m_currentBar, count - 1);
  } else {
    bar = std::clamp(m_current.row - 1, 0, count - 1);
  }
  int row = 1;
  // m_rowOrder maps rows to bars, so the row of a bar has to be searched for; the + 1 steps over
  // the header.
  for (int r = 0; r < count; ++r) {
    if (m_rowOrder[r] == bar) row = r + 1;
  }
  SelectCell(std::clamp(column, 0, std::max(m_colCount - 1, 0)), row, TRUE);
  // Remembered so that the cursor follows this bar, not its row number, through later sorts and
  // refreshes.
  m_currentBar = static_cast<WORD>(bar);
}

// ---- cells ----

COLORREF CKListWnd::HighLowColor(BYTE item, float value, COLORREF background) const {
  const int kind = BarKind();
  const ListHighLowLookup lookup = CurrentListHighLowLookup();
  // Item 0, a bar kind outside 0 to 2, an absent lookup or a lookup that returns false all leave
  // the background unchanged.
  if (item == 0 || kind < 0 || kind > 2 || lookup == nullptr) return background;
  ListHighLowColours colours{};
  if (!lookup(kind, item, &colours)) return background;
  // A non-number meets neither bound; the low test wins when both hold.
  COLORREF color = background;
  if (value >= colours.high) color = colours.highColor;
  if (value <= colours.low) color = colours.lowColor;
  return color;
}

// Completes the cell whose column and row the caller has set. The result is 0 on every path, and a
// column or row outside the list leaves the cell as it came.
int CKListWnd::GetCellInfo(KGridCell* cell) {
  const int col = cell->column;
  const int row = cell->row;
  const int c = CatalogueOf(col);
  if (c < 0) return 0;
  if (row == 0) {
    SetCellText(cell, kListCatalogue[c].name);
    cell->textColor = m_dispSettings.colors[kCcText];
    cell->bkColor = GetSysColor(COLOR_BTNFACE);
    cell->format = KGRID_CENTER;
    // While a header cell is held the row is flat and the held cell shows inverted.
    cell->frame = m_headerPressed != 0 ? 0 : KGF_RAISED;
    return 0;
  }
  // Guards the dereferences below: a null series gives BarCount 0, so no data row gets past this
  // test.
  if (row > BarCount() || m_pIndicators == nullptr) return 0;
  // Sorting moves only these bar numbers; the series and the indicators stay in place.
  const int bar = m_rowOrder[row - 1];
  cell->textColor = 0;
  cell->bkColor = m_dispSettings.colors[kCcBase];
  cell->format = c == 0 ? KGRID_CENTER : KGRID_RIGHT;
  FormatListCell(c, *m_pSeries, *m_pIndicators, bar, cell->text, sizeof cell->text);
  // Only float columns are coloured, and the bounds are tested against the value itself, not the
  // text in the cell.
  if (m_highLowDisp != 0 && kListCatalogue[c].floatValue != nullptr)
    cell->bkColor = HighLowColor(kListCatalogue[c].item, kListCatalogue[c].floatValue(*m_pSeries, *m_pIndicators, bar),
                                 cell->bkColor);
  return 0;
}
