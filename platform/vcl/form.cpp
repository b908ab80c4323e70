/*
 * Implements a form as a top-level window with a menu, a font and a list of controls. Properties
 * set before the window exists are stored, and the first call of Handle creates the window and
 * applies them. From then on positions and sizes are read from the window itself. Messages run
 * from FormWindow::WindowProc to Dispatch, which picks a registered handler or DefaultHandler, and
 * the latter falls back on the base window procedure. Closing asks OnCloseQuery, then OnClose, and
 * deletion is left to the application.
 */
#include "platform/vcl/form.h"

#include <QLayout>
#include <QWidget>
#include <algorithm>

#include "platform/afx/wnd_impl.h"

#include "platform/afx/dc.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "platform/vcl/application.h"
#include "platform/vcl/control.h"
#include "platform/vcl/menu.h"
#include "platform/vcl/windows.h"
#include "platform/win/text.h"

namespace {

// A borderless form returns early, so its icons add nothing. The maximise box needs a sizeable
// border: bsDialog with biSystemMenu and biMaximize gets WS_SYSMENU but no WS_MAXIMIZEBOX.
DWORD WindowStyle(TBorderStyle border, unsigned icons) {
  DWORD style = 0;
  switch (border) {
    case TBorderStyle::bsSizeable: style = WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME; break;
    case TBorderStyle::bsSingle: style = WS_OVERLAPPED | WS_CAPTION; break;
    case TBorderStyle::bsDialog: style = WS_OVERLAPPED | WS_CAPTION | WS_DLGFRAME; break;
    case TBorderStyle::bsNone: return WS_POPUP;
  }
  if (icons & biSystemMenu) style |= WS_SYSMENU;
  if (icons & biMinimize) style |= WS_MINIMIZEBOX;
  if ((icons & biMaximize) && border == TBorderStyle::bsSizeable) style |= WS_MAXIMIZEBOX;
  return style;
}

// Other programs find a form by its class and caption: its class is a published one, with the
// window background a form of an unknown class has.
void PublishFormClass(const std::string& className) {
  WNDCLASS wc{};
  // Several forms may share a class name; only the first one registers it.
  if (className.empty() || GetClassInfo(className.c_str(), &wc)) return;
  wc = WNDCLASS{CS_PUBLISHED, className.c_str(), GetSysColorBrush(COLOR_WINDOW), nullptr, 0};
  AfxRegisterClass(&wc);
}

// Lays out the window's widgets now, so a window not yet shown reports its real client size.
void SettleLayout(CWnd& window) {
  QWidget* outer = window.Impl()->outer;
  if (outer != nullptr && outer->layout() != nullptr) outer->layout()->activate();
}

LOGFONT DefaultFormFont() {
  LOGFONT f{};
  // A negative height asks for the height of the characters themselves, here 12 pixels, without
  // the internal leading.
  f.lfHeight = -12;
  f.lfWeight = FW_NORMAL;
  f.lfCharSet = SHIFTJIS_CHARSET;
  CopyToZeroField(f.lfFaceName, sizeof f.lfFaceName, Utf8ToCp932("ＭＳ Ｐゴシック"));
  return f;
}

}  // namespace

TForm::TForm(const char* className, const char* caption)
    : TComponent(nullptr),
      className_(className ? className : ""),
      caption_(caption ? caption : ""),
      font_(DefaultFormFont()),
      impl_(std::make_unique<Impl>(this)) {
  impl_->font.CreateFontIndirect(&font_);
}

TForm::~TForm() {
  // OnDestroy pairs with DoCreate: a form that never got that far does not report its end.
  if (created_ && OnDestroy) OnDestroy();
  // The derived form is gone: nothing may reach its handlers while the window goes.
  handlers_.clear();
  OnCloseQuery = nullptr;
  OnClose = nullptr;
  // The components leave the form's lists while it is still whole.
  DestroyComponents();
  impl_->window.DestroyWindow();
  // FreeForms deletes the last form until the list is empty, so each form must take itself off
  // that list.
  Application->ForgetForm(this);
}

bool TForm::HandleAllocated() const { return impl_->window.m_hWnd != 0; }

// Makes the window on the first call and returns the same handle afterwards, or 0 when creation
// fails.
HWND TForm::Handle() {
  FormWindow& w = impl_->window;
  if (w.m_hWnd != 0) return w.m_hWnd;
  const RECT rect{left_, top_, left_ + width_, top_ + height_};
  PublishFormClass(className_);
  if (!w.CreateEx(0, className_.c_str(), caption_.c_str(), WindowStyle(borderStyle_, borderIcons_), rect, nullptr,
                  0)) {
    return 0;
  }
  // The order matters: the menu bar takes height from the client area, so it comes before the
  // client size is set, and the controls are laid out last, against the final size.
  MenuChanged();
  if (clientWidth_ >= 0) SetClientSize(clientWidth_, clientHeight_);
  for (TControl* control : controls_) control->CreateHandle();
  LayOutControls();
  return w.m_hWnd;
}

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (HandleAllocated()) impl_->window.SetWindowText(caption_.c_str());
}

