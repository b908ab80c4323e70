/*
 * Ties each CWnd object to a handle, a Qt widget and a message map. CreateEx registers the handle,
 * builds the widgets, sends WM_CREATE and then shows the window; DestroyWindow takes these down
 * again with the dependents in between. A message sent to the handle arrives in StaticProcedure,
 * passes through the virtual WindowProc to OnWndMsg, and falls to DefWindowProc when no map entry
 * takes it. The Handles map is shared by the whole process and answers FromHandle, the search for
 * children and the search for dependents.
 */
#include "platform/afx/wnd.h"

#include <QApplication>
#include <QWidget>
#include <unordered_map>

#include "platform/afx/afx_widget.h"
#include "platform/afx/control_styles.h"
#include "platform/afx/dc.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/qt_text.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "platform/afx/wnd_impl.h"
#include "platform/win/error.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_records.h"
#include "platform/win/window_timers.h"

namespace {

// Allocated once and not freed, so windows destroyed during static destruction still find the map.
std::unordered_map<HWND, CWnd*>& Handles() {
  static auto* handles = new std::unordered_map<HWND, CWnd*>;
  return *handles;
}

// The message the calling thread handles now; handlers nest, and the window may
// be gone (deleted in its own handler) when one returns, so this lives with the
// thread, not the window.
thread_local const MSG* t_current = nullptr;

// Makes msg the current message for one scope and puts the outer one back at its end, so that
// Default in an outer handler still sees its own message after a nested SendMessage.
struct CurrentMessage {
  explicit CurrentMessage(const MSG* msg) : saved_(t_current) { t_current = msg; }
  ~CurrentMessage() { t_current = saved_; }
  const MSG* saved_;
};

}  // namespace

CWnd* afx_map::WndOf(HWND hwnd) { return CWnd::FromHandle(hwnd); }

const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() : impl_(std::make_unique<CWndImpl>()) { impl_->wnd = this; }

