// A custom-drawn window's backing image (inside platform/ only): the client's pixels at the
// client's size, over a buffer that is replaced only when the window grows past it. Opening a
// window resizes it many times; a shrink or a regrowth within the buffer moves no pixel, and a
// window that goes hands its buffer on (pixel_buffers.h). The pixels are made when they are first
// wanted, each of the fill colour: a window resized before anything draws it or shows it fills
// nothing on the way.
#pragma once

#include <QImage>
#include <QRegion>

class BackingImage {
 public:
  BackingImage() = default;
  ~BackingImage();
  BackingImage(const BackingImage&) = delete;
  BackingImage& operator=(const BackingImage&) = delete;

  // The pixels at size: those the old size had stay as they were, the rest (the region returned)
  // take the colour fill, each written once.
  QRegion Resize(QSize size, QRgb fill);
  // Lets the pixels go (the buffer goes back for another window): the size is none.
  void Release();

  // The pixels, made now if they were not yet.
  QImage& Pixels();
  QSize size() const { return size_; }
  bool isNull() const { return size_.isEmpty(); }

 private:
  QSize size_;
  QRgb fill_ = 0;  // opaque
  QImage buffer_;  // owns the memory; at least as wide and as high as the view
  QImage view_;    // the pixels at size_ over buffer_'s memory, with buffer_'s row length; null
                   // until they are wanted
};
