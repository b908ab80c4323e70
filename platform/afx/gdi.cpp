/*
 * Holds what drawing needs to know about pens, brushes, fonts and bitmaps, without drawing
 * anything itself. Pens, brushes and fonts are plain values behind a created_ flag; a bitmap owns
 * a BitmapData with its 32-bit image. A create or load call fails while the object still holds
 * something, so DeleteObject has to come before reuse. The black of a new bitmap is put off: code
 * reaches the pixels through Pixels(), which fills them first if nothing has been written yet.
 */
#include "platform/afx/gdi.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <cstring>

#include "platform/afx/bitmap_data.h"
#include "platform/afx/bitmap_resource.h"
#include "platform/afx/dc_impl.h"
#include "platform/afx/font_faces.h"
#include "platform/afx/pixel_buffers.h"
#include "platform/afx/qt_text.h"
#include "platform/afx/resources.h"

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  if (created_) return FALSE;
  created_ = true;
  style_ = style;
  width_ = width;
  color_ = color;
  return TRUE;
}

// Only the flag is cleared: style(), width() and color() still give the old values until the next
// CreatePen.
BOOL CPen::DeleteObject() {
  BOOL had = created_ ? TRUE : FALSE;
  created_ = false;
  return had;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  if (created_) return FALSE;
  created_ = true;
  style_ = BS_SOLID;
  color_ = color;
  return TRUE;
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color) {
  if (created_) return FALSE;
  created_ = true;
  style_ = BS_HATCHED;
  hatch_ = hatch;
  color_ = color;
  return TRUE;
}

// hatch_ and color_ keep their earlier values, so only style_ tells that the brush is hollow.
BOOL CBrush::CreateNullBrush() {
  if (created_) return FALSE;
  created_ = true;
  style_ = BS_NULL;
  return TRUE;
}

BOOL CBrush::DeleteObject() {
  BOOL had = created_ ? TRUE : FALSE;
  created_ = false;
  return had;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
  if (created_ || font == nullptr) return FALSE;
  created_ = true;
  font_ = *font;
  return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, const char* faceName) {
  // The empty braces zero the face name, so copying at most LF_FACESIZE - 1 characters leaves a
  // terminating zero; a longer name is cut.
  LOGFONT f{height,    width,   escapement,   orientation,   weight,  italic,         underline,
            strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily, {}};
  if (faceName != nullptr) std::strncpy(f.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&f);
}

// Adding 360, half the divisor, rounds to the nearest pixel: 110 (11 points) gives (10560 + 360) /
// 720 = 15, where the exact size is 14.67. The height is stored negative, which in a LOGFONT means
// character height, not cell height.
BOOL CFont::CreatePointFont(int pointSize, const char* faceName) {
  LOGFONT f = DefaultLogFont();
  // Tenths of a point at 96 dpi: pixels = points * 96 / 72.
  f.lfHeight = -((pointSize * 96 + 360) / 720);
  // Clears the default face first, so that no tail of it remains behind a shorter name.
  std::memset(f.lfFaceName, 0, LF_FACESIZE);
  if (faceName != nullptr) std::strncpy(f.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&f);
}

int CFont::GetLogFont(LOGFONT* font) const {
  if (!created_) return 0;
  *font = font_;
  return sizeof(LOGFONT);
}

BOOL CFont::DeleteObject() {
  BOOL had = created_ ? TRUE : FALSE;
  created_ = false;
  return had;
}

BitmapData::BitmapData(QImage image, QImage buffer, bool black)
    : image_(std::move(image)), buffer_(std::move(buffer)), black_(black) {}

BitmapData::~BitmapData() {
  // A QPainter must not outlive the image it paints on, so painters end before the image goes.
  EndPaintersOn(&image_);
  // The image may be a view into buffer_, so it is dropped before the buffer is given back for
  // reuse.
  image_ = QImage();
  GivePixelBuffer(std::move(buffer_));
}

QImage& BitmapData::Pixels() {
  if (black_) {
    image_.fill(0xFF000000u);
    black_ = false;
  }
  return image_;
}

// buffer_ stays held until destruction, even though the new image does not come from it.
void BitmapData::Replace(QImage image) {
  EndPaintersOn(&image_);
  image_ = std::move(image);
  black_ = false;
}

// Lets a fill of the whole bitmap take the place of the pending black, so the memory is written
// once. False means that pixels were already written or filled; nothing is changed and the caller
// has to draw the fill itself.
bool BitmapData::FillUnwritten(QRgb rgb) {
  if (!black_) return false;
  image_.fill(0xFF000000u | rgb);
  black_ = false;
  return true;
}

// Defined here because the header only forward-declares BitmapData, and unique_ptr needs the full
// type to delete it.
CBitmap::CBitmap() = default;
CBitmap::~CBitmap() = default;

bool CBitmap::IsEmpty() const { return data_ == nullptr || data_->isNull(); }

BOOL CBitmap::DeleteObject() {
  BOOL had = IsEmpty() ? FALSE : TRUE;
  data_.reset();
  return had;
}

BOOL CBitmap::LoadBitmap(UINT id) {
  const BitmapResource* r = FindBitmapResource(id & 0xFFFF);
  if (r == nullptr || !IsEmpty()) return FALSE;
  QImage image = ImageOfBitmapResource(*r);
  if (image.isNull()) return FALSE;
  data_ = std::make_unique<BitmapData>(std::move(image));
  return TRUE;
}

