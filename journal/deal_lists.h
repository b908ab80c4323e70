// The two grids of the asset-management window: the main list, one row per row of the journal's
// filtered list plus an empty last row for booking a new trade, and the totals list of the settled
// and open positions. Every cell comes from the journal engine (g_dealBook).
#pragma once

#include "widgets/grid_wnd.h"

class CDealListWnd : public CKGridWnd {
 public:
  // Takes the engine's font, colours, columns and rows and creates the grid as a child of parent.
  BOOL Setup(CWnd* parent, CFont* font);
  // Columns, rows and widths again as the engine holds them, relaid out; the caller repaints.
  void Relayout();
  // The empty last row becomes current and is scrolled into view, ready for a new booking.
  void ScrollToEnd();
  // The record of the current row, -1 on the empty last row.
  int GetCurrentRecord() const;
  // LineColor for the grid lines, then the whole window repainted.
  void ApplyLineColor();

  int GetCellInfo(KGridCell* cell) override;
  void OnColumnWidthChanged(int column, int width) override;

 protected:
  DECLARE_MESSAGE_MAP()

  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);

 private:
  void TakeCounts();
  void TellCursorRow();
};

class CDealTotalWnd : public CKGridWnd {
 public:
  BOOL Setup(CWnd* parent, CFont* font);
  void ApplyLineColor();

  int GetCellInfo(KGridCell* cell) override;
  // A dragged width is kept; when the seven widths change between fitting the window and not,
  // the asset window lays out again (command 5101) so the totals gain or lose a scroll bar's room.
  void OnColumnWidthChanged(int column, int width) override;
};

// Whether the seven totals widths fit into a window of that width.
bool TotalsFit(const LONG* widths, int windowWidth);
