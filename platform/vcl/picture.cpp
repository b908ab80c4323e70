/*
 * Holds an image as a shared bitmap that is swapped whole, never edited, and reports each swap
 * through OnChange.
 */
#include "platform/vcl/picture.h"

#include <QImage>

#include "platform/afx/bitmap_data.h"
#include "platform/afx/gdi.h"
#include "platform/win/paths.h"

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

bool TPicture::LoadFromFile(const std::string& path) {
  QImage image;
  if (!image.load(QString::fromUtf8(ResolvePath(path).c_str()), "BMP")) return false;
  auto bitmap = std::make_shared<CBitmap>();
  // The pixels must match the 32-bit bitmap created below.
  image = image.convertToFormat(QImage::Format_RGB32);
  if (!bitmap->CreateBitmap(image.width(), image.height(), 1, 32, nullptr)) return false;
  bitmap->data()->Replace(std::move(image));
  // Replacing the pointer only after every step has succeeded keeps the old image on failure, and
  // pictures sharing the old bitmap keep theirs.
  bitmap_ = std::move(bitmap);
  Changed();
  return true;
}

void TPicture::Assign(const TPicture& other) {
  if (&other == this) return;
  bitmap_ = other.bitmap_;
  Changed();
}

void TPicture::Clear() {
  bitmap_.reset();
  Changed();
}

bool TPicture::Empty() const { return bitmap_ == nullptr; }

int TPicture::Width() const { return bitmap_ ? bitmap_->data()->size().width() : 0; }

int TPicture::Height() const { return bitmap_ ? bitmap_->data()->size().height() : 0; }

void TPicture::Changed() {
  if (OnChange) OnChange();
}
