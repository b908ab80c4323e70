/*
 * Drives programs on an X display as a hand at mouse and keyboard would, and reads back what the
 * server and the window manager say of their windows. The key, button and motion methods find the
 * program that will receive the input, send it through XTest, then call Taken, which waits for
 * that program to answer a numbered probe sent behind the input. Waits for windows and focus poll
 * through WaitUntil. XDriver runs such steps on a second thread while the test's thread runs the
 * program's loop, and a shared block tells when that loop has been left.
 */
#include "tests/support/x_input.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/win/test_hooks.h"
#include "tests/support/spawned_program.h"

// Xlib's macros (None, Bool, True, ...) come last, after every header they would break.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>

namespace {

constexpr int kPollMs = 10;

// The type of the probe that the window layer of the programs answers once they are idle.
constexpr const char* kIdleProbe = "_TESVANE_IDLE_PROBE";

std::string TitleOf(Display* display, Window window) {
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  // The length is in units of four bytes, so up to 4096 bytes of title are read. A window without
  // the property, or with one of another type, gives an empty title.
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  return title;
}

// The shown window titled title among window and its descendants (a window manager puts the
// program's window inside a frame of its own).
std::optional<XWindowBox> FindShown(Display* display, Window window, const std::string& title, int depth) {
  XWindowAttributes attributes;
  if (depth > 0) {
    // A window that is not viewable has no viewable descendants, so its whole subtree is passed
    // over. The root, at depth 0, is neither tested nor matched.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
      return std::nullopt;
    }
    if (TitleOf(display, window) == title) {
      XWindowBox box;
      box.id = window;
      Window child = 0;
      // The window's own corner in root coordinates, so the box leaves out any frame the manager
      // put around it.
      XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &box.x, &box.y, &child);
      box.width = attributes.width;
      box.height = attributes.height;
      return box;
    }
  }
  if (depth >= 3) return std::nullopt;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return std::nullopt;
  std::optional<XWindowBox> found;
  // The server lists children from the bottom of the stack up; walking from the end finds the
  // topmost of several windows with the same title.
  for (unsigned int i = count; i-- > 0 && !found;) found = FindShown(display, children[i], title, depth + 1);
  if (children != nullptr) XFree(children);
  return found;
}

// The first 32-bit value of a window's property of type, 0 where it has none.
unsigned long CardinalProperty(Display* display, Window window, const char* name, Atom kind) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long value = 0;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1, False, kind, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr && format == 32 && count == 1) {
    // Xlib hands out 32-bit property values as longs, also where a long has 64 bits, so the value
    // is read as one.
    value = *reinterpret_cast<const unsigned long*>(data);
  }
  if (data != nullptr) XFree(data);
  return value;
}

// The parent of a window, or 0 when that is the root or the window is gone, which ends the loops
// that climb with it. The list of children comes with the answer and has to be freed though nobody
// reads it.
Window ParentOf(Display* display, Window window) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
  if (children != nullptr) XFree(children);
  return parent == root ? 0 : parent;
}

// On Linux the main thread's id is the process id.
bool OnMainThread() { return syscall(SYS_gettid) == getpid(); }

// X key names of the modifiers a chord may start with.
const char* ModifierKey(const std::string& name) {
  if (name == "shift") return "Shift_L";
  if (name == "ctrl") return "Control_L";
  if (name == "alt") return "Alt_L";
  return nullptr;
}

// X errors of a lookup on a window that went meanwhile are part of waiting, not failures.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::string XDisplayName() {
  const char* display = std::getenv("TESVANE_X_DISPLAY");
  return display != nullptr ? display : "";
}

XInput::XInput() : XInput(XDisplayName()) {}

XInput::XInput(const std::string& display) {
  if (display.empty()) return;
  // Has to come before Xlib is otherwise used by several threads: a driver's thread talks to the
  // server while the program runs on another.
  XInitThreads();
  display_ = XOpenDisplay(display.c_str());
  int event = 0, error = 0, major = 0, minor = 0;
  if (display_ != nullptr && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    XCloseDisplay(display_);
    display_ = nullptr;
  }
  if (display_ == nullptr) return;
  // The handler holds for the whole process. Xlib's own would end the process at the first lookup
  // of a window that has just closed.
  XSetErrorHandler(&IgnoreXError);
  probeAtom_ = XInternAtom(display_, kIdleProbe, False);
  // Never shown. Programs send their answers to probes here, and WaitWindowManager resizes it to
  // see that the manager has caught up.
  replies_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
}

