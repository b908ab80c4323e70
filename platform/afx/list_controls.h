// Combo boxes and list boxes: lists of CP932 texts, each with an item value, over Qt widgets.
// Their notifications reach the parent as WM_COMMAND (CBN_..., LBN_...); only what the user does
// notifies, never a change made by a call or a message, as in Win32. The CB_ and LB_ messages do
// what the member functions of the same names do.
#pragma once

#include "platform/afx/control_styles.h"
#include "platform/afx/wnd.h"

// wParam FALSE: the list neither draws nor shows what changes until a TRUE; what changed then
// shows at once (the list boxes and list views honour it).
constexpr UINT WM_SETREDRAW = 0x000B;

class CComboBox : public CWnd {
 public:
  // A drop-down list (CBS_DROPDOWNLIST: pick an item) or a drop-down (CBS_DROPDOWN: an edit with
  // a list), sorted with CBS_SORT. The window keeps the height of its edit part; rect's height is
  // the dropped list's. FALSE when the parent has no window.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The item's index, CB_ERR for a null text; a sorted box places the text by its order.
  int AddString(const char* text);
  // At index (-1: at the end), never sorted; the index or CB_ERR when index is past the end.
  int InsertString(int index, const char* text);
  // The number of items left, CB_ERR for no such item.
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  // The selected item, CB_ERR when none is.
  int GetCurSel() const;
  // Selects index (-1 clears the selection); CB_ERR for no such item or -1.
  int SetCurSel(int index);
  // The item's text; CB_ERR (and an empty text) for no such item.
  int GetLBText(int index, CString& text) const;
  // Copies the text with its terminating 0 into buffer, which must hold GetLBTextLen + 1 bytes.
  int GetLBText(int index, char* buffer) const;
  int GetLBTextLen(int index) const;
  // The item's value, CB_ERR for no such item; SetItemData returns CB_ERR for no such item.
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  // The first item after start (-1: from the top, wrapping round) beginning with text
  // (FindString, SelectString) or equal to it (FindStringExact); CB_ERR when none. SelectString
  // selects it; when none matches the selection stays.
  int FindString(int start, const char* text) const;
  int FindStringExact(int start, const char* text) const;
  int SelectString(int start, const char* text);
  // Opens or closes the list (CBN_DROPDOWN when it opens).
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
  // Limits a drop-down's edit to that many CP932 bytes (0: no limit).
  BOOL LimitText(int bytes);
  // The height of the selection field (index -1) or of the list's items; CB_ERR for an index
  // below -1.
  int GetItemHeight(int index) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CListBox : public CWnd {
 public:
  // One selection, LBS_MULTIPLESEL (a click toggles an item) or LBS_EXTENDEDSEL (shift and ctrl
  // extend), sorted with LBS_SORT. The list shows the font its owner gives it (SetFont).
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int AddString(const char* text);
  int InsertString(int index, const char* text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  // One-selection boxes: the selected item (LB_ERR for none) and selecting one (-1: none;
  // LB_ERR for no such item). Multiple-selection boxes: the item with the focus.
  int GetCurSel() const;
  int SetCurSel(int index);
  // Multiple-selection boxes: an item's state (LB_ERR for no such item) and setting it
  // (index -1: every item); the number selected and their indexes in order.
  int GetSel(int index) const;
  int SetSel(int index, BOOL select = TRUE);
  int GetSelCount() const;
  int GetSelItems(int maxItems, int* items) const;
  int GetText(int index, CString& text) const;
  int GetText(int index, char* buffer) const;
  int GetTextLen(int index) const;
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  int FindString(int start, const char* text) const;
  int FindStringExact(int start, const char* text) const;
  int SelectString(int start, const char* text);
  // WM_SETREDRAW: added rows reach the view at the TRUE.
  void SetRedraw(BOOL redraw);
  int GetTopIndex() const;
  int SetTopIndex(int index);
  int GetCaretIndex() const;
  int SetCaretIndex(int index, BOOL scroll = TRUE);
  // The item's rectangle in the client area; LB_ERR for no such item.
  int GetItemRect(int index, RECT* rect) const;
  // The item at a client point, -1 for none.
  int ItemFromPoint(CPoint point) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A list box whose items the user reorders by dragging one onto another.
class CDragListBox : public CListBox {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // What a drop does: the item srcIndex moves to the place of the item under point (or to the
  // end below the last one), keeping its value; it stays selected.
  virtual void Dropped(int srcIndex, CPoint point);
};
