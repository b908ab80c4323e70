// Real input for windows shown on an X display, as a person's comes: keys and mouse buttons go
// through the X server (its XTest extension) to whichever window has the focus or the pointer, so
// they take the program's whole key and mouse path. Windows are waited for by their title.
//
// Each key, click and move returns once the program that took it is idle: it has taken the input
// and done all that followed from it (WaitIdle), so the next step finds what the last one made. What
// comes later from elsewhere (a window that the window manager shows, the focus it gives, a file a
// worker writes) is waited for with the waits below, each with a deadline that only a fault
// reaches on a loaded machine.
//
// Each XInput has a connection of its own. A test whose window runs a modal loop in the test's own
// thread drives it from an XDriver, whose steps run on a thread of their own meanwhile:
//   WithoutScript real;  // boxes and dialogs wait for these keys, not for the script
//   XDriver driver([](XInput& x) { ASSERT_TRUE(x.WaitForWindow("確認")); x.Key("Return"); });
//   int answer = MessageBox(...);
//   driver.Join();
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct _XDisplay;  // Xlib's Display

struct XWindowBox {
  unsigned long id = 0;  // the X window
  int x = 0, y = 0, width = 0, height = 0;  // on the screen
};

class XInput {
 public:
  // How long a wait waits for what it is about before it gives up.
  static constexpr int kDeadlineMs = 30000;

  // Opens the display of TESVANE_X_DISPLAY; Ready() is false without one or without XTest.
  XInput();
  explicit XInput(const std::string& display);
  ~XInput();
  XInput(const XInput&) = delete;
  XInput& operator=(const XInput&) = delete;

  bool Ready() const { return display_ != nullptr; }
  // The screen's size.
  int ScreenWidth() const;
  int ScreenHeight() const;

  // Announces the part of the screen that the desktop's panels leave, as a desktop does
  // (_NET_WORKAREA of the root window), for programs started after it.
  void SetWorkArea(int x, int y, int width, int height);

  // The shown (mapped) window titled title (UTF-8), once it is there and its program has taken
  // its showing (WaitIdle); nullopt after timeoutMs.
  [[nodiscard]] std::optional<XWindowBox> WaitForWindow(const std::string& title, int timeoutMs = kDeadlineMs);
  // The shown window titled title now, nullopt when there is none.
  std::optional<XWindowBox> ShownWindow(const std::string& title);
  // The whole of a shown window on the screen: the frame a window manager put round it (the
  // manager's window that holds it), the window itself where none did.
  std::optional<XWindowBox> OuterBox(const XWindowBox& window);
  // True once no window titled title is shown; false after timeoutMs.
  [[nodiscard]] bool WaitWindowGone(const std::string& title, int timeoutMs = kDeadlineMs);
  // What the window manager offers to do with the window (_NET_WM_ALLOWED_ACTIONS, the names
  // without their "_NET_WM_ACTION_" start: "RESIZE", "MAXIMIZE_HORZ", "CLOSE", ...); empty where
  // no manager states them.
  std::vector<std::string> AllowedActions(const XWindowBox& window);
  // What the window's decoration hints (_MOTIF_WM_HINTS) let its frame do: "RESIZE", "MOVE",
  // "MINIMIZE", "MAXIMIZE", "CLOSE"; "ALL" where they say nothing of it.
  std::vector<std::string> FrameFunctions(const XWindowBox& window);
  // True once the window titled title is shown and has the keyboard's focus (a window takes it
  // some time after it is shown) and its program has taken the focus; false after timeoutMs.
  [[nodiscard]] bool WaitForFocus(const std::string& title, int timeoutMs = kDeadlineMs);
  // The title of the window that has the keyboard's focus.
  std::string FocusTitle();
  // The titled window that has the keyboard's focus (0 for none), and a wait until it is window:
  // windows that share a title (a program's boxes and its main window) are told apart.
  unsigned long FocusWindow();
  [[nodiscard]] bool WaitForFocusOn(unsigned long window, int timeoutMs = kDeadlineMs);
  // The window that a box or dialog stands over (its WM_TRANSIENT_FOR), 0 for a window over none.
  unsigned long OwnerOf(unsigned long window);
  // The window the window manager states as the active one (_NET_ACTIVE_WINDOW), 0 for none.
  unsigned long ActiveWindow();
  // The window titled title that the window manager manages (its _NET_CLIENT_LIST), shown or
  // iconic, 0 for none.
  unsigned long ManagedWindow(const std::string& title);
  // Whether the window manager keeps the window as an icon (its WM_STATE is IconicState).
  bool Iconic(unsigned long window);