XInput::~XInput() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

int XInput::ScreenWidth() const { return display_ != nullptr ? DisplayWidth(display_, DefaultScreen(display_)) : 0; }

int XInput::ScreenHeight() const {
  return display_ != nullptr ? DisplayHeight(display_, DefaultScreen(display_)) : 0;
}

void XInput::SetWorkArea(int x, int y, int width, int height) {
  if (display_ == nullptr) return;
  // Properties of format 32 are passed to Xlib as longs, hence the array's type.
  const long area[4] = {x, y, width, height};
  XChangeProperty(display_, DefaultRootWindow(display_), XInternAtom(display_, "_NET_WORKAREA", False), XA_CARDINAL,
                  32, PropModeReplace, reinterpret_cast<const unsigned char*>(area), 4);
  XSync(display_, False);
}

// timeoutMs covers only the appearance; the wait for the program to become idle has a limit of its
// own. The box is the one measured when the window was first seen, so a move made after that does
// not show in it.
std::optional<XWindowBox> XInput::WaitForWindow(const std::string& title, int timeoutMs) {
  std::optional<XWindowBox> box;
  if (!WaitUntil([&] { return (box = ShownWindow(title)).has_value(); }, timeoutMs)) return std::nullopt;
  return WaitIdle(box->id) ? box : std::nullopt;
}

std::optional<XWindowBox> XInput::ShownWindow(const std::string& title) {
  if (display_ == nullptr) return std::nullopt;
  XSync(display_, False);
  return FindShown(display_, DefaultRootWindow(display_), title, 0);
}

std::optional<XWindowBox> XInput::OuterBox(const XWindowBox& window) {
  if (display_ == nullptr) return std::nullopt;
  // The manager's frame is the ancestor that is a child of the root.
  Window outer = window.id;
  // Without a frame the loop does not turn, and the window itself is the outer one.
  for (Window parent = ParentOf(display_, outer); parent != 0; parent = ParentOf(display_, outer)) outer = parent;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, outer, &attributes)) return std::nullopt;
  XWindowBox box;
  box.id = outer;
  Window child = 0;
  XTranslateCoordinates(display_, outer, DefaultRootWindow(display_), 0, 0, &box.x, &box.y, &child);
  // The position is that of the inside of the frame's own border; the box takes the border in.
  box.x -= attributes.border_width;
  box.y -= attributes.border_width;
  // With a border of 2, a frame 100 wide whose inside starts at x 50 gives a box from 48 that is
  // 104 wide.
  box.width = attributes.width + 2 * attributes.border_width;
  box.height = attributes.height + 2 * attributes.border_width;
  return box;
}

std::vector<std::string> XInput::AllowedActions(const XWindowBox& window) {
  std::vector<std::string> actions;
  if (display_ == nullptr) return actions;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, window.id, XInternAtom(display_, "_NET_WM_ALLOWED_ACTIONS", False), 0, 64, False,
                         XA_ATOM, &type, &format, &count, &after, &data) != Success) {
    return actions;
  }
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  const std::string prefix = "_NET_WM_ACTION_";
  // A window without the property gives format 0, so the loop never touches the null data.
  for (unsigned long i = 0; format == 32 && i < count; ++i) {
    char* name = XGetAtomName(display_, atoms[i]);
    if (name == nullptr) continue;
    const std::string text = name;
    XFree(name);
    // _NET_WM_ACTION_RESIZE becomes RESIZE; a name without the prefix is kept whole.
    actions.push_back(text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text);
  }
  if (data != nullptr) XFree(data);
  return actions;
}

