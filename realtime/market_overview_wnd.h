// The market overview (view F4). Until it is built it is a plain window in its slot.
#pragma once

#include "platform/afx/wnd.h"

class CMarketOverviewWnd : public CWnd {
 public:
  // Creates the view as a visible child of the frame; the frame's layout places it.
  explicit CMarketOverviewWnd(CWnd* frame);
};

extern CMarketOverviewWnd* g_pMarketView;
