// The common controls over Qt widgets: progress bar, spin (up-down), slider, tab control, list
// view in report mode, and the range control (two values over one range); the scroll bar is in
// scroll_bar.h. What the user does reaches the parent as WM_HSCROLL/WM_VSCROLL (spin, slider) or
// WM_NOTIFY (spin, tab, list view, range); the messages of each control do what its member
// functions do.
#pragma once

#include "platform/afx/common_control_styles.h"
#include "platform/afx/scroll_bar.h"
#include "platform/afx/wnd.h"

class CProgressCtrl : public CWnd {
 public:
  // Range 0-100, step 10, position 0, as in Win32. FALSE when the parent has no window.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetRange(short lower, short upper);
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  // The previous position; the position stays inside the range.
  int SetPos(int pos);
  int GetPos() const;
  int OffsetPos(int delta);
  int SetStep(int step);
  // Moves by the step; past the upper end it starts again at the lower end. The previous position.
  int StepIt();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int lower_ = 0;
  int upper_ = 100;
  int pos_ = 0;
  int step_ = 10;
};

class CSpinButtonCtrl : public CWnd {
 public:
  // Arrows over a range (0-100 unless set) with an optional buddy control (UDS_AUTOBUDDY takes the
  // control made before it; UDS_ALIGNRIGHT/LEFT sit on its edge; UDS_SETBUDDYINT writes the
  // position into it). FALSE when the parent has no window.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  CWnd* SetBuddy(CWnd* buddy);
  CWnd* GetBuddy() const;
  // lower may be above upper: the up arrow then lowers the position.
  void SetRange(short lower, short upper) { SetRange32(lower, upper); }
  void SetRange32(int lower, int upper);
  // The previous position; the position is clamped into the range.
  int SetPos(int pos);
  int SetPos32(int pos) { return SetPos(pos); }
  // The position; with UDS_SETBUDDYINT read back from the buddy's text (the last one when it is
  // not a number).
  int GetPos() const;
  int GetPos32(BOOL* error = nullptr) const;
  // What an arrow does: +1 for the up (right) arrow, -1 for the down (left) one. The parent gets
  // UDN_DELTAPOS and may refuse; then WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with SB_THUMBPOSITION.
  void Press(int direction);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowInBuddy();
  int lower_ = 0;
  int upper_ = 100;
  int pos_ = 0;
  HWND buddy_ = 0;
};

class CSliderCtrl : public CWnd {
 public:
  // Horizontal (TBS_VERT vertical), range 0-100, with ticks at TBS_AUTOTICKS. FALSE when the
  // parent has no window.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
  void GetRange(int& minimum, int& maximum) const;
  int GetRangeMin() const;
  int GetRangeMax() const;
  void SetRangeMin(int minimum, BOOL redraw = FALSE);
  void SetRangeMax(int maximum, BOOL redraw = FALSE);
  // The position stays inside the range; a call never notifies.
  void SetPos(int pos);
  int GetPos() const;
  int SetPageSize(int size);
  int GetPageSize() const;
  int SetLineSize(int size);
  int GetLineSize() const;
  void SetTicFreq(int frequency);
  BOOL SetTic(int position);
  void ClearTics(BOOL redraw = FALSE);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CTabCtrl : public CWnd {
 public:
  // Tabs along the top over a panel; the pages are the parent's controls laid over the panel.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // The new tab's index, -1 on failure.
  int InsertItem(int index, const char* text);
  int InsertItem(int index, const TCITEM* item);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  // The text (pszText up to cchTextMax bytes) and value of the fields in mask.
  BOOL GetItem(int index, TCITEM* item) const;
  BOOL SetItem(int index, const TCITEM* item);
  // The current tab, -1 for none; setting it sends no notification and returns the previous one.
  int GetCurSel() const;
  int SetCurSel(int index);
  BOOL GetItemRect(int index, RECT* rect) const;
  // The panel inside a window rectangle (larger FALSE), or the window around a panel (TRUE).
  void AdjustRect(BOOL larger, RECT* rect) const;
  // What a click on a tab does: TCN_SELCHANGING (the parent may refuse), the change, TCN_SELCHANGE.
  void ClickTab(int index);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

using POSITION = struct PositionTag*;

class CListCtrl : public CWnd {
 public:
  // A list view in report mode (LVS_REPORT): columns with a header whose clicks send
  // LVN_COLUMNCLICK (not with LVS_NOSORTHEADER); rows of items and sub-items, each with a value.
  // Selection changes, made by the user or a call, send LVN_ITEMCHANGED for each item whose state
  // changed; dragging an item sends LVN_BEGINDRAG. FALSE when the parent has no window.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // LVS_EX_FULLROWSELECT (a click anywhere in the row takes it) and LVS_EX_GRIDLINES.
  DWORD SetExtendedStyle(DWORD exStyle);
  DWORD GetExtendedStyle() const;

  // The new column's index, -1 on failure.
  int InsertColumn(int column, const char* heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  int InsertColumn(int column, const LVCOLUMN* column_);
  int GetColumnWidth(int column) const;

  // The new item's index (at most the count), -1 on failure.
  int InsertItem(int index, const char* text);
  int InsertItem(const LVITEM* item);
  BOOL SetItemText(int index, int subItem, const char* text);
  CString GetItemText(int index, int subItem) const;
  int GetItemText(int index, int subItem, char* buffer, int size) const;
  BOOL SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  int GetItemCount() const;

  // LVIS_SELECTED and LVIS_FOCUSED of the item (index -1: every item for SetItemState).
  BOOL SetItemState(int index, UINT state, UINT mask);
  UINT GetItemState(int index, UINT mask) const;
  // The next item after start (-1: from the top) with the LVNI_ flags, -1 for none.
  int GetNextItem(int start, UINT flags) const;
  UINT GetSelectedCount() const;
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& position) const;

  // The item at a client point (-1 for none; *flags LVHT_ONITEM or LVHT_NOWHERE); without
  // full-row selection only the first column hits.
  int HitTest(CPoint point, UINT* flags = nullptr) const;
  int HitTest(LVHITTESTINFO* info) const;
  // Also fills iSubItem with the column under the point.
  int SubItemHitTest(LVHITTESTINFO* info) const;
  BOOL GetItemRect(int index, RECT* rect, int code = LVIR_BOUNDS) const;
  BOOL EnsureVisible(int index, BOOL partialOk);
  int GetTopIndex() const;
  int GetCountPerPage() const;
  // Orders the rows by compare on their values.
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR sortData);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  DWORD exStyle_ = 0;
};

class CRangeCtrl : public CWnd {
 public:
  // A horizontal groove with a lower and an upper thumb over minimum .. maximum (0-100 unless
  // set); the band between them shows in the range colour. FALSE when the parent has no window.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // An upper end below the lower one is taken as the lower; the values are clamped into it.
  void SetRange(int minimum, int maximum);
  int GetMin() const;
  int GetMax() const;
  // Each value stays in the range and on its side of the other.
  void SetLowerValue(int value);
  void SetUpperValue(int value);
  int GetLowerValue() const;
  int GetUpperValue() const;
  void SetBackColor(COLORREF color);
  void SetRangeColor(COLORREF color);
};
