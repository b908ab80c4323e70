// A custom-drawn window's backing image (inside platform/ only): the client's pixels at the
// client's size, over a buffer that is replaced only when the window grows past it. Opening a
// window resizes it many times; a shrink or a regrowth within the buffer moves no pixel, and a
// window that goes hands its buffer on (pixel_buffers.h).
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
  // Lets the pixels go (the buffer goes back for another window).
  void Release();

  QImage& Pixels() { return view_; }
  const QImage& Pixels() const { return view_; }
  QSize size() const { return view_.size(); }
  bool isNull() const { return view_.isNull(); }

 private:
  QImage buffer_;  // owns the memory; at least as wide and as high as the view
  QImage view_;    // the client's size over buffer_'s memory, with buffer_'s row length
};
