// TForm: a top-level window of the companion's framework. Its window class and caption are what
// FindWindow sees in every process; posted and sent messages, WM_COPYDATA from other processes
// included, reach its message table through the same queue and socket as every window of the
// layer. Components (labels, images, the status bar) are children it owns.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/component.h"
#include "platform/win/logfont.h"
#include "platform/win/messages.h"
#include "platform/win/types.h"

class TControl;
class TMainMenu;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TBorderStyle { bsSizeable, bsSingle, bsDialog, bsNone };
// Border icons, combined.
constexpr unsigned biSystemMenu = 1;
constexpr unsigned biMinimize = 2;
constexpr unsigned biMaximize = 4;

// A message as the form's handlers see it; Result is what the sender gets back.
struct TMessage {
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
  LRESULT Result;
};

class TForm : public TComponent {
 public:
  using MessageHandler = std::function<void(TMessage&)>;

  // A form whose window will have this class name (CP932, as FindWindow compares it). The window
  // is made when the form is first shown or its handle is asked for (CreateForm does that), so the
  // properties set in a derived constructor shape it.
  explicit TForm(const char* className, const char* caption = "");
  ~TForm() override;

  // The window handle, made now when there is none; 0 when the window could not be made.
  HWND Handle();
  bool HandleAllocated() const;
  const std::string& ClassName() const { return className_; }

  const std::string& Caption() const { return caption_; }
  // A new caption also renews the window's record, so FindWindow sees it at once.
  void SetCaption(const std::string& caption);

  // Outer bounds on the screen.
  void SetBounds(int left, int top, int width, int height);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetWidth(int width);
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientSize(int width, int height);
  void SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
  void SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }

  // Border style and icons shape the window when it is made.
  void SetBorderStyle(TBorderStyle style) { borderStyle_ = style; }
  void SetBorderIcons(unsigned icons) { borderIcons_ = icons; }

  TWindowState WindowState() const;
  // Minimises, restores or maximises a shown form; a hidden form starts so when it is shown.
  void SetWindowState(TWindowState state);

  // The font the form's labels and status bar draw with (by default "ＭＳ Ｐゴシック", -12).
  const LOGFONT& Font() const { return font_; }
  void SetFont(const LOGFONT& font);

  // The menu bar; nullptr removes it. The menu stays owned by whoever owns it.
  void SetMenu(TMainMenu* menu);
  TMainMenu* Menu() const { return menu_; }

  void Show();
  void Hide();
  bool Visible() const;
  // Asks OnCloseQuery, then OnClose, then does what its action says. Closing the main form ends
  // the application's loop. The window's WM_CLOSE (the close box, another program) comes here.
  void Close();
  // True when OnCloseQuery lets the form close (or there is none).
  bool CloseQuery();
  // Deletes the form once the loop gets to it, never inside one of its own handlers.
  void Release();
  void Invalidate();
  // Paints the form and its components now.
  void Repaint();

  // The message table: a handler per message id, called before the form's own handling. A handler
  // that wants that handling too calls DefaultHandler.
  void SetMessageHandler(UINT message, MessageHandler handler);
  void DefaultHandler(TMessage& message);

  std::function<void()> OnCreate;
  std::function<void()> OnDestroy;
  std::function<void(bool& canClose)> OnCloseQuery;
  std::function<void(TCloseAction& action)> OnClose;

  // For the framework: a message of the form's window, through the table or DefaultHandler.
  void Dispatch(TMessage& message);
  // For the framework: runs OnCreate once (CreateForm calls it after the constructor).
  void DoCreate();
  // For the framework: the form's components, in creation order.
  const std::vector<TControl*>& Controls() const { return controls_; }
  void AddControl(TControl* control);
  void RemoveControl(TControl* control);
  void MenuChanged();

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 private:
  void LayOutControls();

  std::string className_;
  std::string caption_;
  int left_ = 0;
  int top_ = 0;
  int width_ = 320;
  int height_ = 240;
  int clientWidth_ = -1;  // asked before the window was made
  int clientHeight_ = -1;
  TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
  unsigned borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TWindowState windowState_ = TWindowState::wsNormal;
  LOGFONT font_{};
  TMainMenu* menu_ = nullptr;
  bool created_ = false;
  std::map<UINT, MessageHandler> handlers_;
  std::vector<TControl*> controls_;
  std::unique_ptr<Impl> impl_;
};
