// Images of bitmap resources (inside platform/ only).
#pragma once

#include <QImage>

#include "platform/afx/resources.h"

// The resource's pixels as a 32-bit image; with a transparent key, those pixels
// are see-through (for cursors and icons). A character missing from the palette
// is black.
QImage ImageOfBitmapResource(const BitmapResource& bitmap, char transparentKey = 0);
