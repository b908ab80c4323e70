// CBDAFrameWnd: the analysis view (F3) in the main frame. From top to bottom it stacks the
// information pane, a 5-pixel bar that shows or hides that pane when clicked, and the analysis
// list. It owns the list's display and print fonts, applies the query's columns and hit colours
// to the list, keeps the pane switches and the narrow-column (paint) view, and passes the frame's
// navigation keys on to the list.
#pragma once

#include "analysis/bda_info_wnd.h"
#include "analysis/bda_list_wnd.h"
#include "analysis/engine/bda_data.h"
#include "analysis/engine/bda_pane.h"
#include "analysis/engine/bda_query.h"
#include "platform/afx/gdi.h"
#include "platform/afx/wnd.h"

class CBDAFrameWnd : public CWnd, public BDAPane {
 public:
  // The fonts from the options, then the window: a visible child of the frame, empty until moved.
  CBDAFrameWnd(CBDAData* data, CBDAQuery* query, CWnd* parent);
  ~CBDAFrameWnd() override;

  // BDAPane.
  void Move(const RECT& rect, BOOL repaint) override;
  void Repaint() override;
  CWnd* ListWindow() override { return m_pList; }
  void SetQueryColumns(const BDAListItems& items) override;
  void SetQueryColors(const BDAItemRow* rows) override;
  void ToggleNarrowColumns(BOOL toggle) override;
  BOOL NarrowColumns() const override { return m_narrow; }
  BOOL ToggleInfoPane(BOOL toggle, BOOL apply) override;
  BOOL ToggleConditionRows(BOOL toggle, BOOL apply) override;
  void RepaintInfo() override;
  void SetListColors(COLORREF text, COLORREF line, COLORREF back) override;
  void SetDisplayFont(const LOGFONT* font) override;
  void SetPrintFont(const LOGFONT* font) override;
  void SetRowCount(SHORT count) override;
  void ReselectCurrentCell() override;
  void ScrollToRow(LONG row, BOOL firstColumn) override;
  void OnKeyCommand(UINT id) override;
  void PostToggleMark() override;
  BOOL Print() override;

  // Printing. The bodies of the first page (less the information block's three lines when the
  // pane is shown) and of the others (less the title line) in a page of screen units.
  void CalcHeaderRects(int lineHeight, const CRect& page, CRect* first, CRect* other) const;
  // Pages across and down; FALSE when a body holds no data row or has no width.
  struct PageCount {
    int across;
    int down;
  };
  BOOL CalcPageCount(int lineHeight, const CRect& first, const CRect& other, PageCount* out) const;
  // One page (across a, down d) of the job: the mapping of screen units onto the paper, the
  // information block on the very first page, the title line on the later rows of pages, and the
  // block of cells.
  void PrintPage(CDC* dc, int across, int down, int firstCol, int firstRow, int columns, int rows, const CRect& body);

  CBDAListWnd* m_pList = nullptr;
  CBDAInfoWnd* m_pInfo = nullptr;
  CRect m_rcList;
  CRect m_rcInfo;
  CRect m_rcBar;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);

 private:
  // The three rectangles from the client area, the list's font set again.
  void RecalcLayout();
  void MoveChildren();
  void RepaintBar();

  CWnd* m_pParent;
  CBDAData* m_pData;
  CBDAQuery* m_pQuery;
  BOOL m_narrow = FALSE;
  BOOL m_barCaptured = FALSE;
  BOOL m_barPressed = FALSE;
  BOOL m_infoShown;
  BOOL m_condShown;
  CFont m_dispFont;
  CFont m_uiFont;
  CFont m_printFont;
  CRect m_printPage;  // the page in screen units, at (0, 0)
  CRect m_printArea;  // the printable area in printer pixels
};
