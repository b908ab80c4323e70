// CKListWnd: the chart window's price list, which replaces the chart in list mode. One row per bar
// of the view's series and one column for the date and for every price, volume and indicator item
// the chart displays. Columns keep their order as items come and go, the rows sort by a click on a
// header, values may take the analysis query's high-and-low colours, a size grip in the corner
// sizes the chart window, and the list prints across and down as many sheets as it needs.
//
// The view owns the list and hands it its series, indicator block and bar kind (SetData), the
// display words (SetDisplayWords) and, on every refresh, its print settings and the row to show
// (Refresh). The chart window manager gives it the program's list settings (TakeProfile); the view
// copies them back at closing when the user agrees (StoreScreenProfile, StorePrintProfile).
#pragma once

#include <cstdint>

#include "chart/chart_list_columns.h"
#include "chart/engine/chart_profile.h"
#include "widgets/grid_wnd.h"

inline constexpr int kListRowOrderSize = 192;
inline constexpr WORD kListNoBar = 0xFFFF;
// Room of BuildPrintCaption's text.
inline constexpr int kListCaptionSize = 96;
// Flags of RunSettingsSheet: the print settings (else the screen's).
inline constexpr UINT kListSheetPrint = 0x10;

class CKListWnd : public CKGridWnd {
 public:
  // Creates the list as a child of parent with the program's high-and-low options.
  explicit CKListWnd(CWnd* parent);
  ~CKListWnd() override;

  // The view's series, block and bar kind (0 day, 1 week, 2 month); none are owned.
  void SetData(const KChartSeries* series, const CKChartIndicators* indicators, const WORD* barKind);
  // The chart's three display words become the screen list's.
  void SetDisplayWords(const ChartSettingsRec& chart);
  // The program's list settings as a new chart takes them: records, fonts, sizes, column widths
  // and names, the high-and-low options.
  void TakeProfile(const ListProfileSettings& profile);
  // What the screen settings hold (the record, font, size, option, 32 widths and names) and what
  // the print settings hold (record, font, size, option), copied into the program's settings.
  void StoreScreenProfile(ListProfileSettings* profile) const;
  void StorePrintProfile(ListProfileSettings* profile) const;

  // The view's rebuild: natural row order, the display words of the chart's print settings, both
  // column lists, the current row, the remembered sort, the cursor on the current bar.
  void Refresh(const ChartSettingsRec& chartPrint, int currentRow);
  // Scrolls the cursor row to the middle of the list.
  void CenterCurrentRow();
  // Back to the unsorted rows, with no current bar.
  void UnsortRows();
  // Turns the screen high-and-low colouring over and repaints.
  void ToggleHighLow();
  // The bar shown on the cursor row, -1 when the cursor is on no bar.
  int BarOfCurrentRow() const;

  // The column lists of the screen (printForm 0; also the grid's counts) or of the print settings.
  void BuildColumns(BOOL printForm);
  void ResetRowOrder();
  // Sorts the row order first..last (clamped to the bars) by a display column's values, non-numbers
  // after all numbers whichever the direction.
  void SortRows(int column, short first, short last, BOOL descending);
  // After a sort by a volume or indicator column: runs of rows that print alike, by date.
  void OrderTies(int column);
  // The cursor onto the row of the current bar (the last bar when it lies past the series).
  void SelectBar(int column);
  // The date or a price of the bar for those display columns, -1 for any other.
  LONG GetIntValue(int column, short bar) const;
  // The value of a volume or indicator display column, -1.0 for any other.
  float GetFloatValue(int column, short bar) const;

  // The settings sheet on the screen or print settings (kListSheetPrint); TRUE after OK.
  BOOL RunSettingsSheet(ListSettingsRec* settings, CWnd* parent, UINT flags);
  // Prints the list of the issue after the print dialog; a document that cannot start or end is
  // reported. The result is 1 when printed, 0 when cancelled or failed.
  int Print(WORD issueIndex);
  // "%s %4d %s  %s": market, code, name and bar kind of the issue, into out (kListCaptionSize).
  void BuildPrintCaption(char* out, short issueIndex) const;

  int GetCellInfo(KGridCell* cell) override;
  void OnPaintExtra(CDC* dc) override;

  const KChartSeries* m_pSeries = nullptr;
  const CKChartIndicators* m_pIndicators = nullptr;
  const WORD* m_pBarKind = nullptr;
  ListSettingsRec m_dispSettings;
  ListSettingsRec m_printSettings;
  CFont m_printFont;
  WORD m_catalogueCount = kListCatalogueCount;
  WORD m_dispColumnCount = 0;
  WORD m_printColumnCount = 0;
  CFont m_dispFont;
  LOGFONT m_dispLogFont;
  LOGFONT m_printLogFont;
  WORD m_dispFontSize = 9;
  WORD m_printFontSize = 9;
  ListColumnNames m_dispColumns{};
  ListColumnNames m_printColumns{};
  std::int32_t m_sortColumn = 0;
  WORD m_rowOrder[kListRowOrderSize];
  DWORD m_sortDescending = 0;
  WORD m_currentBar = kListNoBar;
  RECT m_gripRect{};
  DWORD m_highLowDisp = 0;
  DWORD m_highLowPrint = 0;
  DWORD m_headerPressed = 0;
  DWORD m_headerReenter = 0;
  KGridPos m_headerHit{-1, -1};
  RECT m_headerRect{};
  HCURSOR m_hGripCursor = nullptr;
  HCURSOR m_hArrow = nullptr;
  DWORD m_gripDragging = 0;
  CBitmap m_gripBitmap;

 protected:
  DECLARE_MESSAGE_MAP()

  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);

 private:
  int BarCount() const;
  int BarKind() const;
  // The catalogue index of a display column, -1 outside the screen list.
  int CatalogueOf(int column) const;
  // Natural order, then the sort, then the ties by date.
  void SortBy(int column, BOOL descending);
  // The high-and-low colour of a value of an item, or the background given.
  COLORREF HighLowColor(BYTE item, float value, COLORREF background) const;
  void RecreateDispFont();
  void RecreatePrintFont();
  bool OverGrip(CPoint point) const;
  bool GripShown() const;
  void PressGrip();
  void RepaintHeaderRow();
};
