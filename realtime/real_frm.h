// CRealFrm: the window of one intraday chart, made by the store for one of its chart slots: a tool
// bar, the cursor keys and the chart view. It deletes itself when its window goes; the store's slot
// is free from then on.
#pragma once

#include <string>

#include "platform/afx/frame_wnd.h"
#include "platform/afx/tool_bar.h"
#include "realtime/real_view.h"

// "%.4s %04d %.12s": the market's short name, the code and the name's first 12 bytes, cut on a
// character boundary.
std::string RealChartTitle(BYTE flags, WORD code, const char* name);

class CRealFrm : public CFrameWnd {
 public:
  CRealFrm();
  ~CRealFrm() override;

  // Creates the hidden window with its tool bar and view; the store has set the fields first.
  BOOL CreateChart();
  // Title, window size from the chart's size, the settings copied into the view and its layout:
  // the layout's result (0 done, 1 nothing to plot, 2 no bitmap).
  int Relayout();
  // A minimised window is restored, any other brought to the top.
  void BringToFront();
  CRealView* View() const { return m_view; }
  const CToolBar& ToolBar() const { return m_toolBar; }

  SHORT m_slot = 0;
  RealChartLook m_look;
  int m_issue = 0;
  int m_x = 0;
  int m_y = 0;
  WORD m_code = 0;
  BYTE m_flags = 0;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnMove(int x, int y);
  void OnSize(UINT type, int cx, int cy);
  void OnActivate(UINT state, CWnd* other, BOOL minimized);
  void OnPaint();
  void OnSizeCommand(UINT id);
  void OnToggleWidth();
  void OnRatioUp();
  void OnRatioDown();
  void OnDumpList();
  void OnPrint();
  void OnCursorCommand(UINT id);

 private:
  // The view's layout with the frame's look: its result, as Relayout's.
  int LayOutView();
  // Lays the view out again after a change of its look and repaints it at once.
  void RedrawView();

  CToolBar m_toolBar;
  CRealView* m_view = nullptr;
  bool m_inRelayout = false;
};
