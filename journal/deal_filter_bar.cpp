#include "journal/deal_filter_bar.h"

#include "platform/afx/wnd_class.h"

CDealFilterBar::CDealFilterBar() = default;

BEGIN_MESSAGE_MAP(CDealFilterBar, CWnd)
END_MESSAGE_MAP()

BOOL CDealFilterBar::Create(CWnd* parent) {
  return CWnd::Create(kAfxWndClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(), parent, 0);
}

void CDealFilterBar::SetListFont(CFont* font, int rowHeight) {
  m_font = font;
  m_rowHeight = rowHeight;
}
