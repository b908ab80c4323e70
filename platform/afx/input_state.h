// What the last input said about keys, buttons and the pointer (inside
// platform/ only).
#pragma once

#include <QPoint>
#include <Qt>

class CWnd;

// Records the state an input event reports; key/press when it is a key event.
void NoteInputState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint globalPos, int key = 0,
                    bool press = false);
// The window that gets the current mouse message (where SetCursor applies).
void NoteMouseWindow(CWnd* wnd);
CWnd* MouseWindow();
