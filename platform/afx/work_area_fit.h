// Where the layer keeps a top-level window that the program places: wholly on the work area of
// the screen it is on, frame included, so no part of it (its close box, its size grip, its bottom
// edge) is out of reach.
#pragma once

#include <QRect>

// The outer rectangle moved onto the work area of the screen that holds its centre (the primary
// screen's when none does), and made no larger than that work area first. An empty rectangle (a
// window that never shows) is left as it is.
QRect AfxKeptOnWorkArea(const QRect& outer);
