// CBDAListWnd: the analysis list, one row per issue of the display list and one column per item
// the query lists, under a title row and, when shown, the four condition rows. The pane creates
// and lays it out and owns its fonts; the controller sets its rows after each pass.
//
// A title click sorts the display list by that column (the next click on it the other way), with
// the order's arrow in the ranking row; Ctrl and Shift clicks mark issues; the condition labels
// and the bar under the header send the frame their commands; a right click opens the issue's
// menu and a double click the issue's view. Every row change becomes the display list's current
// position, so the frame's commands act on the issue under the cursor.
#pragma once

#include "analysis/engine/bda_data.h"
#include "analysis/engine/bda_query.h"
#include "platform/afx/gdi.h"
#include "widgets/grid_wnd.h"

class CBDAListWnd : public CKGridWnd {
 public:
  static constexpr int kColumns = 64;

  CBDAListWnd(CBDAData* data, CBDAQuery* query, CFont* displayFont, CFont* printFont, CWnd* owner);
  ~CBDAListWnd() override;
  // Creates the grid window in the owner with the options' colours and the pane switches.
  BOOL Init();

  void SetColors(COLORREF text, COLORREF line, COLORREF back);
  // The display font as the grid font, the row height measured in it.
  void UpdateRowHeight();
  void ClearColumns();
  // Data column n (grid column 1 + n) shows an item at a width, in the item's hit colours of the
  // query.
  void SetColumn(SHORT n, BYTE item, DWORD width);
  // count data columns after the fixed one (a negative count keeps the columns), laid out again.
  void SetColumnCount(SHORT count, BOOL redraw);
  // Each column takes the width of its item's entry (entry 0 for the name column).
  void ApplyColumnWidths(const DWORD* widthByItem);
  // The high and low hit colours of the first column showing the item: that column, kColumns when
  // none shows it.
  int SetItemColors(BYTE item, COLORREF high, COLORREF low);
  // count display rows (a negative count keeps them); the first scrolled cell back to the fixed ones.
  void SetRowCount(SHORT count, BOOL redraw);
  // Makes a display row current, scrolled to the middle when the rows do not all fit.
  void ScrollToRow(LONG row, BOOL update);
  // The row of an issue of the display list made current (with analysis data only).
  void ScrollToIssue(WORD issue);
  // The condition rows shown (five fixed rows) or hidden (one), keeping the same data row on top.
  void ShowConditionRows(BOOL show, BOOL redraw);

  // Sorts the display list by a column's item in the column's order, which then flips.
  void SortByColumn(int column);
  // A click on a display row with the key flags: Ctrl toggles its mark, Shift gives it and the
  // unmarked rows above it up to the next one marked the opposite of its mark. TRUE when a mark
  // changed.
  BOOL ClickMark(LONG row, UINT flags);

  // Printing: how many columns from firstCol and rows from firstRow fit width x height (screen
  // units) in the font; the line height of the DC's font; a block of cells and its grid lines
  // drawn with its top-left corner at (x, y).
  struct PrintFit {
    int columns;
    int rows;
  };
  PrintFit CalcPrintPage(CDC* dc, int width, int height, int firstCol, int firstRow, CFont* font) const;
  static int GetPrintLineHeight(CDC* dc);
  void PrintCells(CDC* dc, int firstCol, int firstRow, int columns, int rows, int x, int y);
  void PrintGridLines(CDC* dc, int firstCol, int columns, int rows, int x, int y) const;
  CFont* PrintFont() const { return printFont_; }

  int GetCellInfo(KGridCell* cell) override;
  void OnPaintExtra(CDC* dc) override;
  void OnColumnWidthChanged(int column, int width) override;
  void OnHScrollNotify(UINT code, UINT pos, CScrollBar* bar) override;
  void OnVScrollNotify(UINT code, UINT pos, CScrollBar* bar) override;

  BYTE ItemOf(int column) const { return column >= 0 && column < kColumns ? items_[column] : 0; }
  WORD SortFlagOf(int column) const { return column >= 0 && column < kColumns ? sortFlags_[column] : 0; }
  // The bar between the header and the data rows (empty until painted), the ranking-row cell of
  // the sorted column (empty when no arrow is drawn).
  CRect ConditionBar() const { return condBar_; }
  CRect SortMarkCell() const;

 protected:
  DECLARE_MESSAGE_MAP()
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);

 private:
  enum class Press { None, Bar, Label, Title };

  void GetTitleCell(KGridCell* cell) const;
  void GetConditionCell(KGridCell* cell) const;
  void GetDataCell(KGridCell* cell) const;
  // The bar: the first data row's top edge, 5 pixels high, across the grid.
  void UpdateConditionBar();
  // The rows fit in view: scrolls so the grid row stands in the middle.
  void CenterRow(int gridRow);
  // The pressed bar, label or title: its rectangle, its look redrawn now.
  CRect PressedRect() const;
  void RepaintPressed();
  void EndPress();
  void ShowPopupMenu(CPoint point);
  // 1227: the current entry's mark toggled.
  void OnToggleMark();
  // A command to the main frame (the pane's parent).
  void SendToFrame(UINT message, WPARAM wParam);

  CWnd* owner_;
  CBDAData* data_;
  CBDAQuery* query_;
  CFont* displayFont_;
  CFont* printFont_;
  CRect condBar_;
  BOOL popupOpen_ = FALSE;
  Press press_ = Press::None;
  BOOL pressedLook_ = FALSE;
  int pressedCol_ = -1;
  int pressedRow_ = -1;
  CRect pressedCell_;
  CBitmap sortDown_;
  CBitmap sortUp_;
  BYTE items_[kColumns] = {};
  COLORREF highColors_[kColumns] = {};
  COLORREF lowColors_[kColumns] = {};
  WORD sortFlags_[kColumns] = {};
};
