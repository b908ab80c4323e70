// Pixel memory handed on between images (inside platform/ only): a window that goes and a
// scratch bitmap that is let go give their buffers back, and the next window or bitmap of a
// size they hold takes one, instead of fresh memory that is faulted in page by page as it is
// first written.
#pragma once

#include <QImage>

// A Format_RGB32 buffer at least as wide and as high as size, its pixels as they were left; null
// when no memory is left.
QImage TakePixelBuffer(QSize size);
// Gives a buffer back (a null one is ignored).
void GivePixelBuffer(QImage buffer);
// A view of size over buffer's memory, with its row length: the buffer must outlive the view.
QImage PixelView(QImage& buffer, QSize size);
