/*
 * Shows grey outlines of dragged rows in a child window that follows a point. Start shifts the
 * rows into the window's own coordinates and creates it hidden, MoveTo places and shows it, Hide
 * keeps it for later, and Stop destroys it, after which Start can create it again.
 */
#include "issuedata/drag_outline_wnd.h"

#include <algorithm>
#include <cstring>

#include "platform/afx/dc.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/messages.h"

BEGIN_MESSAGE_MAP(CDragOutlineWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CDragOutlineWnd::Start(CWnd* parent, const std::vector<CRect>& rows, const std::string& text, CFont* font) {
  if (rows.empty()) return FALSE;
  CRect bounds = rows.front();
  for (const CRect& r : rows) {
    bounds.left = std::min(bounds.left, r.left);
    bounds.top = std::min(bounds.top, r.top);
    bounds.right = std::max(bounds.right, r.right);
    bounds.bottom = std::max(bounds.bottom, r.bottom);
  }
  rows_.clear();
  for (CRect r : rows) {
    // Rows (10,20)-(110,36) and (10,36)-(110,52) become (0,0)-(100,16) and (0,16)-(100,32).
    r.OffsetRect(-bounds.left, -bounds.top);
    rows_.push_back(r);
  }
  // Holds the negated corner, which MoveTo subtracts: with a corner of (10,20), point (200,100)
  // puts the window at (210,120).
  grabOffset_ = CPoint(-bounds.left, -bounds.top);
  size_ = CSize(bounds.Width(), bounds.Height());
  text_ = text;
  // Only the pointer is kept, so the font has to outlive the painting.
  font_ = font;
  if (m_hWnd == 0 && !Create(kAfxWndClass, "", WS_CHILD, CRect(0, 0, size_.cx, size_.cy), parent, 0)) return FALSE;
  // A window left from an earlier Start is reused and needs the new size.
  SetWindowPos(nullptr, 0, 0, size_.cx, size_.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

void CDragOutlineWnd::MoveTo(CPoint point) {
  if (m_hWnd == 0) return;
  SetWindowPos(&wndTop, point.x - grabOffset_.x, point.y - grabOffset_.y, size_.cx, size_.cy,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  Invalidate();
}

void CDragOutlineWnd::Hide() {
  if (m_hWnd != 0) ShowWindow(SW_HIDE);
}

void CDragOutlineWnd::Stop() {
  if (m_hWnd != 0) DestroyWindow();
}

void CDragOutlineWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
  CBrush frame(GetSysColor(COLOR_GRAYTEXT));
  for (const CRect& r : rows_) dc.FrameRect(&r, &frame);
  // The text is drawn for a single row only; several rows show just their frames.
  if (rows_.size() != 1 || text_.empty()) return;
  CFont* old = font_ != nullptr ? dc.SelectObject(font_) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
  dc.TextOut(rows_[0].left + 2, rows_[0].top + 1, text_.c_str(), static_cast<int>(text_.size()));
  if (old != nullptr) dc.SelectObject(old);
}
