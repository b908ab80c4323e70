// Static text and pictures, buttons (push, check, radio, group box, owner-draw) and edits: the
// Win32 controls over Qt widgets; the lists and the common controls are in their own headers,
// included here. Each is a child window; notifications reach the parent as
// WM_COMMAND with the control's id and code (BN_CLICKED, EN_CHANGE, ...).
#pragma once

#include "platform/afx/control_styles.h"
#include "platform/afx/common_controls.h"
#include "platform/afx/list_controls.h"
#include "platform/afx/wnd.h"

class CBitmap;

class CStatic : public CWnd {
 public:
  // Text (SS_LEFT/SS_CENTER/SS_RIGHT), a bitmap resource (SS_BITMAP, its id as "#<id>" in text) or an
  // etched frame. FALSE when the parent has no window.
  BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
  // Shows the bitmap resource of that id; FALSE when there is none.
  BOOL SetBitmapResource(UINT bitmapId);
};

// Owner-draw buttons ask their parent to draw them with WM_DRAWITEM.
struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  CDC* hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 1;
constexpr UINT ODS_SELECTED = 0x1;
constexpr UINT ODS_DISABLED = 0x4;
constexpr UINT ODS_FOCUS = 0x10;

class CButton : public CWnd {
 public:
  // The kind comes from the BS_ type: push (BS_DEFPUSHBUTTON the default one), check box, radio
  // button, group box or owner-draw. FALSE when the parent has no window.
  BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // BST_CHECKED, BST_UNCHECKED or BST_INDETERMINATE; push buttons are unchecked.
  int GetCheck() const;
  void SetCheck(int check);
  // Clicks the button as the user would: auto check boxes and radio buttons change state, then
  // BN_CLICKED goes to the parent. Nothing for a disabled button.
  void Click();
  // Makes a push button the default one (BS_DEFPUSHBUTTON) or a plain one.
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
  // Draws an owner-draw button through the parent's WM_DRAWITEM into its backing image.
  void RedrawOwnerDraw();
  // Shows a bitmap on a push button (BS_BITMAP) in place of its text; nullptr shows none. The
  // caller keeps the bitmap while it is shown. Returns the bitmap shown before, nullptr for none.
  CBitmap* SetBitmap(CBitmap* bitmap);
  CBitmap* GetBitmap() const { return bitmap_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool pressed_ = false;
  CBitmap* bitmap_ = nullptr;
};

class CEdit : public CWnd {
 public:
  // A one-line edit, or with ES_MULTILINE one of several lines whose text holds CR LF between
  // lines (in a dialog Enter starts a line only with ES_WANTRETURN; WS_VSCROLL and WS_HSCROLL show
  // scroll bars); ES_PASSWORD, ES_READONLY, ES_NUMBER, ES_UPPERCASE and the alignments. FALSE when
  // the parent has no window.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Limits the text to that many CP932 bytes (0: no limit); typing beyond it sends EN_MAXTEXT.
  void LimitText(int bytes = 0);
  void SetLimitText(UINT bytes) { LimitText(static_cast<int>(bytes)); }
  UINT GetLimitText() const;
  // Selects from start to end (byte offsets; end -1 is the end of the text, start -1 no selection).
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  // The selection as byte offsets.
  void GetSel(int& start, int& end) const;
  void ReplaceSel(const char* text, BOOL canUndo = FALSE);
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  BOOL GetModify() const;
  // The number of lines (1 for a one-line edit), and scrolling a multi-line edit by lines.
  int GetLineCount() const;

 private:
  int limit_ = 0;
  bool modified_ = false;
};
