// The frame a window manager puts round a top-level window: its title bar and borders. A window's
// outer rectangle, the one its placement speaks of, includes them.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Whether the frames round windows are an X window manager's, which the layer keeps its windows'
// outer rectangles in (on X); elsewhere the window system places a window's frame itself.
bool AfxFramedByWindowManager();

// The frame of the top-level window as far as it is known now, never waiting for the window
// manager: the one the manager states on the window, else (a window not framed yet, or framed
// before and hidden since, which some managers state as all zero until they frame it again) the
// last frame the manager gave a window of the same kind, else the one it gives the active window.
// A hidden window without a frame of its own asks the manager for it once; the answer, if one
// comes, is a stated frame (AfxOnFrameStated). No frame on X without a window manager; off X, the
// frame the window system draws itself. guessed, when given, says whether the frame is not the
// window's own.
QMargins AfxFrameExtents(QWidget* window, bool* guessed = nullptr);

// Has stated called with a top-level window of the program each time its window manager states a
// frame on it (on X; elsewhere never), so that a window placed in a guessed frame is put right.
void AfxOnFrameStated(void (*stated)(QWidget* window));

// Puts the top-level window's client where the outer rectangle leaves it inside frame.
void AfxPlaceInFrame(QWidget* window, const QRect& outer, const QMargins& frame);
