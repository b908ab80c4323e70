// Message maps: a table per class of message, command id and command range to
// member handler, searched from the most derived class to its bases.
//
//   BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//     ON_WM_PAINT()
//     ON_WM_TIMER()
//     ON_MESSAGE(WM_USER + 28, OnOpenIssueView)
//     ON_COMMAND(1120, OnViewList)
//     ON_COMMAND_RANGE(1059, 1065, OnChartWidth)
//     ON_UPDATE_COMMAND_UI(1120, OnUpdateViewList)
//   END_MESSAGE_MAP()
//
// The class declares DECLARE_MESSAGE_MAP() in its body. Each ON_WM_ entry calls
// the handler of the usual name and signature (OnPaint(), OnSize(UINT, int,
// int), ...) with the parameters cracked from wParam and lParam.
#pragma once

#include "platform/afx/geometry.h"
#include "platform/win/messages.h"
#include "platform/win/types.h"

class CCmdTarget;
class CCmdUI;
class CDC;
class CWnd;
class CScrollBar;
struct CREATESTRUCT;
struct COPYDATASTRUCT;
struct NMHDR;

// Notification codes of OnCmdMsg: a command, or the request to update its user
// interface.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

enum class MapEntryKind { Message, Command, UpdateUI, End, Notify };

using MessageThunk = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);
using CommandThunk = void (*)(CCmdTarget* target, UINT id);
using UpdateThunk = void (*)(CCmdTarget* target, CCmdUI* ui);

struct MessageMapEntry {
  MapEntryKind kind;
  UINT message;     // the message (Message entries)
  UINT notifyCode;  // control notification code (Command entries; 0 for menus
                    // and buttons)
  UINT firstId;     // command id range (Command and UpdateUI entries)
  UINT lastId;
  MessageThunk onMessage;
  CommandThunk onCommand;
  UpdateThunk onUpdate;
};

struct MessageMap {
  const MessageMap* base;
  const MessageMapEntry* entries;
};

namespace afx_map {

template <class F>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
  using type = C;
};
template <auto F>
using ClassOf = typename MemberOf<decltype(F)>::type;

template <auto F>
ClassOf<F>* Self(CCmdTarget* t) {
  return static_cast<ClassOf<F>*>(t);
}

// CWnd* of a handle, defined with CWnd.
CWnd* WndOf(HWND hwnd);

inline CPoint PointOf(LPARAM l) { return CPoint(l); }

