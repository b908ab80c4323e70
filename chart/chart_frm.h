// CKChartFrm: the top-level window of one stock chart: its menu and accelerators 1001, a button
// bar of 30 pixels at the top and the chart view below it. Only the chart window manager creates
// frames (up to ten for display, one with an empty rectangle for continuous printing). A frame
// deletes itself when its window goes; its destructor clears the manager's flag of its slot, so a
// slot is free the moment its window is gone, whoever closed it.
#pragma once

#include <cstdint>

#include "platform/afx/frame_wnd.h"

class CKChartView;
class CBitmapButtonBar;

// The frame's and the view's menu and accelerator table.
inline constexpr UINT kChartFrameResource = 1001;
// The height of the button bar at the top of the frame.
inline constexpr int kChartBarHeight = 30;

class CKChartFrm : public CFrameWnd {
 public:
  // Computes the screen class and creates the hidden window with its view.
  CKChartFrm();
  // Writes 0 into the slot flag; deletes the bar and the view objects.
  ~CKChartFrm() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // The manager's flag of this frame's slot (cleared by the destructor) and its open counter
  // (the cascade; cleared when the window is destroyed).
  void Attach(DWORD* slotFlag, std::int16_t* openCounter);
  // Reads the issue's bars and shows the window: 1 when shown, 0 when not (no view, or the read
  // failed and the view said why).
  DWORD ShowIssue(SHORT issueIndex);
  // Places the window at its first show: the cascade of the open counter, or the print frame's
  // empty rectangle.
  void PlaceFirstShow();

  // 2 for a screen of at least 1000 × 750, 1 for 800 × 600, else 0.
  static std::int16_t ScreenClass();

  CKChartView* m_pView = nullptr;
  CBitmapButtonBar* m_pBar = nullptr;
  DWORD* m_pSlotFlag = nullptr;
  DWORD m_shown = 0;
  std::int16_t* m_pOpenCounter = nullptr;
  std::int16_t m_screenClass = 0;
  DWORD m_printMode = 0;
  DWORD m_spare = 0;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnClose();
  void OnDestroy();
};