BOOL CBitmap::LoadFromBmpData(const void* data, std::size_t size) {
  if (!IsEmpty() || data == nullptr || size == 0) return FALSE;
  QByteArray bytes(static_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "BMP");
  QImage image = reader.read();
  if (image.isNull()) return FALSE;
  // The pixel functions read rows as QRgb words, so other depths are converted to 32 bits.
  data_ = std::make_unique<BitmapData>(image.convertToFormat(QImage::Format_RGB32));
  return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
  return CreateBitmap(width, height, 1, 32, nullptr);
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits) {
  if (!IsEmpty() || width <= 0 || height <= 0 || bitsPerPixel != 32) return FALSE;
  // A scratch bitmap is made for every paint of a pane: its memory comes from the spare buffers.
  QImage buffer = TakePixelBuffer(QSize(width, height));
  if (buffer.isNull()) return FALSE;
  QImage image = PixelView(buffer, QSize(width, height));
  // Marked as black but not filled yet; the first Pixels() or FillUnwritten() settles the content.
  data_ = std::make_unique<BitmapData>(std::move(image), std::move(buffer), true);
  // Needs data_ in place, as SetBitmapBits does nothing on an empty bitmap. bits must hold width *
  // height * 4 bytes: 20000 for 100 by 50.
  if (bits != nullptr) SetBitmapBits(static_cast<DWORD>(width * height * 4), bits);
  return TRUE;
}

BOOL CBitmap::SaveBmpFile(const char* path) const {
  if (IsEmpty() || path == nullptr) return FALSE;
  QImageWriter writer(QStringFromCp932(path), "BMP");
  // Pixels() carries out a pending black fill, so even a bitmap never drawn on is saved as black.
  return writer.write(data_->Pixels().convertToFormat(QImage::Format_RGB888)) ? TRUE : FALSE;
}

int CBitmap::GetBitmap(BITMAP* info) const {
  if (IsEmpty()) return 0;
  // Rows of 4-byte pixels need no padding: a width of 10 gives 40 bytes per row.
  const QSize size = data_->size();
  *info = BITMAP{0, size.width(), size.height(), size.width() * 4, 1, 32, nullptr};
  return sizeof(BITMAP);
}

DWORD CBitmap::GetBitmapBits(DWORD count, void* bits) const {
  if (IsEmpty() || bits == nullptr) return 0;
  const QImage& image = data_->Pixels();
  auto* out = static_cast<BYTE*>(bits);
  DWORD done = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // Only whole pixels are copied: a count of 10 copies two and returns 8.
    for (int x = 0; x < image.width() && done + 4 <= count; ++x, done += 4) {
      // Stored pixels have 0xFF in the top byte; callers get 0 there.
      QRgb p = row[x] & 0x00FFFFFFu;
      std::memcpy(out + done, &p, 4);
    }
  }
  return done;
}

// The reverse of GetBitmapBits: the top byte is forced to 0xFF whatever the input has there, and
// pixels beyond count keep their content.
DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits) {
  if (IsEmpty() || bits == nullptr) return 0;
  QImage& image = data_->Pixels();
  const auto* in = static_cast<const BYTE*>(bits);
  DWORD done = 0;
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width() && done + 4 <= count; ++x, done += 4) {
      QRgb p;
      std::memcpy(&p, in + done, 4);
      row[x] = p | 0xFF000000u;
    }
  }
  return done;
}

CGdiObject* GetStockObject(int index) {
  struct Stock {
    CBrush white, ltgray, gray, dkgray, black, null;
    CPen whitePen, blackPen, nullPen;
    CFont system, gui;
    Stock() {
      white.CreateSolidBrush(RGB(255, 255, 255));
      ltgray.CreateSolidBrush(RGB(192, 192, 192));
      gray.CreateSolidBrush(RGB(128, 128, 128));
      dkgray.CreateSolidBrush(RGB(64, 64, 64));
      black.CreateSolidBrush(RGB(0, 0, 0));
      null.CreateNullBrush();
      whitePen.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
      blackPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
      nullPen.CreatePen(PS_NULL, 1, 0);
      system.CreateFontIndirect(&DefaultLogFont());
      gui.CreateFontIndirect(&DefaultLogFont());
    }
  };
  // Built on the first call and never destroyed, so the pointers handed out stay valid even during
  // the program's exit. Each call with the same index returns the same shared object.
  static Stock* stock = new Stock;
  switch (index) {
    case WHITE_BRUSH:
      return &stock->white;
    case LTGRAY_BRUSH:
      return &stock->ltgray;
    case GRAY_BRUSH:
      return &stock->gray;
    case DKGRAY_BRUSH:
      return &stock->dkgray;
    case BLACK_BRUSH:
      return &stock->black;
    // Serves HOLLOW_BRUSH too, which has the same value.
    case NULL_BRUSH:
      return &stock->null;
    case WHITE_PEN:
      return &stock->whitePen;
    case BLACK_PEN:
      return &stock->blackPen;
    case NULL_PEN:
      return &stock->nullPen;
    case SYSTEM_FONT:
      return &stock->system;
    case DEFAULT_GUI_FONT:
      return &stock->gui;
    default:
      return nullptr;
  }
}
