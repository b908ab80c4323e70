/*
 * Keeps a list of tools, each a window handle, an id, a rectangle and a text, and shows a tool's
 * text once the pointer has rested on it. RelayEvent drives it: a mouse move is matched by Hit,
 * the tool found is remembered in over and overId, and a single-shot timer is started whose
 * callback shows the tip. Pop is the common way back to rest, used by other mouse messages, a
 * change of tool, deactivation and destruction. Tips appear only if the owner relays its windows'
 * mouse messages here.
 */
#include "platform/afx/tooltip.h"

#include <QTimer>
#include <QToolTip>

#include "platform/afx/qt_text.h"
#include "platform/afx/wnd_impl.h"

struct ToolTipImpl {
  struct Tool {
    HWND hwnd;
    UINT id;
    RECT rect;
    bool wholeClient;
    CString text;
  };
  std::vector<Tool> tools;
  bool created = false;
  bool active = true;
  int delay = 500;
  const Tool* shown = nullptr;
  QTimer timer;
  QPoint at;
  HWND over = 0;
  UINT overId = 0;

  // Tools are tried in the order they were added, so the first wins where rectangles overlap. The
  // pointer returned goes into the vector and is good only until a tool is added or deleted.
  const Tool* Hit(HWND hwnd, POINT p) const {
    for (const Tool& t : tools) {
      if (t.hwnd != hwnd) continue;
      RECT r = t.rect;
      if (t.wholeClient) {
        if (CWnd* w = CWnd::FromHandle(hwnd)) w->GetClientRect(&r);
      }
      if (CRect(r).PtInRect(p)) return &t;
    }
    return nullptr;
  }
};

CToolTipCtrl::CToolTipCtrl() : impl_(std::make_unique<ToolTipImpl>()) {
  impl_->timer.setSingleShot(true);
  ToolTipImpl* d = impl_.get();
  QObject::connect(&d->timer, &QTimer::timeout, [d] {
    // The tool is looked up again by handle and id, because the list may have changed during the
    // wait; a tool deleted meanwhile shows nothing.
    for (const auto& t : d->tools) {
      if (t.hwnd == d->over && t.id == d->overId && d->active) {
        QToolTip::showText(d->at, QStringFromCp932(t.text.str()));
      }
    }
  });
}

CToolTipCtrl::~CToolTipCtrl() { Pop(); }

BOOL CToolTipCtrl::Create(CWnd*, DWORD) {
  impl_->created = true;
  return TRUE;
}

void CToolTipCtrl::Activate(BOOL active) {
  impl_->active = active != FALSE;
  if (!impl_->active) Pop();
}

BOOL CToolTipCtrl::IsActive() const { return impl_->active ? TRUE : FALSE; }

void CToolTipCtrl::SetDelayTime(UINT kind, int ms) {
  if (kind == TTDT_AUTOMATIC || kind == TTDT_INITIAL) impl_->delay = ms;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, const char* text, const RECT* rect, UINT toolId) {
  if (wnd == nullptr || wnd->m_hWnd == 0) return FALSE;
  DelTool(wnd, toolId);
  impl_->tools.push_back({wnd->m_hWnd, toolId, rect ? *rect : RECT{}, rect == nullptr, text ? text : ""});
  return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, UINT textId, const RECT* rect, UINT toolId) {
  CString text;
  text.LoadString(textId);
  return AddTool(wnd, text, rect, toolId);
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT toolId) {
  if (wnd == nullptr) return;
  auto& tools = impl_->tools;
  HWND hwnd = wnd->m_hWnd;
  // Stops a pending or visible tip of this tool before its entry goes.
  if (impl_->over == hwnd && impl_->overId == toolId) Pop();
  tools.erase(std::remove_if(tools.begin(), tools.end(),
                             [&](const ToolTipImpl::Tool& t) { return t.hwnd == hwnd && t.id == toolId; }),
              tools.end());
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(impl_->tools.size()); }

BOOL CToolTipCtrl::HitTest(CWnd* wnd, POINT point, UINT* toolId, CString* text) const {
  if (wnd == nullptr) return FALSE;
  const ToolTipImpl::Tool* t = impl_->Hit(wnd->m_hWnd, point);
  if (t == nullptr) return FALSE;
  if (toolId) *toolId = t->id;
  if (text) *text = t->text;
  return TRUE;
}

void CToolTipCtrl::RelayEvent(MSG* msg) {
  if (msg == nullptr || msg->message < WM_MOUSEFIRST || msg->message > WM_MOUSELAST) return;
  if (msg->message != WM_MOUSEMOVE) {
    Pop();
    return;
  }
  POINT p{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
  const ToolTipImpl::Tool* t = impl_->Hit(msg->hwnd, p);
  HWND hwnd = t ? t->hwnd : 0;
  UINT id = t ? t->id : 0;
  // Moves within one tool neither restart the wait nor hide its tip. After a button message Pop
  // has cleared the pair, so the next move over the same tool starts a new wait.
  if (hwnd == impl_->over && id == impl_->overId) return;
  // Has to come before the two assignments, since Pop zeroes both.
  Pop();
  impl_->over = hwnd;
  impl_->overId = id;
  if (t != nullptr && impl_->active) {
    CWnd* wnd = CWnd::FromHandle(msg->hwnd);
    POINT screen = p;
    if (wnd) wnd->ClientToScreen(&screen);
    // The tip goes 20 pixels below the pointer: a move at screen y 300 puts it at 320.
    impl_->at = QPoint(screen.x, screen.y + 20);
    impl_->timer.start(impl_->delay);
  }
}

void CToolTipCtrl::Pop() {
  impl_->timer.stop();
  impl_->over = 0;
  impl_->overId = 0;
  if (QToolTip::isVisible()) QToolTip::hideText();
}
