#include "analysis/bda_frame_wnd.h"

#include "platform/afx/wnd_class.h"

CBDAFrameWnd::CBDAFrameWnd(CWnd* frame) { Create(kAfxWndClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(), frame, 0); }

void CBDAFrameWnd::Move(const RECT& rect, BOOL repaint) {
  if (m_hWnd != 0) MoveWindow(&rect, repaint);
}