void TForm::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // The later call wins: an outer size cancels a client size still waiting for the window. -1
  // means none is waiting.
  clientWidth_ = clientHeight_ = -1;
  if (!HandleAllocated()) return;
  impl_->window.MoveWindow(left, top, width, height);
  SettleLayout(impl_->window);
}

// Once there is a window it is asked, since left_ does not follow moves made by the user.
int TForm::Left() const {
  if (!HandleAllocated()) return left_;
  RECT r;
  impl_->window.GetWindowRect(&r);
  return r.left;
}

int TForm::Top() const {
  if (!HandleAllocated()) return top_;
  RECT r;
  impl_->window.GetWindowRect(&r);
  return r.top;
}

int TForm::Width() const {
  if (!HandleAllocated()) return width_;
  RECT r;
  impl_->window.GetWindowRect(&r);
  return r.right - r.left;
}

int TForm::Height() const {
  if (!HandleAllocated()) return height_;
  RECT r;
  impl_->window.GetWindowRect(&r);
  return r.bottom - r.top;
}

// The other three values are read from the window where there is one, as the stored fields may be
// out of date.
void TForm::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }

int TForm::ClientWidth() const {
  // Before the window exists the frame is unknown, so without a requested client size the outer
  // width stands in.
  if (!HandleAllocated()) return clientWidth_ >= 0 ? clientWidth_ : width_;
  RECT r;
  impl_->window.GetClientRect(&r);
  return r.right - r.left;
}

int TForm::ClientHeight() const {
  if (!HandleAllocated()) return clientHeight_ >= 0 ? clientHeight_ : height_;
  RECT r;
  impl_->window.GetClientRect(&r);
  return r.bottom - r.top;
}

// Without a window the size is kept for Handle to apply. With one, the frame is measured and
// added: an outer size of 400 by 300 around a client area of 384 by 241 gives a frame of 16 by 59,
// so a request for 640 by 480 moves the window to 656 by 539.
void TForm::SetClientSize(int width, int height) {
  if (!HandleAllocated()) {
    clientWidth_ = width;
    clientHeight_ = height;
    return;
  }
  // The frame (caption, borders, menu bar) keeps its size around the new client area.
  SettleLayout(impl_->window);
  RECT outer;
  RECT client;
  impl_->window.GetWindowRect(&outer);
  impl_->window.GetClientRect(&client);
  const int frameX = (outer.right - outer.left) - client.right;
  const int frameY = (outer.bottom - outer.top) - client.bottom;
  clientWidth_ = clientHeight_ = -1;
  impl_->window.MoveWindow(outer.left, outer.top, width + frameX, height + frameY);
  SettleLayout(impl_->window);
}

// A visible window is asked, as the user may have changed its state. A hidden form reports the
// state that Show will apply.
TWindowState TForm::WindowState() const {
  if (HandleAllocated() && impl_->window.IsWindowVisible()) {
    if (impl_->window.IsIconic()) return TWindowState::wsMinimized;
    if (impl_->window.IsZoomed()) return TWindowState::wsMaximized;
    return TWindowState::wsNormal;
  }
  return windowState_;
}

void TForm::SetWindowState(TWindowState state) {
  windowState_ = state;
  // On a hidden form the state is only stored; ShowWindow here would make the form appear.
  if (!Visible()) return;
  impl_->window.ShowWindow(state == TWindowState::wsMinimized   ? SW_MINIMIZE
                           : state == TWindowState::wsMaximized ? SW_SHOWMAXIMIZED
                                                                : SW_RESTORE);
}

void TForm::SetFont(const LOGFONT& font) {
  font_ = font;
  impl_->font.DeleteObject();
  impl_->font.CreateFontIndirect(&font_);
  // The new font is in place before the controls are told, so one that measures its text now uses
  // the new font.
  for (TControl* control : controls_) control->FontChanged();
}

void TForm::SetMenu(TMainMenu* menu) {
  menu_ = menu;
  MenuChanged();
}

void TForm::MenuChanged() {
  if (!HandleAllocated()) return;
  Impl& d = *impl_;
  // The window keeps a pointer to the menu, so it must let go before the menu is destroyed and
  // rebuilt. This also deletes the old bar widget.
  d.window.SetMenu(nullptr);
  d.menuBar.DestroyMenu();
  // A menu without a visible item shows no bar at all.
  if (menu_ != nullptr && menu_->BuildMenuBar(d.menuBar)) d.window.SetMenu(&d.menuBar);
  // The bar coming or going changes the client height, which must be right for whoever asks next.
  SettleLayout(d.window);
}

void TForm::Show() {
  if (Handle() == 0) return;
  // A form shown minimised does not take the keys: it stays an icon.
  impl_->window.ShowWindow(windowState_ == TWindowState::wsMinimized   ? SW_SHOWMINNOACTIVE
                           : windowState_ == TWindowState::wsMaximized ? SW_SHOWMAXIMIZED
                                                                       : SW_SHOW);
}

