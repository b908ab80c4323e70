/*
 * Turns a resource's string of palette characters, row after row without separators, into a 32-bit
 * image.
 */
#include "platform/afx/bitmap_resource.h"

#include <cstring>

QImage ImageOfBitmapResource(const BitmapResource& bitmap, char transparentKey) {
  if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.pixels == nullptr) return QImage();
  QImage image(bitmap.width, bitmap.height, transparentKey ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  // Pixels the loop doesn't reach keep this fill: see-through with a key, black without.
  image.fill(transparentKey ? 0u : 0xFF000000u);
  const std::size_t length = std::strlen(bitmap.pixels);
  for (int y = 0; y < bitmap.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < bitmap.width; ++x) {
      std::size_t i =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) + static_cast<std::size_t>(x);
      // In a 4-wide bitmap pixel (1, 2) is character 9; a string that ends early leaves the rest
      // at the fill.
      if (i >= length) return image;
      char key = bitmap.pixels[i];
      if (transparentKey && key == transparentKey) continue;
      COLORREF color = 0;
      // When a key is listed twice, the last entry wins.
      for (const PaletteEntry& e : bitmap.palette) {
        if (e.key == key) color = e.color;
      }
      row[x] = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
    }
  }
  return image;
}