// Virtual calls made from here reach CWnd's own versions, so a derived PostNcDestroy does not run.
// A class that relies on its overrides must call DestroyWindow before its destructor gets this
// far.
CWnd::~CWnd() {
  if (m_hWnd != 0) DestroyWindow();
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (hwnd == 0) return nullptr;
  auto it = Handles().find(hwnd);
  return it == Handles().end() ? nullptr : it->second;
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, void* createParam) {
  return CreateEx(0, className, windowName, style, rect, parent, id, createParam);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, void* createParam) {
  // An object holds one window at a time, and widgets need the QApplication to exist.
  if (m_hWnd != 0 || qApp == nullptr) return FALSE;
  InstallMessagePump();
  // The fields run height before width and y before x. A rect of left 10, top 20, right 110,
  // bottom 70 gives cy 50, cx 100, y 20, x 10.
  CREATESTRUCT cs{createParam,
                  id,
                  parent ? parent->m_hWnd : 0,
                  rect.bottom - rect.top,
                  rect.right - rect.left,
                  rect.top,
                  rect.left,
                  static_cast<LONG>(style),
                  windowName,
                  className,
                  exStyle};
  if (!PreCreateWindow(cs)) return FALSE;
  if ((cs.style & WS_CHILD) && parent == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  CWndImpl& d = *impl_;
  // Taken from cs and not from the arguments, since PreCreateWindow may have changed them.
  d.style = static_cast<DWORD>(cs.style);
  d.exStyle = cs.dwExStyle;
  d.id = cs.hMenu;
  d.className = cs.lpszClass ? cs.lpszClass : "";
  d.title = cs.lpszName ? cs.lpszName : "";
  d.parent = CWnd::FromHandle(cs.hwndParent);
  WNDCLASS wc{};
  if (!d.className.IsEmpty() && GetClassInfo(d.className, &wc)) {
    d.classStyle = wc.style;
    d.hasBackground = wc.hbrBackground != nullptr;
    if (wc.hbrBackground != nullptr) d.background = wc.hbrBackground->color();
    d.iconId = wc.hIcon;
  } else {
    d.background = GetSysColor(COLOR_WINDOW);
  }
  // The handle is registered and entered in the map before the widgets are made, so FromHandle
  // already finds the window during their creation and in WM_CREATE. A failure of CreateWidgets
  // has to undo both entries.
  HWND hwnd = RegisterWindow(&CWnd::StaticProcedure, this);
  if (hwnd == 0) return FALSE;
  m_hWnd = hwnd;
  Handles()[hwnd] = this;
  if (!d.CreateWidgets(cs)) {
    UnregisterWindow(hwnd);
    Handles().erase(hwnd);
    m_hWnd = 0;
    return FALSE;
  }
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();
    return FALSE;
  }
  // The WM_CREATE handler may have destroyed the window without returning -1.
  if (m_hWnd == 0) return FALSE;
  // Other processes find the windows they look up by their records.
  if (d.IsPublished()) PublishWindowRecord(m_hWnd, d.className, d.title);
  d.ReportGeometry();
  if (d.style & WS_VISIBLE) {
    // The window is not on the screen yet, so the bit comes off before ShowWindow is called. With
    // both state bits set, maximized wins over minimized.
    d.style &= ~WS_VISIBLE;
    ShowWindow((d.style & WS_MAXIMIZE)   ? SW_SHOWMAXIMIZED
               : (d.style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                         : SW_SHOW);
  }
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == 0) return FALSE;
  CWndImpl& d = *impl_;
  // A handler of the messages sent below may call DestroyWindow again; that inner call does
  // nothing and reports success.
  if (d.destroying) return TRUE;
  d.destroying = true;
  if (GetCapture() == this) ReleaseCapture();
  SendMessage(WM_DESTROY);
  // Children and owned windows go after the window's own WM_DESTROY, as in
  // Win32.
  std::vector<CWnd*> dependents;
  // Collected first, because each dependent's DestroyWindow erases its entry from Handles, which
  // would break a loop still running over the map.
  for (auto& [hwnd, wnd] : Handles()) {
    if (wnd != this && wnd->impl_->parent == this) dependents.push_back(wnd);
  }
  for (CWnd* child : dependents) child->DestroyWindow();
  HWND hwnd = m_hWnd;
  // Goes out while the handle is still registered, since SendMessage delivers by handle.
  SendMessage(WM_NCDESTROY);
  ForgetWindow(this);
  if (d.IsPublished()) RemoveWindowRecord(hwnd);
  UnregisterWindow(hwnd);
  Handles().erase(hwnd);
  m_hWnd = 0;
  d.invalid = QRegion();
  QWidget* outer = d.outer;
  // The widgets live on until their deferred deletion, so their links back to this window are cut
  // now; the CWnd may be gone by then.
  if (auto* client = dynamic_cast<AfxWidget*>(d.client.data())) client->Detach();
  if (auto* host = dynamic_cast<FrameHost*>(outer)) host->Detach();
  if (d.client != nullptr) SetWidgetWnd(d.client, nullptr);
  d.outer = nullptr;
  d.client = nullptr;
  d.menuBar = nullptr;
  if (outer != nullptr) {
    outer->hide();
    SetWidgetWnd(outer, nullptr);
    // Deletion waits for the event loop because this may be running inside one of the widget's own
    // event handlers. Taking it from its parent at once keeps it out of the parent's widget tree
    // meanwhile.
    outer->deleteLater();
    outer->setParent(nullptr);
    d.NoteCoverChange();
  }
  // Reset before PostNcDestroy, which may delete this object; after that call no member may be
  // touched.
  d.destroying = false;
  PostNcDestroy();
  return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) { return TRUE; }

void CWnd::PostNcDestroy() {}

BOOL CWnd::PreTranslateMessage(MSG* msg) { return FALSE; }

// The context is the CWnd that CreateEx gave to RegisterWindow. The message is kept on the stack
// for Default while WindowProc runs.
LRESULT CWnd::StaticProcedure(void* context, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* wnd = static_cast<CWnd*>(context);
  MSG msg{hwnd, message, wParam, lParam, 0, {0, 0}};
  CurrentMessage guard(&msg);
  return wnd->WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    // A command that nobody handles returns FALSE and so goes on to DefWindowProc.
    if (!OnCommand(wParam, lParam)) return FALSE;
    *result = 0;
    return TRUE;
  }
  if (message == WM_NOTIFY && lParam != 0) {
    // A control's notification goes to the ON_NOTIFY entry of its code and id.
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Without a matching entry the message falls through to the plain look-up by message below.
    if (const MessageMapEntry* e = FindNotifyEntry(hdr->code, static_cast<UINT>(hdr->idFrom))) {
      *result = e->onMessage(this, wParam, lParam);
      return TRUE;
    }
  }
  const MessageMapEntry* entry = FindMessageEntry(message);
  if (entry == nullptr) return FALSE;
  *result = entry->onMessage(this, wParam, lParam);
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word is the id and the high word a control's code: wParam 0x030003E9 with a nonzero
  // lParam gives id 1001 and code 0x0300.
  UINT id = LOWORD(wParam);
  // Menus and accelerators route as commands; a control's notification carries
  // its code.
  int code = lParam == 0 ? CN_COMMAND : HIWORD(wParam);
  if (lParam == 0) {
    // A command whose user interface is disabled is ignored, as from a menu or
    // a key.
    CCmdUI ui;
    ui.m_nID = id;
    // Answering TRUE counts the disabled command as handled, which keeps it from DefWindowProc. A
    // command without an update handler is taken as enabled.
    if (OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr) && !ui.m_enabled) return TRUE;
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  return CCmdTarget::OnCmdMsg(id, code, extra, handlerInfo);
}

