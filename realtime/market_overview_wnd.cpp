#include "realtime/market_overview_wnd.h"

#include "platform/afx/wnd_class.h"

CMarketOverviewWnd* g_pMarketView = nullptr;

CMarketOverviewWnd::CMarketOverviewWnd(CWnd* frame) {
  Create(kAfxWndClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(), frame, 0);
}
