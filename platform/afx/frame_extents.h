// The frame a window manager puts round a top-level window: its title bar and borders. A window's
// outer rectangle, the one its placement speaks of, includes them.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Whether the frames round windows are an X window manager's, which the layer keeps its windows'
// outer rectangles in (on X); elsewhere the window system places a window's frame itself.
bool AfxFramedByWindowManager();

// The frame of the top-level window as its window manager states it on the window. A window not
// shown yet that has none stated (or, framed before and hidden since, an empty one) asks the window
// manager for the frame it will give (managers answer that before the window is shown), and waits
// briefly for the answer. No frame on X
// without a window manager; off X, the frame the window system draws itself.
QMargins AfxFrameExtents(QWidget* window);

// Puts the top-level window's client where the outer rectangle leaves it inside frame.
void AfxPlaceInFrame(QWidget* window, const QRect& outer, const QMargins& frame);