template <auto F>
LRESULT Void(CCmdTarget* t, WPARAM, LPARAM) {
  (Self<F>(t)->*F)();
  return 0;
}
template <auto F>
LRESULT Generic(CCmdTarget* t, WPARAM w, LPARAM l) {
  return (Self<F>(t)->*F)(w, l);
}
template <auto F>
LRESULT Create(CCmdTarget* t, WPARAM, LPARAM l) {
  return (Self<F>(t)->*F)(reinterpret_cast<CREATESTRUCT*>(l));
}
template <auto F>
LRESULT Size(CCmdTarget* t, WPARAM w, LPARAM l) {
  (Self<F>(t)->*F)(static_cast<UINT>(w), static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
  return 0;
}
template <auto F>
LRESULT Move(CCmdTarget* t, WPARAM, LPARAM l) {
  (Self<F>(t)->*F)(static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
  return 0;
}
template <auto F>
LRESULT Sizing(CCmdTarget* t, WPARAM w, LPARAM l) {
  (Self<F>(t)->*F)(static_cast<UINT>(w), reinterpret_cast<RECT*>(l));
  return TRUE;
}
template <auto F>
LRESULT Activate(CCmdTarget* t, WPARAM w, LPARAM l) {
  (Self<F>(t)->*F)(LOWORD(w), WndOf(static_cast<HWND>(l)), HIWORD(w) != 0 ? TRUE : FALSE);
  return 0;
}
template <auto F>
LRESULT Timer(CCmdTarget* t, WPARAM w, LPARAM) {
  (Self<F>(t)->*F)(static_cast<UINT_PTR>(w));
  return 0;
}
template <auto F>
LRESULT Mouse(CCmdTarget* t, WPARAM w, LPARAM l) {
  (Self<F>(t)->*F)(static_cast<UINT>(w), PointOf(l));
  return 0;
}
template <auto F>
LRESULT Wheel(CCmdTarget* t, WPARAM w, LPARAM l) {
  return (Self<F>(t)->*F)(GET_KEYSTATE_WPARAM(w), GET_WHEEL_DELTA_WPARAM(w), PointOf(l));
}
template <auto F>
LRESULT Key(CCmdTarget* t, WPARAM w, LPARAM l) {
  (Self<F>(t)->*F)(static_cast<UINT>(w), LOWORD(l), HIWORD(l));
  return 0;
}
template <auto F>
LRESULT BoolResult(CCmdTarget* t, WPARAM, LPARAM) {
  return (Self<F>(t)->*F)();
}
template <auto F>
LRESULT EraseBkgnd(CCmdTarget* t, WPARAM w, LPARAM) {
  return (Self<F>(t)->*F)(reinterpret_cast<CDC*>(w));
}
template <auto F>
LRESULT Focus(CCmdTarget* t, WPARAM w, LPARAM) {
  (Self<F>(t)->*F)(WndOf(static_cast<HWND>(w)));
  return 0;
}
template <auto F>
LRESULT Scroll(CCmdTarget* t, WPARAM w, LPARAM l) {
  (Self<F>(t)->*F)(LOWORD(w), HIWORD(w), reinterpret_cast<CScrollBar*>(WndOf(static_cast<HWND>(l))));
  return 0;
}
template <auto F>
LRESULT SetCursor(CCmdTarget* t, WPARAM w, LPARAM l) {
  return (Self<F>(t)->*F)(WndOf(static_cast<HWND>(w)), LOWORD(l), HIWORD(l));
}
template <auto F>
LRESULT SysCommand(CCmdTarget* t, WPARAM w, LPARAM l) {
  (Self<F>(t)->*F)(static_cast<UINT>(w), l);
  return 0;
}
template <auto F>
LRESULT CopyData(CCmdTarget* t, WPARAM w, LPARAM l) {
  return (Self<F>(t)->*F)(WndOf(static_cast<HWND>(w)), reinterpret_cast<COPYDATASTRUCT*>(l));
}
template <auto F>
LRESULT ShowWindow(CCmdTarget* t, WPARAM w, LPARAM l) {
  (Self<F>(t)->*F)(static_cast<BOOL>(w), static_cast<UINT>(l));
  return 0;
}
template <auto F>
void Command(CCmdTarget* t, UINT) {
  (Self<F>(t)->*F)();
}
template <auto F>
void CommandWithId(CCmdTarget* t, UINT id) {
  (Self<F>(t)->*F)(id);
}
// WM_NOTIFY handlers: void OnX(NMHDR* header, LRESULT* result); the result is the message's.
template <auto F>
LRESULT Notify(CCmdTarget* t, WPARAM, LPARAM l) {
  LRESULT result = 0;
  (Self<F>(t)->*F)(reinterpret_cast<struct NMHDR*>(l), &result);
  return result;
}
template <auto F>
void Update(CCmdTarget* t, CCmdUI* ui) {
  (Self<F>(t)->*F)(ui);
}

constexpr MessageMapEntry Message(UINT message, MessageThunk thunk) {
  return {MapEntryKind::Message, message, 0, 0, 0, thunk, nullptr, nullptr};
}
constexpr MessageMapEntry Command(UINT code, UINT first, UINT last, CommandThunk thunk) {
  return {MapEntryKind::Command, WM_COMMAND, code, first, last, nullptr, thunk, nullptr};
}
constexpr MessageMapEntry Notify(UINT code, UINT first, UINT last, MessageThunk thunk) {
  return {MapEntryKind::Notify, WM_NOTIFY, code, first, last, thunk, nullptr, nullptr};
}
constexpr MessageMapEntry Update(UINT first, UINT last, UpdateThunk thunk) {
  return {MapEntryKind::UpdateUI, 0, 0, first, last, nullptr, nullptr, thunk};
}

}  // namespace afx_map

#define DECLARE_MESSAGE_MAP()                   \
 public:                                        \
  static const ::MessageMap* ClassMessageMap(); \
                                                \
 protected:                                     \
  const ::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const ::MessageMap* theClass::GetMessageMap() const { return ClassMessageMap(); } \
  const ::MessageMap* theClass::ClassMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBase = baseClass;                                                      \
    static const ::MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                             \
  { ::MapEntryKind::End, 0, 0, 0, 0, nullptr, nullptr, nullptr }      \
  }                                                                   \
  ;                                                                   \
  static const ::MessageMap map{TheBase::ClassMessageMap(), entries}; \
  return &map;                                                        \
  }

