/*
 * Gives window messages their default handling. DefWindowProc switches on the message and acts
 * through the window's own methods, its Qt widgets or its parent, answering 0 for messages it has
 * no case for. The base On handlers add nothing of their own: each calls Default() and, where it
 * has a result, casts that to its return type.
 */
#include <QWidget>
#include <QWindow>
#include <cstring>

#include "platform/afx/dc.h"
#include "platform/afx/resize_tracker.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnd_impl.h"

namespace {

// A value without a case of its own, 0 included, drags the bottom right corner.
Qt::Edges EdgesOf(UINT wmsz) {
  switch (wmsz) {
    case WMSZ_LEFT:
      return Qt::LeftEdge;
    case WMSZ_RIGHT:
      return Qt::RightEdge;
    case WMSZ_TOP:
      return Qt::TopEdge;
    case WMSZ_BOTTOM:
      return Qt::BottomEdge;
    case WMSZ_TOPLEFT:
      return Qt::TopEdge | Qt::LeftEdge;
    case WMSZ_TOPRIGHT:
      return Qt::TopEdge | Qt::RightEdge;
    case WMSZ_BOTTOMLEFT:
      return Qt::BottomEdge | Qt::LeftEdge;
    default:
      return Qt::BottomEdge | Qt::RightEdge;
  }
}

}  // namespace

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  CWndImpl& d = *impl_;
  switch (message) {
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_PAINT: {
      // Draws nothing: the object is made for the begin and end of a paint. NextWindowToPaint
      // keeps offering a visible window until its update region is empty.
      CPaintDC dc(this);
      return 0;
    }
    case WM_ERASEBKGND: {
      // 0 tells the sender that the background was not erased.
      if (!d.hasBackground) return 0;
      // wParam carries a CDC pointer here, not a device context handle.
      auto* dc = reinterpret_cast<CDC*>(wParam);
      CRect box;
      dc->GetClipBox(&box);
      dc->FillSolidRect(&box, d.background);
      return 1;
    }
    case WM_SYSCOMMAND: {
      // The low four bits hold the sizing edge: 0xF008 splits into SC_SIZE (0xF000) and 8, the
      // bottom right corner.
      UINT command = static_cast<UINT>(wParam) & 0xFFF0;
      QWindow* window = d.outer != nullptr ? d.outer->windowHandle() : nullptr;
      if (command == SC_CLOSE) {
        // Sent as a message, not destroyed directly, so that the window's own WM_CLOSE handling
        // can still refuse.
        SendMessage(WM_CLOSE);
      } else if (command == SC_SIZE && window != nullptr) {
        // Both ways return at once; the size messages follow as the user drags.
        const UINT wmsz = static_cast<UINT>(wParam) & 0xF;
        // Qt returns false where the platform cannot resize the window itself; the layer's own
        // tracker then starts from the point in lParam.
        if (!window->startSystemResize(EdgesOf(wmsz))) {
          AfxTrackResize(this, wmsz, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        }
      } else if (command == SC_MOVE && window != nullptr) {
        window->startSystemMove();
      } else if (command == SC_MINIMIZE) {
        ShowWindow(SW_MINIMIZE);
      } else if (command == SC_MAXIMIZE) {
        ShowWindow(SW_SHOWMAXIMIZED);
      } else if (command == SC_RESTORE) {
        ShowWindow(SW_RESTORE);
      }
      return 0;
    }
    case WM_MOUSEWHEEL:
      // Unhandled wheel turns go to the parent, as in Win32.
      if (!d.IsTopLevel() && d.parent != nullptr) return d.parent->SendMessage(message, wParam, lParam);
      // A top-level window's parent is its owner, so the turn ends here.
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_SETTEXT:
      SetWindowText(reinterpret_cast<const char*>(lParam));
      return TRUE;
    case WM_GETTEXT:
      // The message has the buffer size in wParam and the buffer in lParam, the reverse of this
      // call's order.
      return GetWindowText(reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return GetWindowTextLength();
    default:
      return 0;
  }
}

// Default() is given none of the parameters, so an override cannot alter the default handling by
// passing changed values to the base.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, RECT*) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
BOOL CWnd::OnQueryEndSession() { return static_cast<BOOL>(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
