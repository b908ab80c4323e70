// The look of the layer's controls on every desktop.
#pragma once

class QStyle;

// Qt's Fusion look with the focus shown as a Windows user knows it: a dotted rectangle round the
// focused push button's face, radio button's or check box's text and list row, the focused
// drop-down list's text highlighted inside one, and the default push button's frame thicker. The
// focus shows whether it came by the keys or the mouse.
QStyle* AfxCreateControlStyle();