// Any message, handler LRESULT fn(WPARAM, LPARAM); the form for WM_USER + n.
#define ON_MESSAGE(message, fn) ::afx_map::Message(message, &::afx_map::Generic<&ThisClass::fn>),
#define ON_COMMAND(id, fn) ::afx_map::Command(0, id, id, &::afx_map::Command<&ThisClass::fn>),
#define ON_COMMAND_RANGE(first, last, fn) \
  ::afx_map::Command(0, first, last, &::afx_map::CommandWithId<&ThisClass::fn>),
#define ON_CONTROL(code, id, fn) ::afx_map::Command(code, id, id, &::afx_map::Command<&ThisClass::fn>),
// A notification of any control of the id range; handler void fn(UINT id).
#define ON_CONTROL_RANGE(code, first, last, fn) \
  ::afx_map::Command(code, first, last, &::afx_map::CommandWithId<&ThisClass::fn>),
#define ON_NOTIFY(code, id, fn) ::afx_map::Notify(code, id, id, &::afx_map::Notify<&ThisClass::fn>),
#define ON_NOTIFY_RANGE(code, first, last, fn) \
  ::afx_map::Notify(code, first, last, &::afx_map::Notify<&ThisClass::fn>),
#define ON_UPDATE_COMMAND_UI(id, fn) ::afx_map::Update(id, id, &::afx_map::Update<&ThisClass::fn>),
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, fn) \
  ::afx_map::Update(first, last, &::afx_map::Update<&ThisClass::fn>),

#define ON_WM_CREATE() ::afx_map::Message(WM_CREATE, &::afx_map::Create<&ThisClass::OnCreate>),
#define ON_WM_DESTROY() ::afx_map::Message(WM_DESTROY, &::afx_map::Void<&ThisClass::OnDestroy>),
#define ON_WM_NCDESTROY() ::afx_map::Message(WM_NCDESTROY, &::afx_map::Void<&ThisClass::OnNcDestroy>),
#define ON_WM_CLOSE() ::afx_map::Message(WM_CLOSE, &::afx_map::Void<&ThisClass::OnClose>),
#define ON_WM_PAINT() ::afx_map::Message(WM_PAINT, &::afx_map::Void<&ThisClass::OnPaint>),
#define ON_WM_ERASEBKGND() \
  ::afx_map::Message(WM_ERASEBKGND, &::afx_map::EraseBkgnd<&ThisClass::OnEraseBkgnd>),
#define ON_WM_SIZE() ::afx_map::Message(WM_SIZE, &::afx_map::Size<&ThisClass::OnSize>),
#define ON_WM_SIZING() ::afx_map::Message(WM_SIZING, &::afx_map::Sizing<&ThisClass::OnSizing>),
#define ON_WM_MOVE() ::afx_map::Message(WM_MOVE, &::afx_map::Move<&ThisClass::OnMove>),
#define ON_WM_ACTIVATE() ::afx_map::Message(WM_ACTIVATE, &::afx_map::Activate<&ThisClass::OnActivate>),
#define ON_WM_TIMER() ::afx_map::Message(WM_TIMER, &::afx_map::Timer<&ThisClass::OnTimer>),
#define ON_WM_MOUSEMOVE() ::afx_map::Message(WM_MOUSEMOVE, &::afx_map::Mouse<&ThisClass::OnMouseMove>),
#define ON_WM_LBUTTONDOWN() ::afx_map::Message(WM_LBUTTONDOWN, &::afx_map::Mouse<&ThisClass::OnLButtonDown>),
#define ON_WM_LBUTTONUP() ::afx_map::Message(WM_LBUTTONUP, &::afx_map::Mouse<&ThisClass::OnLButtonUp>),
#define ON_WM_LBUTTONDBLCLK() \
  ::afx_map::Message(WM_LBUTTONDBLCLK, &::afx_map::Mouse<&ThisClass::OnLButtonDblClk>),
