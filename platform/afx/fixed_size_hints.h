// What a top-level window of a fixed size tells an X window manager beyond its size hints. Qt's
// decoration hints (_MOTIF_WM_HINTS) always offer a resize, which a window manager that goes by
// them offers, with a maximise, on a window that cannot grow.
#pragma once

class QWidget;

// Tells the window's manager that its frame moves, closes and (with a minimise box) minimises the
// window, but neither resizes nor maximises it. Nothing off X.
void AfxOfferNoResize(QWidget* window);
