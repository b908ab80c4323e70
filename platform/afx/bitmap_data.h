// The pixels of a CBitmap (inside platform/ only).
#pragma once

#include <QImage>

struct BitmapData {
  QImage image;  // Format_RGB32
};
