// Minimising on an X server that runs no window manager (a bare server, as the test displays
// are). A window asks the window manager to iconify it, and the window manager takes it off the
// screen; with none there the window would stay where it is, as if it were shown normally.
#pragma once

class QWidget;

// Takes a top-level window that has just been minimised off the screen when no window manager
// runs: the window stays minimised for the program, and showing it normal again puts it back
// (the window system maps a window again when it leaves the minimised state). Nothing elsewhere.
void AfxIconifyWithoutWindowManager(QWidget* window);
