/*
 * Keeps a window's pixels as a view over a buffer that may be larger, so a resize within the
 * buffer only makes a new view and fills what is fresh. Until Pixels has made the first view,
 * Resize records just the size and colour. Painters on the view are ended before the view or its
 * memory is replaced.
 */
#include "platform/afx/backing_image.h"

#include <algorithm>
#include <cstring>

#include "platform/afx/dc_impl.h"
#include "platform/afx/pixel_buffers.h"

namespace {

void FillRect(QImage& image, const QRect& r, QRgb colour) {
  for (int y = r.top(); y <= r.bottom(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(row + r.left(), row + r.left() + r.width(), colour);
  }
}

}  // namespace

BackingImage::~BackingImage() { Release(); }

QRegion BackingImage::Resize(QSize size, QRgb fill) {
  const QSize old = size_;
  if (old == size) return QRegion();
  const QRect kept(QPoint(0, 0), old.boundedTo(size));
  const QRegion fresh = QRegion(QRect(QPoint(0, 0), size)) - QRegion(kept);
  fill_ = 0xFF000000u | fill;
  if (view_.isNull()) {
    size_ = size;
    return fresh;
  }
  EndPaintersOn(&view_);
  // A 200x200 buffer asked for 300x100 is replaced by one of at least 300x200, so neither side
  // gets smaller.
  if (buffer_.width() < size.width() || buffer_.height() < size.height()) {
    QImage next = TakePixelBuffer(size.expandedTo(buffer_.size()));
    if (next.isNull()) return QRegion();
    for (int y = 0; y < kept.height(); ++y) {
      std::memcpy(next.scanLine(y), view_.constScanLine(y), static_cast<std::size_t>(kept.width()) * 4);
    }
    // The view points into the old buffer, so it goes before that buffer is handed on.
    view_ = QImage();
    GivePixelBuffer(std::move(buffer_));
    buffer_ = std::move(next);
  }
  size_ = size;
  view_ = PixelView(buffer_, size);
  // After a shrink the buffer still holds old pixels out here, so a regrown strip is filled even
  // when the buffer stayed.
  for (const QRect& r : fresh) FillRect(view_, r, fill_);
  return fresh;
}

QImage& BackingImage::Pixels() {
  // Without pixels there is no buffer either.
  if (view_.isNull() && !size_.isEmpty()) {
    buffer_ = TakePixelBuffer(size_);
    if (!buffer_.isNull()) {
      view_ = PixelView(buffer_, size_);
      FillRect(view_, view_.rect(), fill_);
    }
  }
  return view_;
}

void BackingImage::Release() {
  EndPaintersOn(&view_);
  view_ = QImage();
  size_ = QSize();
  GivePixelBuffer(std::move(buffer_));
  buffer_ = QImage();
}