std::vector<std::string> XInput::FrameFunctions(const XWindowBox& window) {
  if (display_ == nullptr) return {};
  const Atom hints = XInternAtom(display_, "_MOTIF_WM_HINTS", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long flags = 0, functions = 0;
  if (XGetWindowProperty(display_, window.id, hints, 0, 5, False, hints, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr && format == 32 && count >= 2) {
    flags = reinterpret_cast<const unsigned long*>(data)[0];
    functions = reinterpret_cast<const unsigned long*>(data)[1];
  }
  if (data != nullptr) XFree(data);
  // Bit 1 of the flags says that the functions were given at all, and bit 1 of the functions
  // stands for all of them. A window without the hint leaves both at 0 and so counts as
  // unrestricted. Functions of 38, which is 2 + 4 + 32, give RESIZE, MOVE and CLOSE below.
  if ((flags & 1) == 0 || (functions & 1) != 0) return {"ALL"};
  std::vector<std::string> names;
  const std::pair<unsigned long, const char*> bits[] = {
      {2, "RESIZE"}, {4, "MOVE"}, {8, "MINIMIZE"}, {16, "MAXIMIZE"}, {32, "CLOSE"}};
  for (const auto& [bit, name] : bits) {
    if (functions & bit) names.emplace_back(name);
  }
  return names;
}

bool XInput::WaitWindowGone(const std::string& title, int timeoutMs) {
  return WaitUntil([&] { return !ShownWindow(title); }, timeoutMs);
}

bool XInput::WaitForFocus(const std::string& title, int timeoutMs) {
  return WaitUntil([&] { return FocusTitle() == title; }, timeoutMs) && WaitIdle(FocusWindow());
}

// The nearest titled window at or above the one with the focus, 0 where there is none. The focus
// may also be nothing or PointerRoot, which are no windows to ask about, so the climb does not
// start from them.
unsigned long XInput::FocusWindow() {
  if (display_ == nullptr) return 0;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  // Qt gives the focus to a window's own child; its title is on the top-level window.
  for (Window w = focus; w != 0 && w != PointerRoot && w != DefaultRootWindow(display_); w = ParentOf(display_, w)) {
    if (!TitleOf(display_, w).empty()) return w;
  }
  return 0;
}

std::string XInput::FocusTitle() {
  const unsigned long window = FocusWindow();
  return window != 0 ? TitleOf(display_, window) : "";
}

// The window that this one names as the one it belongs to, as dialogs do, or 0.
unsigned long XInput::OwnerOf(unsigned long window) {
  Window owner = 0;
  return display_ != nullptr && XGetTransientForHint(display_, window, &owner) != 0 ? owner : 0;
}

unsigned long XInput::ActiveWindow() {
  if (display_ == nullptr) return 0;
  XSync(display_, False);
  return CardinalProperty(display_, DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
}

// Searches the manager's list of windows instead of the tree, so it also finds a minimized window,
// which ShownWindow passes over as not viewable.
unsigned long XInput::ManagedWindow(const std::string& title) {
  if (display_ == nullptr) return 0;
  XSync(display_, False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long found = 0;
  if (XGetWindowProperty(display_, DefaultRootWindow(display_), XInternAtom(display_, "_NET_CLIENT_LIST", False), 0,
                         1024, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    const auto* windows = reinterpret_cast<const Window*>(data);
    for (unsigned long i = 0; i < count && found == 0; ++i) {
      if (TitleOf(display_, windows[i]) == title) found = windows[i];
    }
  }
  if (data != nullptr) XFree(data);
  return found;
}

bool XInput::Iconic(unsigned long window) {
  if (display_ == nullptr) return false;
  const Atom state = XInternAtom(display_, "WM_STATE", False);
  // The property's type has the same name as the property. A window without it gives 0, the
  // withdrawn state, and so is not iconic.
  return CardinalProperty(display_, window, "WM_STATE", state) == IconicState;
}

bool XInput::WaitForFocusOn(unsigned long window, int timeoutMs) {
  return WaitUntil([&] { return FocusWindow() == window; }, timeoutMs) && WaitIdle(window);
}

// Asks at least once, even with a timeout of 0, and once more after the last sleep: 25 ms gives
// tries at 0, 10, 20 and 30. Only the sleeps are counted, so a slow done stretches the wait.
// Without a display it returns false and never asks.
bool XInput::WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  for (int waited = 0; display_ != nullptr; waited += kPollMs) {
    if (done()) return true;
    if (waited >= timeoutMs) break;
    usleep(kPollMs * 1000);
  }
  return false;
}

// Climbs from a window to the first that names a client leader, the window that probes are sent
// to. A leader of 0 in the result means there is nobody to wait for: no program was found, or
// waiting would block the very thread that has to answer.
XInput::Program XInput::ProgramOf(unsigned long window) {
  for (Window w = window; w != 0 && w != PointerRoot; w = ParentOf(display_, w)) {
    const unsigned long leader = CardinalProperty(display_, w, "WM_CLIENT_LEADER", XA_WINDOW);
    if (leader == 0) continue;
    const bool ours = CardinalProperty(display_, w, "_NET_WM_PID", XA_CARDINAL) == static_cast<unsigned long>(getpid());
    // This process's main thread runs the loop that would answer.
    return {ours && OnMainThread() ? 0 : leader, ours};
  }
  return {};
}

// Goes down from the root, at each level into the child that holds the point, until no child does.
// A window that closes on the way ends the search at the last one reached.
unsigned long XInput::WindowAt(int x, int y) {
  const Window root = DefaultRootWindow(display_);
  Window inner = root;
  for (;;) {
    Window child = 0;
    int innerX = 0, innerY = 0;
    if (!XTranslateCoordinates(display_, root, inner, x, y, &innerX, &innerY, &child) || child == 0) return inner;
    inner = child;
  }
}

bool XInput::WaitIdle() {
  if (display_ == nullptr) return false;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  return WaitIdle(focus);
}

bool XInput::WaitIdle(unsigned long window, int timeoutMs) {
  if (display_ == nullptr) return false;
  return WaitIdle(ProgramOf(window), timeoutMs);
}

bool XInput::WaitIdle(const Program& program, int timeoutMs) {
  // With nobody to ask, the most that can be known is that the server has handled the requests.
  if (program.leader == 0) {
    XSync(display_, False);
    return true;
  }
  // The server puts the probe on the program's connection behind all that was sent before it.
  const auto number = static_cast<std::uint32_t>(++probes_);
  XEvent probe{};
  probe.xclient.type = ClientMessage;
  probe.xclient.window = program.leader;
  probe.xclient.message_type = probeAtom_;
  probe.xclient.format = 32;
  // The probe carries the window to answer to and its own number. Client messages hold 32 bits in
  // each value, so the number is cut to 32 bits here and the answer is compared in the same width.
  probe.xclient.data.l[0] = static_cast<long>(replies_);
  probe.xclient.data.l[1] = static_cast<long>(number);
  // With an empty event mask the server delivers the event to the client that created the window,
  // whatever events that client asked for.
  XSendEvent(display_, program.leader, False, NoEventMask, &probe);
  XSync(display_, False);
  return WaitUntil(
      [&] {
        XEvent answer;
        // Takes all waiting answers off the queue. One to an earlier probe that had timed out has
        // another number and is dropped, so it cannot pass for this one.
        while (XCheckTypedWindowEvent(display_, replies_, ClientMessage, &answer)) {
          if (answer.xclient.message_type == probeAtom_ &&
              static_cast<std::uint32_t>(answer.xclient.data.l[1]) == number) {
            return true;
          }
        }
        // A program that ended has taken everything; so has the test's own whose loop has ended.
        if (program.ours && loopLeft_ != nullptr && loopLeft_->load()) return true;
        XWindowAttributes attributes;
        // The call returns 0 for a window that is gone, which works only because IgnoreXError lets
        // the error pass.
        return XGetWindowAttributes(display_, program.leader, &attributes) == 0;
      },
      timeoutMs);
}

bool XInput::WaitWindowManager(int timeoutMs) {
  if (display_ == nullptr) return false;
  // A window manager takes the requests to configure the windows it does not manage in turn with
  // all else it was asked, and passes each on to the server (which passes it at once where none
  // runs): the test's own window sized anew says that all before is done.
  XWindowAttributes now{};
  if (XGetWindowAttributes(display_, replies_, &now) == 0) return false;
  // A resize to the size the window already has would bring no event, so the width changes between
  // 1 and 2 from call to call.
  const int width = now.width == 1 ? 2 : 1;
  XSelectInput(display_, replies_, StructureNotifyMask);
  XSync(display_, False);
  // Events left from an earlier call could carry the width awaited now, so they are thrown away
  // before the resize.
  for (XEvent old; XCheckTypedWindowEvent(display_, replies_, ConfigureNotify, &old);) {
  }
  XResizeWindow(display_, replies_, static_cast<unsigned>(width), 1);
  XSync(display_, False);
  return WaitUntil(
      [&] {
        XEvent changed;
        while (XCheckTypedWindowEvent(display_, replies_, ConfigureNotify, &changed)) {
          if (changed.xconfigure.width == width) return true;
        }
        return false;
      },
      timeoutMs);
}

// Ends each input step. A program that does not answer in time fails the test, but the step
// returns and the ones after it still run.
void XInput::Taken(const Program& program) {
  XSync(display_, False);
  if (!WaitIdle(program, kDeadlineMs)) ADD_FAILURE() << "the program took no input for " << kDeadlineMs << " ms";
}

// Presses the keys of a chord in order and lets them go in reverse. For ctrl+s the first turn
// finds the plus at 4 and takes ctrl as Control_L; the next starts at 5, finds no plus and takes s
// as an X key name. The last part is never read as a modifier's short name, so a lone modifier has
// to be given as Shift_L. All parts are looked up before anything is sent, so an unknown name
// leaves no key held down.
bool XInput::Key(const std::string& chord) {
  if (display_ == nullptr) return false;
  std::vector<KeyCode> codes;
  std::size_t start = 0;
  while (true) {
    const std::size_t plus = chord.find('+', start + 1);
    const std::string part = chord.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    const char* modifier = plus != std::string::npos ? ModifierKey(part) : nullptr;
    const KeySym sym = XStringToKeysym(modifier != nullptr ? modifier : part.c_str());
    // This finds the physical key and not the shift level: A gives the same key as a, and a
    // capital needs shift+a.
    const KeyCode code = sym != NoSymbol ? XKeysymToKeycode(display_, sym) : 0;
    if (code == 0) {
      ADD_FAILURE() << "no key \"" << part << "\" on the X keyboard";
      return false;
    }
    codes.push_back(code);
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  // Looked up before the keys go out, since they may close the window or move the focus to another
  // program.
  const Program receiver = ProgramOf(focus);
  // CurrentTime is 0, which XTest reads as no delay.
  for (KeyCode code : codes) XTestFakeKeyEvent(display_, code, True, CurrentTime);
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) XTestFakeKeyEvent(display_, *it, False, CurrentTime);
  Taken(receiver);
  return true;
}

bool XInput::KeyDown(const std::string& key) { return SendKey(key, true); }

bool XInput::KeyUp(const std::string& key) { return SendKey(key, false); }

// Sends one half of a key stroke. The key stays down until the caller sends the other half, and
// the name is an X key name, without the short names that Key knows.
bool XInput::SendKey(const std::string& key, bool press) {
  if (display_ == nullptr) return false;
  const KeySym sym = XStringToKeysym(key.c_str());
  const KeyCode code = sym != NoSymbol ? XKeysymToKeycode(display_, sym) : 0;
  if (code == 0) {
    ADD_FAILURE() << "no key \"" << key << "\" on the X keyboard";
    return false;
  }
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  const Program receiver = ProgramOf(focus);
  XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
  Taken(receiver);
  return true;
}

// Waits until the server has reported the key pressed the given number of times. The key is to be
// held down already, by KeyDown for one; a press from before the recording starts is not counted.
bool XInput::WaitKeyRepeats(const std::string& key, int repeats, int timeoutMs) {
  if (display_ == nullptr) return false;
  const KeySym sym = XStringToKeysym(key.c_str());
  struct Count {
    KeyCode code;
    int presses = 0;
  } count{sym != NoSymbol ? XKeysymToKeycode(display_, sym) : static_cast<KeyCode>(0)};
  // The server's presses of the key, as its record extension reports them on a connection of
  // their own.
  Display* data = XOpenDisplay(DisplayString(display_));
  XRecordRange* range = XRecordAllocRange();
  if (data == nullptr || range == nullptr || count.code == 0) {
    if (data != nullptr) XCloseDisplay(data);
    XFree(range);
    ADD_FAILURE() << "no record of the key \"" << key << "\" on the X display";
    return false;
  }
  range->device_events.first = KeyPress;
  range->device_events.last = KeyPress;
  XRecordClientSpec clients = XRecordAllClients;
  const XRecordContext context = XRecordCreateContext(display_, 0, &clients, 1, &range, 1);
  XFree(range);
  // The context is made on one connection and used on another, so it must exist on the server
  // before the second one names it.
  XSync(display_, False);
  const auto counted = [](XPointer closure, XRecordInterceptData* intercepted) {
    auto* c = reinterpret_cast<Count*>(closure);
    // The data is an event as it goes over the wire, with the key code in its second byte.
    if (intercepted->category == XRecordFromServer && intercepted->data_len > 0 && intercepted->data[1] == c->code) {
      ++c->presses;
    }
    XRecordFreeData(intercepted);
  };
  // Returns at once. The callback runs inside XRecordProcessReplies on this same thread, so the
  // count needs no lock.
  const bool recording = XRecordEnableContextAsync(data, context, counted, reinterpret_cast<XPointer>(&count)) != 0;
  const bool repeated = recording && WaitUntil(
                                         [&] {
                                           XRecordProcessReplies(data);
                                           return count.presses >= repeats;
                                         },
                                         timeoutMs);
  // Ended from the first connection, since the second is taken up by the recording.
  XRecordDisableContext(display_, context);
  XRecordFreeContext(display_, context);
  XSync(display_, False);
  XCloseDisplay(data);
  return repeated && WaitIdle();
}

void XInput::ButtonDown(int x, int y) {
  if (display_ == nullptr) return;
  MoveTo(x, y);
  // Looked up again after the move, which may have brought another window under the pointer.
  const Program target = ProgramOf(WindowAt(x, y));
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  Taken(target);
}

void XInput::ButtonUp() {
  if (display_ == nullptr) return;
  Window root = 0, child = 0;
  int x = 0, y = 0, wx = 0, wy = 0;
  unsigned int mask = 0;
  // The release goes to wherever the pointer is now, so the server is asked for the place.
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &wx, &wy, &mask);
  const Program target = ProgramOf(WindowAt(x, y));
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  Taken(target);
}

void XInput::MoveTo(int x, int y) {
  if (display_ == nullptr) return;
  const Program receiver = ProgramOf(WindowAt(x, y));
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  Taken(receiver);
}

void XInput::Click(int x, int y, int button) {
  if (display_ == nullptr) return;
  MoveTo(x, y);
  const Program target = ProgramOf(WindowAt(x, y));
  XTestFakeButtonEvent(display_, static_cast<unsigned int>(button), True, CurrentTime);
  // The press is taken before the release is sent. If it closes the program, the wait after the
  // release ends at once, since a leader that is gone counts as idle.
  Taken(target);
  XTestFakeButtonEvent(display_, static_cast<unsigned int>(button), False, CurrentTime);
  Taken(target);
}

void XInput::ClickWith(const std::string& modifier, int x, int y) {
  if (display_ == nullptr) return;
  const char* name = ModifierKey(modifier);
  const KeyCode code = name != nullptr ? XKeysymToKeycode(display_, XStringToKeysym(name)) : 0;
  if (code == 0) {
    ADD_FAILURE() << "no modifier \"" << modifier << "\"";
    return;
  }
  MoveTo(x, y);
  const Program target = ProgramOf(WindowAt(x, y));
  // The modifier goes up again before the wait, so a program that does not answer leaves no key
  // held down for later steps.
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  Taken(target);
}

void XInput::DoubleClick(int x, int y) {
  if (display_ == nullptr) return;
  MoveTo(x, y);
  const Program target = ProgramOf(WindowAt(x, y));
  // All four at once, well within the double-click time however slow the program is.
  for (int click = 0; click < 2; ++click) {
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  }
  Taken(target);
}

void XInput::Drag(int fromX, int fromY, int toX, int toY, int steps) {
  if (display_ == nullptr) return;
  MoveTo(fromX, fromY);
  // Kept for the whole drag: while the button is down, the moves go to the window that took the
  // press, even outside it.
  const Program target = ProgramOf(WindowAt(fromX, fromY));
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  Taken(target);
  // A press that hands the drag to the window manager (a size grip, a caption) has it taken there
  // before the hand moves: the manager measures the drag from where it starts.
  if (!WaitWindowManager()) ADD_FAILURE() << "the window manager answers nothing";
  // Each step taken before the next, as a hand's moves come: a window that the drag sizes or moves
  // has its new place from the window manager by then.
  for (int i = 1; i <= steps; ++i) {
    // Whole-number steps that end exactly on the target: from 10 to 25 in 4 steps gives 13, 17, 21
    // and 25. With steps of 0 the button is released where it was pressed.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), fromX + (toX - fromX) * i / steps,
                         fromY + (toY - fromY) * i / steps, CurrentTime);
    Taken(target);
    if (!WaitWindowManager()) ADD_FAILURE() << "the window manager answers nothing";
    // Asked a second time because the manager's answer may have sent the program a new size or
    // place, which it has to take before the next move.
    Taken(target);
  }
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  Taken(target);
}

void XInput::Activate(const XWindowBox& window) {
  if (display_ == nullptr) return;
  const Program receiver = ProgramOf(window.id);
  XRaiseWindow(display_, window.id);
  // The server refuses the focus to a window that is not viewable. That error is ignored, so
  // callers who depend on the focus should wait for it.
  XSetInputFocus(display_, window.id, RevertToParent, CurrentTime);
  Taken(receiver);
}

void XInput::ShowDesktop(bool show) {
  if (display_ == nullptr) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = DefaultRootWindow(display_);
  event.xclient.message_type = XInternAtom(display_, "_NET_SHOWING_DESKTOP", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = show ? 1 : 0;
  // Requests to the window manager are sent to the root with these two masks, which is where it
  // listens. Nothing here waits for the manager to act.
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display_, False);
}

// Asks the program to close the window, as the caption's button does. On return the program has
// taken the request, but it may have refused or put up a question; WaitWindowGone tells whether
// the window went.
void XInput::RequestClose(const XWindowBox& window) {
  if (display_ == nullptr) return;
  const Program receiver = ProgramOf(window.id);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window.id;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window.id, False, NoEventMask, &event);
  Taken(receiver);
}

// What the two threads share. done is guarded by the mutex and ends the driver's last wait;
// joining is atomic because WaitIdle polls it without a lock.
struct XDriver::Shared {
  std::mutex mutex;
  std::condition_variable joined;
  bool done = false;
  std::atomic<bool> joining{false};
};

XDriver::XDriver(std::function<void(XInput&)> steps) : shared_(new Shared) {
  thread_ = std::thread([steps = std::move(steps), shared = shared_] {
    {
      // Opened on the driver's thread and closed at the end of this block, before the wait for
      // Join.
      XInput x;
      x.loopLeft_ = &shared->joining;
      if (x.Ready()) {
        steps(x);
      } else {
        ADD_FAILURE() << "no X display with the XTest extension (TESVANE_X_DISPLAY)";
      }
    }
    // The test's thread leaves the program's loop soon after the last step; a box the steps left
    // open would keep it there for ever.
    std::unique_lock<std::mutex> lock(shared->mutex);
    if (!shared->joined.wait_for(lock, std::chrono::seconds(30), [&] { return shared->done; })) {
      std::fprintf(stderr, "the window still waits for input 30 s after the X driver's last step\n");
      // Ends the process without running destructors, since the test's thread is still inside the
      // loop and using what they would destroy.
      std::_Exit(1);
    }
  });
}

XDriver::~XDriver() {
  // The thread uses the shared block until it ends, so it is joined before the block is deleted.
  Join();
  delete shared_;
}

void XDriver::Join() {
  if (!thread_.joinable()) return;
  // Set first: the test's thread no longer runs its loop, and steps still waiting for a probe's
  // answer from it would otherwise wait until their deadline. A second call finds nothing to join
  // and returns.
  shared_->joining = true;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    // Changed under the mutex, so the driver cannot check it and then miss the wake-up that
    // follows.
    shared_->done = true;
  }
  shared_->joined.notify_all();
  thread_.join();
}

bool CaptureXScreen(const std::string& tool, const std::string& png) {
  const std::string display = XDisplayName();
  if (display.empty()) return false;
  const pid_t child = Spawn(tool, {png}, {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}});
  // True only when the tool ended by itself with status 0 within 60 s. A tool that could not be
  // started exits with 127 and so gives false.
  return child > 0 && WaitExit(child, 60000) == 0;
}

void ReportScriptFailure(const std::string& message) { ADD_FAILURE() << message; }

WithoutScript::WithoutScript() { testhooks::SetFailureReporter(nullptr); }

// Puts back ReportScriptFailure itself and not whatever was set before, so the end of an inner one
// of two nested objects already restores it.
WithoutScript::~WithoutScript() { testhooks::SetFailureReporter(&ReportScriptFailure); }
