/*
 * Keeps a short list of spare images behind one mutex: GivePixelBuffer adds to it, TakePixelBuffer
 * searches it before allocating, and PixelView lays an image of the exact size over a buffer that
 * may be larger.
 */
#include "platform/afx/pixel_buffers.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// A few buffers are kept, the largest ones.
constexpr std::size_t kSpareBuffers = 4;

struct SpareBuffers {
  std::mutex lock;
  std::vector<QImage> buffers;
};

SpareBuffers& Spares() {
  static auto* spares = new SpareBuffers;  // outlives every window and bitmap
  return *spares;
}

}  // namespace

// For 100 x 100 the limit is 80,000 bytes, so a 150 x 150 spare of 90,000 is passed over.
QImage TakePixelBuffer(QSize size) {
  // The smallest spare that holds size without wasting more than as much again.
  const qsizetype most = 2 * static_cast<qsizetype>(size.width()) * size.height() * 4;
  SpareBuffers& spares = Spares();
  {
    const std::lock_guard<std::mutex> hold(spares.lock);
    auto best = spares.buffers.end();
    for (auto it = spares.buffers.begin(); it != spares.buffers.end(); ++it) {
      if (it->width() < size.width() || it->height() < size.height() || it->sizeInBytes() > most) continue;
      if (best == spares.buffers.end() || it->sizeInBytes() < best->sizeInBytes()) best = it;
    }
    if (best != spares.buffers.end()) {
      QImage taken = std::move(*best);
      spares.buffers.erase(best);
      return taken;
    }
  }
  return QImage(size, QImage::Format_RGB32);
}

void GivePixelBuffer(QImage buffer) {
  if (buffer.isNull()) return;
  SpareBuffers& spares = Spares();
  const std::lock_guard<std::mutex> hold(spares.lock);
  spares.buffers.push_back(std::move(buffer));
  // The list holds five for a moment; the one dropped may be the buffer just given.
  if (spares.buffers.size() > kSpareBuffers) {
    auto smallest = std::min_element(spares.buffers.begin(), spares.buffers.end(),
                                     [](const QImage& a, const QImage& b) { return a.sizeInBytes() < b.sizeInBytes(); });
    spares.buffers.erase(smallest);
  }
}

QImage PixelView(QImage& buffer, QSize size) {
  // The buffer's own row length makes each row step over the columns beyond size.width().
  return QImage(buffer.bits(), size.width(), size.height(), buffer.bytesPerLine(), QImage::Format_RGB32);
}
