// The analysis view's pane as the controller drives it: the window of analysis/ implements it,
// tests give a recording one, so the controller's passes stay free of window code.
#pragma once

#include "analysis/engine/bda_list_items.h"
#include "analysis/engine/bda_query.h"
#include "platform/win/logfont.h"
#include "platform/win/types.h"

class CWnd;

class BDAPane {
 public:
  virtual ~BDAPane() = default;

  // Moves the pane to a rectangle of its parent (an empty one hides it).
  virtual void Move(const RECT& rect, BOOL repaint) = 0;
  // Redraws the whole pane at once.
  virtual void Repaint() = 0;
  // The list window, which the frame's mouse wheel scrolls.
  virtual CWnd* ListWindow() = 0;

  // The list's columns from the query's listed items, the hit colours from its 26 rows.
  virtual void SetQueryColumns(const BDAListItems& items) = 0;
  virtual void SetQueryColors(const BDAItemRow* rows) = 0;
  // The narrow-column (paint) view: with toggle the other mode, else the current one again.
  virtual void ToggleNarrowColumns(BOOL toggle) = 0;
  virtual BOOL NarrowColumns() const = 0;
  // The information pane and the condition rows: flipped with toggle, laid out with apply; the
  // state after it.
  virtual BOOL ToggleInfoPane(BOOL toggle, BOOL apply) = 0;
  virtual BOOL ToggleConditionRows(BOOL toggle, BOOL apply) = 0;
  // The information pane shown: repainted (the display count or the query changed).
  virtual void RepaintInfo() = 0;
  // The options: list colours, display and print fonts.
  virtual void SetListColors(COLORREF text, COLORREF line, COLORREF back) = 0;
  virtual void SetDisplayFont(const LOGFONT* font) = 0;
  virtual void SetPrintFont(const LOGFONT* font) = 0;

  // The list's rows: the display count again (first scrolled cell back to the fixed ones).
  virtual void SetRowCount(SHORT count) = 0;
  // The list's current cell selected again. Neither paints: the list shows them with its next
  // paint.
  virtual void ReselectCurrentCell() = 0;
  // Scrolls the list so a display row stands in the middle, making it current; the current column
  // becomes the first data column when firstColumn is set.
  virtual void ScrollToRow(LONG row, BOOL firstColumn) = 0;
  // A navigation command 1700-1706 to the list as its key.
  virtual void OnKeyCommand(UINT id) = 0;
  // Posts the list's mark toggle (1227) for the current row.
  virtual void PostToggleMark() = 0;
  // Prints the list: TRUE after a print job, FALSE when nothing was printed.
  virtual BOOL Print() = 0;

  // The high-and-low colouring is on.
  BOOL highLowColor = FALSE;
};
