// The pixels of a CBitmap (inside platform/ only).
#pragma once

#include <QImage>

// A bitmap made black is written black only when its pixels are first wanted: a scratch bitmap
// whose first call fills all of it (a pane's picture, made for every paint) is written once, in
// that fill's colour.
class BitmapData {
 public:
  // image is Format_RGB32; buffer, when it came from the spare buffers, the memory image is a view
  // of.
  explicit BitmapData(QImage image, QImage buffer = QImage(), bool black = false);
  // Ends the painters of DCs still open on the pixels and gives the buffer back.
  ~BitmapData();
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;

  // The pixels, black first if they are still to be.
  QImage& Pixels();
  QSize size() const { return image_.size(); }
  bool isNull() const { return image_.isNull(); }
  void Replace(QImage image);
  // Fills every pixel with the opaque colour rgb when none has been written yet, instead of black
  // first; false when some may have been.
  bool FillUnwritten(QRgb rgb);

 private:
  QImage image_;
  QImage buffer_;
  bool black_ = false;  // the pixels are to be black and are not yet
};
