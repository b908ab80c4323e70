// CKGridWnd: the scrolling table window under every list of the program (the chart's price list,
// the analysis list, the journal's lists).
//
// The grid owns the geometry (fixed and scrolled columns and rows, one row height, a width per
// column), two scroll-bar children, the grid lines, the painting of the visible cells, the current
// cell with its highlight, column-width dragging and cursor moves by keys. It knows nothing of the
// data: for each cell it paints it fills a KGridCell with defaults and asks GetCellInfo for the
// text, colours, font and format.
//
// Derived windows set the public fields directly and then call RecalcLayout or SetCellCount. They
// call the handlers below from their own message handlers and forward the arrow and page keys to
// OnKeyMove: the grid has no key handler of its own. Cell rectangles are in client coordinates
// measured from m_gridRect's origin, which owners put at (0, 0).
//
// GetCellInfo is also called for rows at and past m_rowCount (the partly shown row below the last
// one, or every row down to the bottom with KGS_FILLROWS): an override must accept them.
#pragma once

#include <cstdint>

#include "platform/afx/dc.h"
#include "platform/afx/gdi.h"
#include "platform/afx/scroll_bar.h"
#include "platform/afx/wnd.h"

// Style bits of CKGridWnd::m_style (0x1 is not used).
constexpr DWORD KGS_FIXEDLAYOUT = 0x2;       // WM_SIZE leaves the layout to the owner
constexpr DWORD KGS_3DCORNERS = 0x4;         // raised boxes in the scroll-bar corners
constexpr DWORD KGS_FILLROWS = 0x8;          // rows and lines run to the bottom of the grid
constexpr DWORD KGS_XORCURSOR = 0x10;        // the cursor inverts its area instead of colouring it
constexpr DWORD KGS_COLCURSOR = 0x20;        // the cursor covers its column; Left and Right move it
constexpr DWORD KGS_ROWCURSOR = 0x40;        // the cursor covers its row; Up and Down move it
constexpr DWORD KGS_FIXEDCOLSELECT = 0x80;   // the cursor may go into fixed columns
constexpr DWORD KGS_FIXEDROWSELECT = 0x100;  // the cursor may go into fixed rows

// Frame bits of KGridCell::frame.
constexpr DWORD KGF_RAISED = 0x1;
constexpr DWORD KGF_SUNKEN = 0x2;
constexpr DWORD KGF_NOTEXT = 0x1000000;

// DrawText formats the lists use for their cells.
constexpr DWORD KGRID_LEFT = 36;    // DT_SINGLELINE | DT_VCENTER
constexpr DWORD KGRID_CENTER = 37;  // ... | DT_CENTER
constexpr DWORD KGRID_RIGHT = 38;   // ... | DT_RIGHT

// The most columns a grid has (the size of m_colWidths).
constexpr int kGridMaxColumns = 64;

// One cell as GetCellInfo fills it and PaintCell draws it.
struct KGridCell {
  std::int32_t column;
  std::int32_t row;
  RECT rect;  // including its grid lines: left and top lie on the lines before it
  DWORD frame;
  char text[256];  // zero-terminated CP932
  COLORREF textColor;
  COLORREF bkColor;
  CFont* font;
  DWORD format;  // DrawText flags
};

// A cell position; -1 where there is none.
struct KGridPos {
  std::int32_t col;
  std::int32_t row;
};

// The last scrolled column and row in view (GetVisibleRange).
struct KGridRange {
  std::int32_t lastCol;
  std::int32_t lastRow;
};

class CKGridWnd : public CWnd {
 public:
  CKGridWnd();
  ~CKGridWnd() override;

  // Hooks for derived windows; the base bodies do nothing.
  // Fills in the text and may change colours, font, frame and format of a cell whose defaults
  // are set; the result is what PrepareCell returns.
  virtual int GetCellInfo(KGridCell* cell);
  // Called last in every paint, after cells, lines, cursor and margins.
  virtual void OnPaintExtra(CDC* dc);
  // Called after a column-border drag has set a new width.
  virtual void OnColumnWidthChanged(int column, int width);
  // Called before every horizontal / vertical scroll the grid makes (scroll bar, keys, a click on
  // a partly shown cell), with the WM_HSCROLL / WM_VSCROLL code and position.
  virtual void OnHScrollNotify(UINT code, UINT pos, CScrollBar* bar);
  virtual void OnVScrollNotify(UINT code, UINT pos, CScrollBar* bar);

