// The scroll-bar control: a child window over a Qt scroll bar. As in Win32 the bar never moves its
// own position: every user action reaches the parent as WM_HSCROLL (SBS_HORZ) or WM_VSCROLL
// (SBS_VERT) with the SB_ code, the position for the thumb codes and the bar's handle, and the
// parent sets the new position with SetScrollPos.
#pragma once

#include "platform/afx/wnd.h"

// Scroll-bar styles.
constexpr DWORD SBS_HORZ = 0x0;
constexpr DWORD SBS_VERT = 0x1;

// Scroll codes of WM_HSCROLL and WM_VSCROLL (the low word of wParam; the high word is the position
// for SB_THUMBPOSITION and SB_THUMBTRACK).
constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_LEFT = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_RIGHT = 7;
constexpr UINT SB_ENDSCROLL = 8;

// SCROLLINFO masks.
constexpr UINT SIF_RANGE = 0x1;
constexpr UINT SIF_PAGE = 0x2;
constexpr UINT SIF_POS = 0x4;
constexpr UINT SIF_DISABLENOSCROLL = 0x8;
constexpr UINT SIF_TRACKPOS = 0x10;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};

class CScrollBar : public CWnd {
 public:
  // A horizontal (SBS_HORZ) or vertical (SBS_VERT) bar at rect in the parent's client area; range
  // 0 .. 0 at position 0. FALSE when the parent has no window.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // The position; setting it clamps it to the range and returns the previous one.
  int GetScrollPos() const;
  int SetScrollPos(int pos, BOOL redraw = TRUE);
  void GetScrollRange(int* minPos, int* maxPos) const;
  // Sets the range (the position is clamped into it).
  void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE);
  // The fields that fMask names; FALSE when the bar has no window.
  BOOL GetScrollInfo(SCROLLINFO* info, UINT mask = SIF_ALL) const;
  // Sets the fields that info->fMask names. With a page the highest position is nMax - nPage + 1.
  BOOL SetScrollInfo(const SCROLLINFO* info, BOOL redraw = TRUE);
  void ShowScrollBar(BOOL show = TRUE);

 private:
  // Sends the action to the parent as WM_HSCROLL / WM_VSCROLL.
  void Notify(UINT code, int pos);
  // Puts the Qt bar back where the parent's position says.
  void ShowPosition();
  int min_ = 0;
  int max_ = 0;
  UINT page_ = 0;
  int pos_ = 0;
  int trackPos_ = 0;
};
