/*
 * Replaces a window's Motif hints on X with a set that leaves out resizing and maximising, and
 * does nothing on other platforms or for a null or child widget.
 */
#include "platform/afx/fixed_size_hints.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>

#include "platform/afx/x_window_manager.h"

namespace {

// The Motif hints' fields and bits.
constexpr uint32_t kHasFunctions = 1, kHasDecorations = 2;
// Allowed functions and drawn decorations are separate bit sets, so 8 means minimise in one and
// the title in the other.
constexpr uint32_t kMove = 4, kMinimise = 8, kClose = 32;
constexpr uint32_t kBorder = 2, kTitle = 8, kMenu = 16, kMinimiseBox = 32;

}  // namespace

void AfxOfferNoResize(QWidget* window) {
  if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  if (window == nullptr || !window->isWindow()) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
  if (c == nullptr) return;
  // winId creates the native window if there is none yet.
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t hints = XAtomNamed(c, "_MOTIF_WM_HINTS");  // Qt names it on every window it makes
  if (hints == XCB_ATOM_NONE) return;
  const Qt::WindowFlags flags = window->windowFlags();
  uint32_t functions = kMove;
  uint32_t decorations = kBorder | kTitle;
  if (flags & Qt::WindowCloseButtonHint) functions |= kClose;
  if (flags & Qt::WindowSystemMenuHint) decorations |= kMenu;
  if (flags & Qt::WindowMinimizeButtonHint) {
    functions |= kMinimise;
    decorations |= kMinimiseBox;
  }
  // The first word says that just the next two count; the property is five 32-bit words long, so
  // the rest are zero.
  const uint32_t value[5] = {kHasFunctions | kHasDecorations, functions, decorations, 0, 0};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, hints, hints, 32, 5, value);
  xcb_flush(c);
}
