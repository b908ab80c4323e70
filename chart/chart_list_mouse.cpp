// The price list's mouse: header clicks that sort, the size grip that sizes the chart window, and
// what the list keeps when it goes.
#include <algorithm>

#include "chart/chart_list_wnd.h"
#include "libs/paintkit/paintkit.h"
#include "platform/win/messages.h"
#include "platform/win/user.h"

// These handlers receive the messages before CKGridWnd does, so the grid sees one only when the
// handler calls the base method. Mouse moves and presses over the grip, and moves during a header
// press, are kept from it.
BEGIN_MESSAGE_MAP(CKListWnd, CKGridWnd)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

// Right and bottom edges are outside, so an empty rectangle contains no point.
bool PointInside(const RECT& r, CPoint p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

void CKListWnd::OnSize(UINT type, int cx, int cy) {
  CKGridWnd::OnSize(type, cx, cy);
  const RECT& l = m_layoutRect;
  // The grip fills the bottom-right corner: with a layout ending at 400, 300 and both metrics 17,
  // it runs from 383, 283 to 400, 300.
  m_gripRect = RECT{l.right - GetSystemMetrics(SM_CXHSCROLL), l.bottom - GetSystemMetrics(SM_CXVSCROLL), l.right,
                    l.bottom};
}

void CKListWnd::OnDestroy() {
  // The widths of the last list closed are the ones the profile saves.
  std::copy(m_colWidths, m_colWidths + kListColumns, g_listSettings.cellWidth);
  CKGridWnd::OnDestroy();
}

// A list as wide or as high as the whole screen has no grip to size it by.
bool CKListWnd::GripShown() const {
  // A match on either edge alone is enough to hide the grip and, through OverGrip, to stop it from
  // taking clicks.
  return m_gripRect.right != GetSystemMetrics(SM_CXFULLSCREEN) && m_gripRect.bottom != GetSystemMetrics(SM_CYFULLSCREEN);
}

bool CKListWnd::OverGrip(CPoint point) const { return GripShown() && PointInside(m_gripRect, point); }

void CKListWnd::OnPaintExtra(CDC* dc) {
  if (m_headerPressed != 0) {
    CBrush brush(m_bkColor);
    CBrush* old = dc->SelectObject(&brush);
    // PATINVERT XORs the cell with the background colour: on a white background white turns black
    // and black text turns white. A second pass would undo it, so the cell has to be freshly
    // painted each time.
    dc->PatBlt(m_headerRect.left, m_headerRect.top, m_headerRect.right - m_headerRect.left,
               m_headerRect.bottom - m_headerRect.top, PATINVERT);
    // The brush must be out of the device context before its destructor runs.
    dc->SelectObject(old);
  }
  if (m_gripRect.right <= m_gripRect.left) return;
  GD_Draw3DBox(dc, m_gripRect, m_gripDragging != 0 ? GD_SUNKEN : GD_RAISED, kGdDefault, kGdDefault, kGdDefault,
               kGdDefault);
  if (!GripShown()) return;
  // Centres a 10-pixel square: a grip 17 pixels wide leaves a margin of 3 on the left.
  const int x = m_gripRect.left + (m_gripRect.right - m_gripRect.left - 10) / 2;
  const int y = m_gripRect.top + (m_gripRect.bottom - m_gripRect.top - 10) / 2;
  GD_DrawTransBitmap(dc, &m_gripBitmap, x, y, 0, 0x808000, -1, -1);
}

void CKListWnd::RepaintHeaderRow() {
  const RECT row{m_gridRect.left, m_gridRect.top, m_gridRect.right, m_gridRect.top + m_rowHeight};
  InvalidateRect(&row, FALSE);
  UpdateWindow();
}

void CKListWnd::PressGrip() {
  m_gripDragging = 1;
  InvalidateRect(&m_gripRect, FALSE);
  // Paints the sunken grip now, because the SendMessage below does not return until the sizing
  // ends.
  UpdateWindow();
  RECT before{};
  RECT after{};
  CWnd* frame = GetTopLevelParent();
  if (frame != nullptr && frame != this) {
    POINT at{};
    GetCursorPos(&at);
    frame->GetWindowRect(&before);
    // SC_SIZE + 8 starts the system's own sizing by the bottom-right corner, with the pointer
    // given in screen coordinates. Without a separate frame this is skipped, both rectangles stay
    // zero and the grip is repainted as unchanged.
    frame->SendMessage(WM_SYSCOMMAND, SC_SIZE + 8, MAKELPARAM(at.x, at.y));
    frame->GetWindowRect(&after);
  }
  m_gripDragging = 0;
  // A frame that took a new size repaints the list anyway.
  if (SameRect(before, after)) {
    InvalidateRect(&m_gripRect, FALSE);
    UpdateWindow();
  }
}

void CKListWnd::OnMouseMove(UINT flags, CPoint point) {
  // A non-empty m_headerRect means a header press is being tracked, from OnLButtonDown until
  // OnLButtonUp clears it.
  if (m_headerRect.right > m_headerRect.left) {
    // A held header cell lets go while the pointer is away and takes hold again when it returns.
    const bool inside = PointInside(m_headerRect, point);
    if (m_headerPressed != 0 && !inside) {
      m_headerPressed = 0;
      m_headerReenter = 1;
      RepaintHeaderRow();
    } else if (m_headerPressed == 0 && m_headerReenter != 0 && inside) {
      m_headerPressed = 1;
      m_headerReenter = 0;
      RepaintHeaderRow();
    }
    return;
  }
  if (OverGrip(point)) {
    m_hCursorShown = m_hGripCursor;
    SetCursor(m_hGripCursor);
    return;
  }
  CKGridWnd::OnMouseMove(flags, point);
  if (m_hCursorShown == m_hArrowCursor) SetCursor(m_hArrow);
}

void CKListWnd::OnLButtonDown(UINT flags, CPoint point) {
  if (OverGrip(point)) {
    PressGrip();
    return;
  }
  KGridPos pos{};
  RECT rect{};
  if (point.y <= m_rowHeight && HitTest(point.x, point.y, &pos, &rect) && pos.row == 0 && pos.col >= 0) {
    m_headerPressed = 1;
    m_headerReenter = 0;
    m_headerHit = pos;
    m_headerRect = rect;
    // With the capture, moves and the release still arrive when the pointer has left the window;
    // OnLButtonUp gives it back.
    SetCapture();
    RepaintHeaderRow();
  }
  CKGridWnd::OnLButtonDown(flags, point);
  // Read after the base call, and not for a header press. A row without a bar gives a negative
  // number and leaves m_currentBar alone.
  if (m_headerPressed == 0) {
    const int bar = BarOfCurrentRow();
    if (bar >= 0) m_currentBar = static_cast<WORD>(bar);
  }
}

void CKListWnd::OnLButtonUp(UINT flags, CPoint point) {
  // Both states are saved before the fields are cleared: held means released on the pressed cell,
  // while tracked alone means the pointer had left it, which cancels the sort.
  const bool held = m_headerPressed != 0;
  const bool tracked = m_headerRect.right > m_headerRect.left;
  m_headerPressed = 0;
  m_headerReenter = 0;
  m_headerRect = RECT{};
  if (tracked) ReleaseCapture();
  if (held) {
    const int column = m_headerHit.col;
    // A new column starts ascending and a further click on it flips the direction: clicking column
    // 3, 3, 4 sorts ascending, descending, ascending.
    const BOOL descending = column == m_sortColumn ? (m_sortDescending == 0 ? TRUE : FALSE) : FALSE;
    SortBy(column, descending);
    m_sortColumn = column;
    m_sortDescending = descending;
    SelectBar(column);
    Invalidate(FALSE);
    UpdateWindow();
  } else if (tracked) {
    // Nothing was sorted, so only the header row needs painting.
    RepaintHeaderRow();
  }
  CKGridWnd::OnLButtonUp(flags, point);
}