  // Presses and releases a key chord of X key names, modifiers first: "Return", "Escape", "Tab",
  // "shift+Tab", "Right", "alt+h", "ctrl+o", "F5". False for a name the keyboard lacks.
  bool Key(const std::string& chord);
  // A key held down, as a hand rests on it: KeyDown presses it, and each KeyDown of the key while
  // it is down is a press the keyboard repeats while a key is held (the X server marks it as a
  // repeat); KeyUp lets it go. False for a name the keyboard lacks.
  bool KeyDown(const std::string& key);
  bool KeyUp(const std::string& key);
  // True once the X server has repeated the held key that many times from now (its auto-repeat,
  // which begins a while after the press) and the program with the focus took the repeats; false
  // after timeoutMs.
  [[nodiscard]] bool WaitKeyRepeats(const std::string& key, int repeats, int timeoutMs = kDeadlineMs);
  // A left button held down: pressed over a point, let go later where the pointer is then.
  void ButtonDown(int x, int y);
  void ButtonUp();
  // Moves the pointer, presses and releases a button (1 left, 3 right).
  void MoveTo(int x, int y);
  void Click(int x, int y, int button = 1);
  // A left click with a modifier key held down meanwhile: "shift", "ctrl" or "alt".
  void ClickWith(const std::string& modifier, int x, int y);
  // Two left clicks well within the double-click time.
  void DoubleClick(int x, int y);
  // Presses at the start, moves there in steps and releases at the end, as a hand drags.
  void Drag(int fromX, int fromY, int toX, int toY, int steps = 12);

  // Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
  void RequestClose(const XWindowBox& window);
  // Raises the window and gives it the keyboard, as a window manager does for a click on its
  // title bar (the test displays run none).
  void Activate(const XWindowBox& window);
  // Asks the window manager to hide every window and show the desktop, or to end that, as a
  // desktop's "show desktop" button does (_NET_SHOWING_DESKTOP).
  void ShowDesktop(bool show);

  // True once the program that made window has taken all that was sent to it before and has
  // nothing left to do (it answers a probe that the X server brings it behind that input), or once
  // it has ended; false after timeoutMs. The program with the keyboard's focus without a window.
  // A window of this very process is not waited for from its main thread, which runs its loop, nor
  // from an XDriver once the test's thread has left the loop for the driver's Join.
  [[nodiscard]] bool WaitIdle(unsigned long window, int timeoutMs = kDeadlineMs);
  [[nodiscard]] bool WaitIdle();
  // True once the window manager has done all it was asked before (it has passed on a resize of a
  // window of the test's own, which every manager does in turn), so a window a program asked it to
  // show is shown by now; at once where none runs. False after timeoutMs.
  [[nodiscard]] bool WaitWindowManager(int timeoutMs = kDeadlineMs);
  // True once done() is; false after timeoutMs.
  [[nodiscard]] bool WaitUntil(const std::function<bool()>& done, int timeoutMs = kDeadlineMs);

 private:
  friend class XDriver;
  // The program that made a window, found while the window is there: the window that stands for
  // it (its client leader, which lives as long as the program's connection), 0 when it is none
  // that answers probes, and whether it is this process.
  struct Program {
    unsigned long leader = 0;
    bool ours = false;
  };
  Program ProgramOf(unsigned long window);
  bool WaitIdle(const Program& program, int timeoutMs);
  // Sends a press or release of one key to the window with the focus.
  bool SendKey(const std::string& key, bool press);
  // The innermost window at a point of the screen.
  unsigned long WindowAt(int x, int y);
  // Sends what was made to the server, then waits until program took it.
  void Taken(const Program& program);
  _XDisplay* display_ = nullptr;
  unsigned long replies_ = 0;  // the window where probes are answered
  unsigned long probeAtom_ = 0;
  unsigned long probes_ = 0;  // probes sent
  const std::atomic<bool>* loopLeft_ = nullptr;  // an XDriver's: its test's thread is in Join
};

// Steps of real input on a thread of their own, while the test's thread runs the program's loop.
// Join waits for them; steps that never let the program's loop end (a box left open) end the test
// program after a grace time instead of hanging it.
class XDriver {
 public:
  explicit XDriver(std::function<void(XInput&)> steps);
  ~XDriver();
  void Join();

 private:
  std::thread thread_;
  struct Shared;
  Shared* shared_;
};

// While one lives, boxes and dialogs are shown and wait for real input, as outside tests; the
// scripted answers return with its end.
class WithoutScript {
 public:
  WithoutScript();
  ~WithoutScript();
};

// Where the test programs send the script's failures: to the running test.
void ReportScriptFailure(const std::string& message);

// Writes what the X display shows to a PNG file with the screen-capture tool (its path); true when
// the tool succeeded.
bool CaptureXScreen(const std::string& tool, const std::string& png);

// The X display for runs on X (TESVANE_X_DISPLAY), empty when there is none.
std::string XDisplayName();
