// The pixels of a CBitmap (inside platform/ only).
#pragma once

#include <QImage>

struct BitmapData {
  QImage image;   // Format_RGB32
  QImage buffer;  // the memory image is a view of, when it came from the spare buffers
  // Ends the painters of DCs still open on the pixels and gives the buffer back.
  ~BitmapData();
};