void TForm::Hide() {
  if (HandleAllocated()) impl_->window.ShowWindow(SW_HIDE);
}

bool TForm::Visible() const { return HandleAllocated() && impl_->window.IsWindowVisible(); }

bool TForm::CloseQuery() {
  // Without a handler the form may close.
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(canClose);
  return canClose;
}

// Either handler can stop the close: OnCloseQuery by clearing its flag, OnClose by setting caNone.
// With no handlers a secondary form is only hidden, so it can be shown again.
void TForm::Close() {
  if (!CloseQuery()) return;
  const bool mainForm = Application->MainForm() == this;
  TCloseAction action = mainForm ? TCloseAction::caFree : TCloseAction::caHide;
  if (OnClose) OnClose(action);
  if (action == TCloseAction::caNone) return;
  // Whatever the action, the main form's close ends the program; its forms go when the loop ends.
  if (mainForm) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case TCloseAction::caHide: Hide(); break;
    case TCloseAction::caMinimize: SetWindowState(TWindowState::wsMinimized); break;
    case TCloseAction::caFree: Release(); break;
    case TCloseAction::caNone: break;
  }
}

// The deletion is posted, not done here, so a form may release itself from one of its own handlers
// and still finish that handler.
void TForm::Release() { Application->ReleaseForm(this); }

void TForm::Invalidate() {
  if (!HandleAllocated()) return;
  impl_->window.Invalidate();
  for (TControl* control : controls_) control->Invalidate();
}

void TForm::Repaint() {
  if (!HandleAllocated()) return;
  impl_->window.Invalidate();
  impl_->window.UpdateWindow();
  // Controls have windows of their own, so painting the form's window does not repaint them.
  for (TControl* control : controls_) control->Repaint();
}

// An empty handler removes the entry, which gives the message back to DefaultHandler.
void TForm::SetMessageHandler(UINT message, MessageHandler handler) {
  if (handler) {
    handlers_[message] = std::move(handler);
  } else {
    handlers_.erase(message);
  }
}

void TForm::Dispatch(TMessage& message) {
  auto it = handlers_.find(message.Msg);
  if (it != handlers_.end()) {
    // A copy: the handler may replace its own entry.
    MessageHandler handler = it->second;
    handler(message);
  } else {
    DefaultHandler(message);
  }
}

void TForm::DefaultHandler(TMessage& m) {
  FormWindow& w = impl_->window;
  switch (m.Msg) {
    case WM_CLOSE:
      Close();
      m.Result = 0;
      return;
    case WM_QUERYENDSESSION:
      // Only the question is asked here; the form stays open whatever the answer.
      m.Result = CloseQuery() ? TRUE : FALSE;
      return;
    case WM_COMMAND:
      // LParam is 0 for a command from a menu and holds the window for one from a control. A
      // command the menu does not claim goes on to the base procedure.
      if (m.LParam == 0 && menu_ != nullptr && menu_->ClickCommand(LOWORD(m.WParam))) {
        m.Result = 0;
        return;
      }
      break;
    case WM_ERASEBKGND: {
      RECT r;
      w.GetClientRect(&r);
      // WParam carries a pointer to the device context object here, and TRUE tells the sender that
      // the background is done.
      reinterpret_cast<CDC*>(m.WParam)->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
      m.Result = TRUE;
      return;
    }
    case WM_SIZE:
      m.Result = w.BaseWindowProc(m.Msg, m.WParam, m.LParam);
      // A minimised window has no useful client size, so the controls keep their last layout.
      if (m.WParam != SIZE_MINIMIZED) LayOutControls();
      return;
    default: break;
  }
  m.Result = w.BaseWindowProc(m.Msg, m.WParam, m.LParam);
}

void TForm::DoCreate() {
  if (created_) return;
  // Set before the handler runs, so a nested call cannot start OnCreate twice. The destructor
  // reads it to decide on OnDestroy.
  created_ = true;
  if (OnCreate) OnCreate();
}

void TForm::AddControl(TControl* control) { controls_.push_back(control); }

void TForm::RemoveControl(TControl* control) { std::erase(controls_, control); }

void TForm::LayOutControls() {
  if (!HandleAllocated()) return;
  const int width = ClientWidth();
  const int height = ClientHeight();
  // Each control decides for itself what to do with the new size; TControl's own version does
  // nothing.
  for (TControl* control : controls_) control->FormResized(width, height);
}

LRESULT FormWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The result starts at 0, which is what the sender gets when a handler sets none.
  TMessage m{message, wParam, lParam, 0};
  form_->Dispatch(m);
  return m.Result;
}

BOOL FormWindow::PreTranslateMessage(MSG* msg) {
  // Shortcuts are tried before the key reaches the window with the focus, and TRUE stops it from
  // going there. WM_SYSKEYDOWN covers keys pressed with Alt.
  if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && form_->Menu() != nullptr &&
      form_->Menu()->ClickShortCut(ShortCutOfKey(static_cast<WORD>(msg->wParam)))) {
    return TRUE;
  }
  return CWnd::PreTranslateMessage(msg);
}
