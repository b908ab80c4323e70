#include "journal/asset_wnd.h"

#include "platform/afx/wnd_class.h"

CAssetWnd* g_pAssetView = nullptr;

CAssetWnd::CAssetWnd(CWnd* frame) {
  Create(kAfxWndClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(), frame, 0);
}
