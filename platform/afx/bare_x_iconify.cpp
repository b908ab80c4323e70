#include "platform/afx/bare_x_iconify.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <string>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const std::string& name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// The screen number of a root window, -1 when it is none of the display's.
int ScreenOfRoot(xcb_connection_t* c, xcb_window_t root) {
  int number = 0;
  for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem > 0; xcb_screen_next(&it)) {
    if (it.data->root == root) return number;
    ++number;
  }
  return -1;
}

bool SelectionOwned(xcb_connection_t* c, xcb_atom_t selection) {
  if (selection == XCB_ATOM_NONE) return false;  // never named, so never owned
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
  const bool owned = owner == nullptr || owner->owner != XCB_WINDOW_NONE;
  std::free(owner);
  return owned;
}

bool RootNamesCheckWindow(xcb_connection_t* c, xcb_window_t root, xcb_atom_t property) {
  if (property == XCB_ATOM_NONE) return false;
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, root, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
  const bool named = reply != nullptr && xcb_get_property_value_length(reply) > 0;
  std::free(reply);
  return named;
}

// A window manager owns the selection WM_S<screen> of each screen it manages; the managers of
// the desktops also name their check window on the root.
bool WindowManagerRuns(xcb_connection_t* c, xcb_window_t window) {
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
  if (tree == nullptr) return true;  // not knowing, the window is left as the window system has it
  const xcb_window_t root = tree->root;
  std::free(tree);
  const int screen = ScreenOfRoot(c, root);
  if (screen < 0) return true;
  return SelectionOwned(c, Atom(c, "WM_S" + std::to_string(screen))) ||
         RootNamesCheckWindow(c, root, Atom(c, "_NET_SUPPORTING_WM_CHECK"));
}

}  // namespace

void AfxIconifyWithoutWindowManager(QWidget* window) {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || window == nullptr || !window->isWindow()) return;
  xcb_connection_t* c = x11->connection();
  const auto id = static_cast<xcb_window_t>(window->winId());
  if (c == nullptr || WindowManagerRuns(c, id)) return;
  xcb_unmap_window(c, id);
  xcb_flush(c);
}