// Works on the message as it arrived, so changes a handler made to its own arguments have no
// effect here. Outside a message it returns 0.
LRESULT CWnd::Default() {
  if (t_current == nullptr) return 0;
  return DefWindowProc(t_current->message, t_current->wParam, t_current->lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void*) { return ::SetTimer(m_hWnd, id, elapseMs); }

BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

void CWnd::SetWindowText(const char* text) {
  // The title is kept here even without a window, but a later CreateEx replaces it with its own
  // windowName.
  impl_->title = text ? text : "";
  if (m_hWnd != 0 && impl_->IsPublished()) PublishWindowRecord(m_hWnd, impl_->className, impl_->title);
  if (impl_->outer != nullptr && impl_->IsTopLevel())
    impl_->outer->setWindowTitle(QStringFromCp932(impl_->title.str()));
  if (impl_->client != nullptr && !impl_->customDrawn) ApplyWidgetText(impl_->client, impl_->title);
}

UINT CWnd::SetIcon(UINT iconId, BOOL) {
  const UINT previous = impl_->iconId;
  impl_->iconId = iconId;
  impl_->ApplyIcon();
  return previous;
}

int CWnd::GetWindowText(char* buffer, int size) const {
  if (buffer == nullptr || size <= 0) return 0;
  const CString& t = impl_->title;
  // The size counts the terminating zero: "Window" into a buffer of 5 copies 4 characters, "Wind",
  // and returns 4.
  int n = std::min(t.GetLength(), size - 1);
  std::copy(t.GetString(), t.GetString() + n, buffer);
  buffer[n] = '\0';
  return n;
}

void CWnd::GetWindowText(CString& text) const { text = impl_->title; }

int CWnd::GetWindowTextLength() const { return impl_->title.GetLength(); }

DWORD CWnd::GetStyle() const { return impl_->style; }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  // A bit in both remove and add ends up set. Only the stored style changes; the widget is not
  // touched here.
  impl_->style = (impl_->style & ~remove) | add;
  return TRUE;
}

CWnd* CWnd::GetParent() const { return impl_->parent; }

CWnd* CWnd::GetTopLevelParent() const {
  // Climbs until a top-level window, so an owned dialog is its own answer and not its owner. A
  // window with no parent also ends the climb.
  const CWnd* w = this;
  while (!w->impl_->IsTopLevel() && w->impl_->parent != nullptr) w = w->impl_->parent;
  return const_cast<CWnd*>(w);
}

int CWnd::GetDlgCtrlID() const { return static_cast<int>(impl_->id); }

CWnd* CWnd::GetDlgItem(int id) const {
  // Looks at direct children only and leaves out owned top-level windows, which have the same
  // parent field. The map has no order, so ids should be unique among siblings for a definite
  // answer.
  for (auto& [hwnd, wnd] : Handles()) {
    if (wnd->impl_->parent == this && !wnd->impl_->IsTopLevel() && wnd->impl_->id == static_cast<UINT>(id))
      return wnd;
  }
  return nullptr;
}

const CString& CWnd::GetClassName() const { return impl_->className; }

CFont* CWnd::GetFont() const { return impl_->font; }

void CWnd::SetFont(CFont* font, BOOL redraw) {
  // Only the pointer is stored, so the font must live as long as the window may use it. A null
  // font is recorded, but the widget keeps the font it had.
  impl_->font = font;
  if (impl_->client != nullptr && !impl_->customDrawn && font != nullptr)
    ApplyWidgetFont(impl_->client, *font);
  if (redraw) Invalidate();
}
