/*
 * Answers questions about the window manager by reading atoms, selections and properties from the
 * X server. The public functions find the window's root or name an atom first, then pass it to the
 * small helpers above them. Each query waits for the server's reply, which is freed here after its
 * values are copied out. A missing reply yields a default, chosen by each function according to
 * what its caller may assume in doubt.
 */
#include "platform/afx/x_window_manager.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The screen number of a root window, -1 when it is none of the display's.
int ScreenOfRoot(xcb_connection_t* c, xcb_window_t root) {
  int number = 0;
  // Screens are numbered in the order the setup data lists them, so the second root gives 1, as in
  // WM_S1.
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
  // No reply counts as owned, in line with XWindowManagerRuns, which answers true when it cannot
  // tell.
  const bool owned = owner == nullptr || owner->owner != XCB_WINDOW_NONE;
  std::free(owner);
  return owned;
}

bool RootNamesCheckWindow(xcb_connection_t* c, xcb_window_t root, xcb_atom_t property) {
  if (property == XCB_ATOM_NONE) return false;
  // One 32-bit value is enough, as only its presence matters. A property of a type other than
  // WINDOW comes back without a value and so counts as not named.
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, root, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
  const bool named = reply != nullptr && xcb_get_property_value_length(reply) > 0;
  std::free(reply);
  return named;
}

// The atoms a window's property of atoms lists, none when it has none.
std::vector<xcb_atom_t> AtomsOf(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, uint32_t most) {
  std::vector<xcb_atom_t> atoms;
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, most), nullptr);
  // The format is 0 when the property is not set, and the list then stays empty.
  if (reply != nullptr && reply->format == 32) {
    const auto* listed = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    // The length is in bytes and an atom takes four: 12 bytes give 3 atoms. They are copied
    // because the value lies inside the reply freed below.
    atoms.assign(listed, listed + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return atoms;
}

bool Lists(const std::vector<xcb_atom_t>& atoms, xcb_atom_t atom) {
  // XAtomNamed gives XCB_ATOM_NONE for a name unknown to the server, and that must match nothing.
  return atom != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

}  // namespace

xcb_atom_t XAtomNamed(xcb_connection_t* c, const std::string& name) {
  // The 1 asks for existing atoms only, so looking up a name does not create it on the server.
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

xcb_window_t XRootOf(xcb_connection_t* c, xcb_window_t window) {
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
  const xcb_window_t root = tree != nullptr ? tree->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
  std::free(tree);
  return root;
}

// A window manager owns the selection WM_S<screen> of each screen it manages; the managers of
// the desktops also name their check window on the root.
bool XWindowManagerRuns(xcb_connection_t* c, xcb_window_t window) {
  const xcb_window_t root = XRootOf(c, window);
  if (root == XCB_WINDOW_NONE) return true;  // not knowing, the window is left as the window system has it
  const int screen = ScreenOfRoot(c, root);
  if (screen < 0) return true;
  return SelectionOwned(c, XAtomNamed(c, "WM_S" + std::to_string(screen))) ||
         RootNamesCheckWindow(c, root, XAtomNamed(c, "_NET_SUPPORTING_WM_CHECK"));
}

bool XWindowManagerSupports(xcb_connection_t* c, xcb_window_t window, xcb_atom_t hint) {
  const xcb_window_t root = XRootOf(c, window);
  const xcb_atom_t supported = XAtomNamed(c, "_NET_SUPPORTED");
  // In doubt the hint counts as unsupported, the opposite of XWindowManagerRuns.
  if (root == XCB_WINDOW_NONE || supported == XCB_ATOM_NONE) return false;
  return Lists(AtomsOf(c, root, supported, 4096), hint);
}

bool XSizeHeldByManager(xcb_connection_t* c, xcb_window_t window) {
  const xcb_atom_t state = XAtomNamed(c, "_NET_WM_STATE");
  if (state == XCB_ATOM_NONE) return false;
  const std::vector<xcb_atom_t> states = AtomsOf(c, window, state, 64);
  // One direction is enough: a window maximised only vertically is held too.
  return Lists(states, XAtomNamed(c, "_NET_WM_STATE_MAXIMIZED_VERT")) ||
         Lists(states, XAtomNamed(c, "_NET_WM_STATE_MAXIMIZED_HORZ")) ||
         Lists(states, XAtomNamed(c, "_NET_WM_STATE_FULLSCREEN"));
}
