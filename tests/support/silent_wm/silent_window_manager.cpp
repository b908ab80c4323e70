// A window manager that says it tells a window's frame before the window is shown
// (_NET_REQUEST_FRAME_EXTENTS in _NET_SUPPORTED) and never does. It frames nothing: it takes the
// screen as a manager does, shows each window where the window asked (an icon where it asked to
// start as one), lists the windows it manages, passes configure requests on, and answers nothing
// else.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool g_refused = false;

int NoteError(Display*, XErrorEvent* error) {
  // The root's redirect taken by another manager; a window gone meanwhile is no error of ours.
  if (error->error_code == BadAccess) g_refused = true;
  return 0;
}

Atom AtomNamed(Display* d, const char* name) { return XInternAtom(d, name, False); }

void SetWindowProperty(Display* d, Window on, const char* name, Window value) {
  XChangeProperty(d, on, AtomNamed(d, name), XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&value), 1);
}

void SetClientList(Display* d, Window root, const std::vector<Window>& clients) {
  XChangeProperty(d, root, AtomNamed(d, "_NET_CLIENT_LIST"), XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(clients.data()), static_cast<int>(clients.size()));
}

void SetWmState(Display* d, Window window, long state) {
  const long value[2] = {state, 0};
  const Atom wmState = AtomNamed(d, "WM_STATE");
  XChangeProperty(d, window, wmState, wmState, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(value), 2);
}

bool StartsIconic(Display* d, Window window) {
  XWMHints* hints = XGetWMHints(d, window);
  const bool iconic = hints != nullptr && (hints->flags & StateHint) && hints->initial_state == IconicState;
  if (hints != nullptr) XFree(hints);
  return iconic;
}

}  // namespace

int main() {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return 1;
  XSetErrorHandler(&NoteError);
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(d, False);
  if (g_refused) return 1;
  const Window check = XCreateSimpleWindow(d, root, -1, -1, 1, 1, 0, 0, 0);
  const std::string selection = "WM_S" + std::to_string(DefaultScreen(d));
  XSetSelectionOwner(d, AtomNamed(d, selection.c_str()), check, CurrentTime);
  const Atom supported[] = {AtomNamed(d, "_NET_SUPPORTED"), AtomNamed(d, "_NET_SUPPORTING_WM_CHECK"),
                            AtomNamed(d, "_NET_CLIENT_LIST"), AtomNamed(d, "_NET_REQUEST_FRAME_EXTENTS")};
  XChangeProperty(d, root, supported[0], XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(supported),
                  4);
  SetWindowProperty(d, check, "_NET_SUPPORTING_WM_CHECK", check);
  // The root names the check window last: a client that finds it finds the manager at work.
  SetWindowProperty(d, root, "_NET_SUPPORTING_WM_CHECK", check);
  std::vector<Window> clients;
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapRequest) {
      const Window w = e.xmaprequest.window;
      if (std::find(clients.begin(), clients.end(), w) == clients.end()) clients.push_back(w);
      SetClientList(d, root, clients);
      const bool iconic = StartsIconic(d, w);
      SetWmState(d, w, iconic ? IconicState : NormalState);
      if (!iconic) XMapWindow(d, w);
    } else if (e.type == ConfigureRequest) {
      const XConfigureRequestEvent& r = e.xconfigurerequest;
      XWindowChanges changes{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
      XConfigureWindow(d, r.window, static_cast<unsigned>(r.value_mask), &changes);
    } else if (e.type == UnmapNotify || e.type == DestroyNotify) {
      const Window w = e.type == UnmapNotify ? e.xunmap.window : e.xdestroywindow.window;
      const auto gone = std::find(clients.begin(), clients.end(), w);
      if (gone == clients.end()) continue;
      clients.erase(gone);
      SetClientList(d, root, clients);
      if (e.type == UnmapNotify) SetWmState(d, w, WithdrawnState);
    }
  }
}