#define ON_WM_RBUTTONDOWN() ::afx_map::Message(WM_RBUTTONDOWN, &::afx_map::Mouse<&ThisClass::OnRButtonDown>),
#define ON_WM_RBUTTONUP() ::afx_map::Message(WM_RBUTTONUP, &::afx_map::Mouse<&ThisClass::OnRButtonUp>),
#define ON_WM_RBUTTONDBLCLK() \
  ::afx_map::Message(WM_RBUTTONDBLCLK, &::afx_map::Mouse<&ThisClass::OnRButtonDblClk>),
#define ON_WM_MOUSEWHEEL() ::afx_map::Message(WM_MOUSEWHEEL, &::afx_map::Wheel<&ThisClass::OnMouseWheel>),
#define ON_WM_KEYDOWN() ::afx_map::Message(WM_KEYDOWN, &::afx_map::Key<&ThisClass::OnKeyDown>),
#define ON_WM_KEYUP() ::afx_map::Message(WM_KEYUP, &::afx_map::Key<&ThisClass::OnKeyUp>),
#define ON_WM_SYSKEYDOWN() ::afx_map::Message(WM_SYSKEYDOWN, &::afx_map::Key<&ThisClass::OnSysKeyDown>),
#define ON_WM_CHAR() ::afx_map::Message(WM_CHAR, &::afx_map::Key<&ThisClass::OnChar>),
#define ON_WM_SETFOCUS() ::afx_map::Message(WM_SETFOCUS, &::afx_map::Focus<&ThisClass::OnSetFocus>),
#define ON_WM_KILLFOCUS() ::afx_map::Message(WM_KILLFOCUS, &::afx_map::Focus<&ThisClass::OnKillFocus>),
#define ON_WM_HSCROLL() ::afx_map::Message(WM_HSCROLL, &::afx_map::Scroll<&ThisClass::OnHScroll>),
#define ON_WM_VSCROLL() ::afx_map::Message(WM_VSCROLL, &::afx_map::Scroll<&ThisClass::OnVScroll>),
#define ON_WM_SETCURSOR() ::afx_map::Message(WM_SETCURSOR, &::afx_map::SetCursor<&ThisClass::OnSetCursor>),
#define ON_WM_SYSCOMMAND() \
  ::afx_map::Message(WM_SYSCOMMAND, &::afx_map::SysCommand<&ThisClass::OnSysCommand>),
#define ON_WM_QUERYENDSESSION() \
  ::afx_map::Message(WM_QUERYENDSESSION, &::afx_map::BoolResult<&ThisClass::OnQueryEndSession>),
#define ON_WM_SYSCOLORCHANGE() \
  ::afx_map::Message(WM_SYSCOLORCHANGE, &::afx_map::Void<&ThisClass::OnSysColorChange>),
#define ON_WM_COPYDATA() ::afx_map::Message(WM_COPYDATA, &::afx_map::CopyData<&ThisClass::OnCopyData>),
#define ON_WM_SHOWWINDOW() \
  ::afx_map::Message(WM_SHOWWINDOW, &::afx_map::ShowWindow<&ThisClass::OnShowWindow>),

// The user-interface state of one command (a menu item, or an accelerator about
// to fire), handed to ON_UPDATE_COMMAND_UI handlers.
class CCmdUI {
 public:
  UINT m_nID = 0;
  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL on = TRUE) { m_enabled = on != FALSE; }
  virtual void SetCheck(int check = 1) { m_checked = check != 0; }
  virtual void SetText(const char* text) {}
  bool m_enabled = true;
  bool m_checked = false;
  bool m_handled = false;  // set by the routing when an update handler ran
};

// What has a message map: windows, and the application object for commands.
class CCmdTarget {
 public:
  virtual ~CCmdTarget() = default;
  // Routes a command (CN_COMMAND) or its update request (CN_UPDATE_COMMAND_UI,
  // extra the CCmdUI) through this object's message map; TRUE when a handler
  // took it.
  virtual BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo);
  static const MessageMap* ClassMessageMap();

 protected:
  virtual const MessageMap* GetMessageMap() const;
  // The first entry for a message, searching the derived class first; nullptr
  // when none.
  const MessageMapEntry* FindMessageEntry(UINT message) const;
  // The ON_NOTIFY entry for a notification code from a control id; nullptr when none.
  const MessageMapEntry* FindNotifyEntry(UINT code, UINT id) const;
};