  DWORD m_style = KGS_ROWCURSOR | KGS_COLCURSOR | KGS_3DCORNERS;  // 100
  RECT m_gridRect{};    // the cell area: the layout rectangle less the visible scroll bars
  RECT m_layoutRect{};  // the rectangle last given to RecalcLayout
  std::int32_t m_colCount = 10;  // at most kGridMaxColumns
  std::int32_t m_rowCount = 30;
  std::int32_t m_fixedCols = 0;
  std::int32_t m_fixedRows = 0;
  std::int32_t m_firstCol = 0;  // first scrolled column shown after the fixed ones
  std::int32_t m_firstRow = 0;  // first scrolled row shown after the fixed ones
  std::int32_t m_rowHeight = 18;
  std::int32_t m_colWidths[kGridMaxColumns];
  std::int32_t m_hLineStyle = PS_SOLID;
  std::int32_t m_vLineStyle = PS_SOLID;  // also the drag line's
  std::int32_t m_hLineWidth = 1;
  std::int32_t m_vLineWidth = 1;
  COLORREF m_hLineColor = 0xFF8080;
  COLORREF m_vLineColor = 0xFF8080;
  COLORREF m_bkColor = 0xFFFFFF;  // normal cells and empty margins; XOR-ed for the cursor
  COLORREF m_textColor = 0;
  COLORREF m_outsideColor = 0xFFFFFF;  // painted cells past the column or row count
  COLORREF m_cursorRowColor = 0xFFFFFF;
  COLORREF m_cursorColColor = 0xFFFFFF;
  COLORREF m_cursorCellColor = 0xFFFFFF;  // the crossing cell when row and column cursors are on
  DWORD m_fixedFormat = DT_CENTER | DT_VCENTER;
  DWORD m_cellFormat = DT_CENTER | DT_VCENTER;
  DWORD m_fixedFrame = 0;
  DWORD m_cellFrame = 0;
  CFont* m_pFont = nullptr;  // not owned
  KGridCell m_current;       // its rect follows scrolling and is empty while out of view
  HCURSOR m_hArrowCursor = nullptr;
  HCURSOR m_hSizeCursor = nullptr;  // over a column border and while dragging
  CScrollBar m_vScroll;
  CScrollBar m_hScroll;
  HCURSOR m_hCursorShown = nullptr;
  RECT m_hScrollRect{};  // all zero while the bar is hidden
  RECT m_vScrollRect{};
  std::int32_t m_dragCol = -1;  // column whose right border is dragged, -1: no drag
  std::int32_t m_dragX = -1;    // x of the drag line now drawn
  std::int32_t m_dragLeft = 0;  // left edge of the dragged column

