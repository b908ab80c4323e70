// CBDAListWnd: the analysis list, one row per issue of the display list and one column per item
// the query lists, under a title row and, when shown, the four condition rows. The pane creates
// and lays it out and owns its fonts; the controller sets its rows after each pass. This list
// shows the titles, row titles, values and hit colours and toggles marks (1227); its mouse
// handling, context menu, sort marks and printing are not built yet.
#pragma once

#include "analysis/engine/bda_data.h"
#include "analysis/engine/bda_query.h"
#include "widgets/grid_wnd.h"

class CBDAListWnd : public CKGridWnd {
 public:
  static constexpr int kColumns = 64;

  CBDAListWnd(CBDAData* data, CBDAQuery* query, CFont* displayFont, CFont* printFont, CWnd* owner);
  // Creates the grid window in the owner with the options' colours and the pane switches.
  BOOL Init();

  void SetColors(COLORREF text, COLORREF line, COLORREF back);
  // The display font as the grid font, the row height measured in it.
  void UpdateRowHeight();
  void ClearColumns();
  // Data column n (grid column 1 + n) shows an item at a width.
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
  // The condition rows shown (five fixed rows) or hidden (one), keeping the same data row on top.
  void ShowConditionRows(BOOL show, BOOL redraw);

  int GetCellInfo(KGridCell* cell) override;

  BYTE ItemOf(int column) const { return column >= 0 && column < kColumns ? items_[column] : 0; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void GetTitleCell(KGridCell* cell) const;
  void GetConditionCell(KGridCell* cell) const;
  void GetDataCell(KGridCell* cell) const;
  // 1227: the current entry's mark toggled.
  void OnToggleMark();

  CWnd* owner_;
  CBDAData* data_;
  CBDAQuery* query_;
  CFont* displayFont_;
  CFont* printFont_;
  BYTE items_[kColumns] = {};
  COLORREF highColors_[kColumns] = {};
  COLORREF lowColors_[kColumns] = {};
};
