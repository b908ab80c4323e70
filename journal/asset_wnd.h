// The asset-management window (view F5). Until the journal is built it is a plain window without
// trade records.
#pragma once

#include "platform/afx/wnd.h"

class CAssetWnd : public CWnd {
 public:
  // Creates the view as a visible child of the frame; the frame's layout places it.
  explicit CAssetWnd(CWnd* frame);

  // The number of trade records of the open file (0 = none).
  int TradeRecordCount() const { return 0; }
  // The window that scrolls the journal list.
  CWnd* ListWindow() { return this; }
};

extern CAssetWnd* g_pAssetView;
