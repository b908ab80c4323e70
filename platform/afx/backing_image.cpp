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
  const QSize old = view_.size();
  if (old == size) return QRegion();
  EndPaintersOn(&view_);
  const QRect kept(QPoint(0, 0), old.boundedTo(size));
  if (buffer_.width() < size.width() || buffer_.height() < size.height()) {
    QImage next = TakePixelBuffer(size.expandedTo(buffer_.size()));
    if (next.isNull()) return QRegion();
    for (int y = 0; y < kept.height(); ++y) {
      std::memcpy(next.scanLine(y), view_.constScanLine(y), static_cast<std::size_t>(kept.width()) * 4);
    }
    view_ = QImage();
    GivePixelBuffer(std::move(buffer_));
    buffer_ = std::move(next);
  }
  view_ = PixelView(buffer_, size);
  QRegion fresh = QRegion(QRect(QPoint(0, 0), size)) - QRegion(kept);
  const QRgb colour = 0xFF000000u | fill;
  for (const QRect& r : fresh) FillRect(view_, r, colour);
  return fresh;
}

void BackingImage::Release() {
  EndPaintersOn(&view_);
  view_ = QImage();
  GivePixelBuffer(std::move(buffer_));
  buffer_ = QImage();
}
