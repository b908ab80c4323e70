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
// The least width and height of a frame.
inline constexpr LONG kMinFrameSize = 300;
// The height of the button bar at the top of the frame.
inline constexpr int kChartBarHeight = 30;

// The steps through the current group (CKChartFrm::StepIssue).
inline constexpr int kChartStepNext = 1;
inline constexpr int kChartStepPrevious = -1;
inline constexpr int kChartStepAdvance = 2;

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
  // Has the view load the issue, then shows the window: 1 when shown, 0 when not (no view or no
  // such issue, or the read failed and the view said why).
  DWORD ShowIssue(SHORT issueIndex);
  // Places the window at its first show: the cascade of the open counter, or the print frame's
  // empty rectangle.
  void PlaceFirstShow();

  // 2 for a screen of at least 1000 × 750, 1 for 800 × 600, else 0.
  static std::int16_t ScreenClass();
  // Prints the issues one page each through the view, as a continuous print; 1.
  DWORD PrintChart(const WORD* issueIndexes, SHORT count);

  // The commands of the menu, the keys and the bar with their enable and check rules; from the
  // menu or a key a disabled command is ignored.
  BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL IsCommandEnabled(UINT id);
  // Every key but the keypad's plus stops the advance before the accelerators run.
  BOOL PreTranslateMessage(MSG* msg) override;

  // Next, previous, or the advance's step through the current group; nothing in an empty group.
  void StepIssue(int step);
  // The look-up dialog over the current group, by code (0) or by name or reading (1).
  void LookUpIssue(BYTE nameSearch);
  // The automatic advance on timer 1, ChartAutoTimer seconds a step.
  void ToggleAdvance();
  void StopAdvance();
  // Resizes the window to width × height when the screen area holds that size, keeping it inside.
  void ResizeTo(int width, int height);
  // "KChart\Disp": the ratio, width and cursors, read at creation (each held to its range) and
  // written with the placement at destruction; FALSE, said to the user, when the write failed.
  void LoadDispSettings();
  BOOL SaveDispSettings();

  // The bar's items, and its states as the view changes.
  void BuildBar();
  void UpdateBarStates();
  void UpdateBarKindButtons();
  void UpdateScaleButtons();
  void UpdateTLineButtons();
  // The trend-line button's check: 1380 while a new line is drawn, 1383 while lines are edited.
  bool IsTLineChecked(UINT id) const;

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
  void OnTimer(UINT_PTR id);
  void OnSizing(UINT side, RECT* rect);
  void OnActivate(UINT state, CWnd* other, BOOL minimized);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

 private:
  void ArmAdvanceTimer();
};
