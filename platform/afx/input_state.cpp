/*
 * Keeps the last reported buttons, modifiers, pointer position and keys in file-level variables,
 * from which the Win32-style queries are answered. NoteInputState fills them from input events;
 * GetKeyState and GetCursorPos read them back. SetCursor stores the cursor and shows it on the
 * client widget of the capture window or, without one, of the window last given to
 * NoteMouseWindow.
 */
#include "platform/afx/input_state.h"

#include <QCursor>
#include <QWidget>

#include "platform/afx/afx_widget.h"
#include "platform/afx/cursor_qt.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnd_impl.h"

namespace {

Qt::MouseButtons g_buttons;
Qt::KeyboardModifiers g_modifiers;
QPoint g_pos;
bool g_posKnown = false;
CWnd* g_mouseWindow = nullptr;
HCURSOR g_cursor = nullptr;
int g_keysDown[256] = {};

}  // namespace

void NoteInputState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint globalPos, int key,
                    bool press) {
  g_buttons = buttons;
  g_modifiers = modifiers;
  // Key 0 marks an event that is not a key event; a key event leaves the known position as it was.
  if (key == 0) {
    g_pos = globalPos;
    g_posKnown = true;
  } else {
    UINT vk = VirtualKeyOf(key, modifiers);
    if (vk < 256) g_keysDown[vk] = press ? 1 : 0;
  }
}

void NoteMouseWindow(CWnd* wnd) { g_mouseWindow = wnd; }

CWnd* MouseWindow() {
  // A window that went away is forgotten.
  if (g_mouseWindow != nullptr && g_mouseWindow->m_hWnd == 0) g_mouseWindow = nullptr;
  return g_mouseWindow;
}

BOOL GetCursorPos(POINT* point) {
  // Until an event or SetCursorPos has given a position, Qt is asked for the live one.
  QPoint p = g_posKnown ? g_pos : QCursor::pos();
  point->x = p.x();
  point->y = p.y();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  g_pos = QPoint(x, y);
  g_posKnown = true;
  QCursor::setPos(g_pos);
  return TRUE;
}

SHORT GetKeyState(int vk) {
  bool down = false;
  switch (vk) {
    case VK_SHIFT:
      down = (g_modifiers & Qt::ShiftModifier) != 0;
      break;
    case VK_CONTROL:
      down = (g_modifiers & Qt::ControlModifier) != 0;
      break;
    case VK_MENU:
      down = (g_modifiers & Qt::AltModifier) != 0;
      break;
    case VK_LBUTTON:
      down = (g_buttons & Qt::LeftButton) != 0;
      break;
    case VK_RBUTTON:
      down = (g_buttons & Qt::RightButton) != 0;
      break;
    case VK_MBUTTON:
      down = (g_buttons & Qt::MiddleButton) != 0;
      break;
    default:
      // The range is tested first, so a code outside 0 to 255 reads as up instead of indexing past
      // the table.
      down = vk >= 0 && vk < 256 && g_keysDown[vk] != 0;
      break;
  }
  // The high bit means down; as a SHORT the result is then negative.
  return down ? static_cast<SHORT>(0x8000) : 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = g_cursor;
  g_cursor = cursor;
  CWnd* wnd = CWnd::GetCapture();
  if (wnd == nullptr) wnd = MouseWindow();
  if (wnd != nullptr && wnd->Impl()->client != nullptr) {
    if (cursor != nullptr) {
      wnd->Impl()->client->setCursor(QCursorOf(cursor));
    } else {
      wnd->Impl()->client->setCursor(Qt::BlankCursor);
    }
  }
  return old;
}

HCURSOR GetCursor() { return g_cursor; }