  // Creates the child window (WS_CHILD | WS_VISIBLE, id 0) on m_gridRect. FALSE, with no window,
  // for a style with KGS_XORCURSOR, KGS_COLCURSOR and KGS_ROWCURSOR all set, or when the window
  // cannot be made.
  BOOL Create(CWnd* parent);
  // Makes the two scroll bars after the default handling; -1 when that fails, else 0.
  int OnCreate(LPCREATESTRUCT cs);
  // Stores the font and sets the row height to its text height plus 5; invalidates without
  // erasing (and updates at once with redraw). The layout is the caller's: RecalcLayout follows.
  void SetFont(CFont* font, BOOL redraw);
  // Copies the current font's LOGFONT to out and returns out; nullptr, out untouched, with no font.
  LOGFONT* GetLogFont(LOGFONT* out) const;
  // Lays the grid out in the rectangle: which scroll bars show, their ranges and places, the grid
  // rectangle. Invalidates the window, updating at once with redraw.
  void RecalcLayout(int left, int top, int right, int bottom, BOOL redraw);
  // Sets the column and row counts (65535 keeps a count; columns are at most kGridMaxColumns),
  // then lays out again on m_layoutRect.
  void SetCellCount(WORD cols, WORD rows);
  // The cell at a client point; FALSE when the point is outside the grid rectangle or right of the
  // last column. The row is -1 below the last row, and the result is then FALSE too.
  BOOL CellFromPoint(int x, int y, KGridPos* out) const;
  // FALSE when the point is on a column border (the last 4 pixels of a column within the content
  // height; out->row is then 0); TRUE otherwise with the column and row (-1 where none) and the
  // cell's rectangle (empty without a cell).
  BOOL HitTest(int x, int y, KGridPos* out, RECT* cellRect) const;
  // The cell's rectangle in out; FALSE when the cell lies in the scrolled part before m_firstCol
  // or m_firstRow, or out of view (whole: its right or bottom edge passes the grid rectangle; else
  // its left or top edge does), or when the column is not one of the grid's.
  BOOL GetCellRect(int col, int row, RECT* out, BOOL whole) const;
  // axis 1: column index, else row index. TRUE when it lies at or after the first scrolled one and
  // its far edge is within the grid rectangle.
  BOOL IsFullyVisible(int index, int axis) const;
  // The right and bottom edges of the painted content, each clipped to the rectangle.
  POINT GetContentExtent(int left, int top, int right, int bottom) const;
  // The last scrolled column and row in view of the rectangle (the row may equal m_rowCount); the
  // result is the number of whole scrolled rows.
  int GetVisibleRange(int left, int top, int right, int bottom, KGridRange* out) const;
  // Fills the cell's defaults for (col, row) and calls GetCellInfo; returns its result. The
  // rectangle is the caller's (printing code sets its own and calls PaintCell on a printer DC).
  int PrepareCell(KGridCell* cell, int col, int row);
  // Draws one cell: its background or 3-D box inside the grid lines, then its text.
  void PaintCell(CDC* dc, KGridCell* cell);

  // Makes a cell current in colour mode and repaints the old and the new cursor; nothing when it is
  // current already.
  void SetCurrentCell(int col, int row, RECT rect, BOOL update);
  // Moves the cursor to a cell and scrolls it into view; nothing for a cell outside the counts.
  // Without update what changed is only invalidated, for a repaint that follows.
  void SelectCell(int col, int row, BOOL update);
  // Cursor movement for VK_PRIOR, VK_NEXT and the arrow keys; other keys do nothing.
  void OnKeyMove(UINT key);

  // Message handlers; derived windows call them from their own.
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  enum class Move { Back, Forward, Jump };

  int ColCount() const;
  int RowHeight() const;
  int FixedWidth() const;
  int FixedHeight() const;
  // Left edge of a shown column / top edge of a shown row (fixed, or at or after the first scrolled
  // one).
  int ColLeft(int col) const;
  int RowTop(int row) const;
  int ScrolledWidth() const;
  bool IsCurrent(int col, int row) const;
  bool IsFixed(int col, int row) const;
  // The painted content's right and bottom on the grid rectangle (the grid bottom with
  // KGS_FILLROWS for the bottom when asked).
  POINT ContentExtent(bool fillRows) const;
  void RefreshCurrentRect();

  void DrawGridLines(CDC* dc);
  void PaintCells(CDC* dc);
  void Draw3DFrame(CDC* dc, const RECT& rect, COLORREF fill, bool raised);
  void DrawCorners(CDC* dc);
  void DrawCursorXor(CDC* dc, int col, int row);
  void XorBand(CDC* dc, RECT band);
  // Inverts the cursor at (col, row) now, on the window.
  void XorCursorNow(int col, int row);
  void InvalidateCursorBands(int col, int row);
  void DrawDragLine(int x);
  void EndDrag();
  void ApplyColumnWidth();
  void ScrollColumns(int oldFirst);
  void ScrollRows(int oldFirst, bool line);
  void MoveTo(int col, int row, Move move, UINT key, BOOL update = TRUE);
  void PageMove(int col, int row, Move move);
  int FirstColShowingLast(int col) const;
};
