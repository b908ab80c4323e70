// CWnd: a window of the layer, with its handle, message map, geometry, painting
// and timers.
//
// Messages reach WindowProc (virtual), which looks them up in the message map
// and otherwise calls DefWindowProc. A window is created with Create/CreateEx
// and destroyed with DestroyWindow; WM_DESTROY goes to the window before its
// children, WM_NCDESTROY after them, then PostNcDestroy (where self-deleting
// windows delete themselves). Drawing windows keep a backing image that every
// device context of the window draws into, and the screen shows that image.
#pragma once

#include <memory>

#include "platform/afx/cstring.h"
#include "platform/afx/geometry.h"
#include "platform/afx/message_map.h"
#include "platform/win/messages.h"

class CDC;
class CFont;
class CMenu;
struct CWndImpl;

struct CursorObject;
using HCURSOR = CursorObject*;

// The creation parameters, as PreCreateWindow may change them.
struct CREATESTRUCT {
  void* lpCreateParams;
  UINT hMenu;  // a child's id
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  const char* lpszName;
  const char* lpszClass;
  DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

class CWnd : public CCmdTarget {
 public:
  HWND m_hWnd = 0;

  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // The layer's window of a handle of this process, nullptr for none.
  static CWnd* FromHandle(HWND hwnd);
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // Creates the window: a child (WS_CHILD, rect in the parent's client
  // coordinates) or a top-level window (rect on the screen; with a parent it is
  // owned by it). WM_CREATE returning -1 fails the creation (FALSE, the window
  // destroyed again).
  virtual BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                      CWnd* parent, UINT id, void* createParam = nullptr);
  virtual BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                        const RECT& rect, CWnd* parent, UINT id, void* createParam = nullptr);
  // Destroys the window and its children; FALSE when there is none.
  virtual BOOL DestroyWindow();

  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  // Called after WM_NCDESTROY, when the window is gone; self-deleting windows
  // delete this here.
  virtual void PostNcDestroy();
  // Gets every message before it is dispatched (posted and input messages);
  // TRUE when it was handled here and must not be dispatched.
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // What a window does with a message that its map does not handle.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_COMMAND: routes the command through OnCmdMsg; TRUE when handled.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
  // The map look-up of WindowProc; TRUE with *result when an entry handled the
  // message.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // Geometry. Window rectangles are on the screen; a child moves in its
  // parent's client area.
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
  // insertAfter: &wndTop, &wndBottom, &wndTopMost, &wndNoTopMost, or nullptr
  // with SWP_NOZORDER.
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void GetClientRect(RECT* rect) const;
  void GetWindowRect(RECT* rect) const;
  void ScreenToClient(POINT* point) const;
  void ScreenToClient(RECT* rect) const;
  void ClientToScreen(POINT* point) const;
  void ClientToScreen(RECT* rect) const;
  BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
  BOOL IsZoomed() const;
  BOOL IsIconic() const;
  BOOL BringWindowToTop();
  BOOL SetForegroundWindow();

  // State.
  BOOL ShowWindow(int showCmd);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  // Gives the keyboard focus; returns the window that had it.
  CWnd* SetFocus();
  static CWnd* GetFocus();
  // Sends every mouse message to this window until ReleaseCapture; returns the
  // previous holder.
  CWnd* SetCapture();
  static CWnd* GetCapture();
  static CWnd* GetActiveWindow();
  void SetWindowText(const char* text);
  // A top-level window's icon (WM_SETICON): an icon resource id, 0 for none; the big and the small
  // icon are one picture here. Returns the icon it had.
  UINT SetIcon(UINT iconId, BOOL bigIcon);
  int GetWindowText(char* buffer, int size) const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  DWORD GetStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  CWnd* GetParent() const;
  // The top-level window this window lies in (itself when it is one).
  CWnd* GetTopLevelParent() const;
  int GetDlgCtrlID() const;
  // The child with that id, nullptr for none.
  CWnd* GetDlgItem(int id) const;
  const CString& GetClassName() const;
  CFont* GetFont() const;
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CMenu* GetMenu() const;
  BOOL SetMenu(CMenu* menu);
  void DrawMenuBar();

  // Painting. The update region collects what InvalidateRect marks; WM_PAINT
  // comes when the queue has nothing else, or at once from UpdateWindow.
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
  void ValidateRect(const RECT* rect);
  void UpdateWindow();
  // Moves the client area's pixels (all, or inside scrollRect, clipped to
  // clipRect) by dx, dy and invalidates the strip uncovered; with no scrollRect
  // the children move too.
  void ScrollWindow(int dx, int dy, const RECT* scrollRect = nullptr, const RECT* clipRect = nullptr);
  // A device context on the client area (GetDC) or the whole window
  // (GetWindowDC); give it back with ReleaseDC.
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* dc);

  // A message box owned by this window (message_box.h); a null caption is the application's title.
  int MessageBox(const char* text, const char* caption = nullptr, UINT type = 0);

  UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, void* unused = nullptr);
  BOOL KillTimer(UINT_PTR id);

  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

  CWndImpl* Impl() const { return impl_.get(); }

 protected:
  DECLARE_MESSAGE_MAP()

  // Passes the current message to DefWindowProc.
  LRESULT Default();

  // The framework's handling of each message, for derived handlers that call it
  // first or last.
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnNcDestroy();
  void OnClose();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnSize(UINT type, int cx, int cy);
  void OnSizing(UINT side, RECT* rect);
  void OnMove(int x, int y);
  void OnActivate(UINT state, CWnd* other, BOOL minimized);
  void OnTimer(UINT_PTR id);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  void OnKeyUp(UINT ch, UINT repeat, UINT flags);
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnSetFocus(CWnd* old);
  void OnKillFocus(CWnd* next);
  void OnSysCommand(UINT id, LPARAM lParam);
  BOOL OnQueryEndSession();
  void OnShowWindow(BOOL show, UINT status);

 private:
  friend struct CWndImpl;
  static LRESULT StaticProcedure(void* context, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  std::unique_ptr<CWndImpl> impl_;
};

// Ends the mouse capture.
BOOL ReleaseCapture();
// The cursor shown over the window that gets the mouse now; returns the
// previous one.
HCURSOR SetCursor(HCURSOR cursor);
// The cursor set last.
HCURSOR GetCursor();
// The cursor's position on the screen.
BOOL GetCursorPos(POINT* point);
// Moves the cursor to a screen point (what GetCursorPos reports until the next mouse input).
BOOL SetCursorPos(int x, int y);
// Whether a key is down now (high bit) as the last input said: VK_SHIFT,
// VK_CONTROL, VK_MENU, the mouse buttons.
SHORT GetKeyState(int virtualKey);
