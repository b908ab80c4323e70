#include "app/engine/bmp_file.h"

#include <unistd.h>

#include <cstdint>

#include "platform/win/files.h"

namespace {

WORD Le16(const unsigned char* p) { return static_cast<WORD>(p[0] | p[1] << 8); }
DWORD Le32(const unsigned char* p) {
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}

}  // namespace

BmpCheck CheckBmpFile(const unsigned char* data, std::size_t size, BmpFileHeader* file, BmpInfoHeader* info) {
  constexpr std::size_t kHeaders = sizeof(BmpFileHeader) + sizeof(BmpInfoHeader);
  if (data == nullptr || size < kHeaders) return BmpCheck::TooShort;
  BmpFileHeader f{Le16(data), Le32(data + 2), Le16(data + 6), Le16(data + 8), Le32(data + 10)};
  const unsigned char* p = data + sizeof(BmpFileHeader);
  BmpInfoHeader h{Le32(p),      static_cast<LONG>(Le32(p + 4)),  static_cast<LONG>(Le32(p + 8)),
                  Le16(p + 12), Le16(p + 14),                    Le32(p + 16),
                  Le32(p + 20), static_cast<LONG>(Le32(p + 24)), static_cast<LONG>(Le32(p + 28)),
                  Le32(p + 32), Le32(p + 36)};
  if (f.bfType != 0x4D42 || f.bfReserved1 != 0 || f.bfReserved2 != 0) return BmpCheck::NotBmp;
  if (f.bfSize < kHeaders || f.bfSize > size) return BmpCheck::BadFileSize;
  if (h.biSize != sizeof(BmpInfoHeader)) return BmpCheck::BadInfoHeader;
  // Pixels per metre carry no meaning here; any value is taken.
  const std::int64_t height = h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight) : h.biHeight;
  if (h.biWidth <= 0 || h.biWidth > kBmpMaxSide || height == 0 || height > kBmpMaxSide) {
    return BmpCheck::BadDimensions;
  }
  if (h.biPlanes != 1) return BmpCheck::BadPlanes;
  const WORD bits = h.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return BmpCheck::BadBitCount;
  if (h.biCompression != 0) return BmpCheck::Compressed;
  // Depths below 16 have a colour table of 2^bits entries unless fewer are said to be used.
  const std::uint64_t depthColors = bits < 16 ? (1u << bits) : 0;
  if ((bits < 16 && h.biClrUsed > depthColors) || (bits >= 16 && h.biClrUsed > 256)) return BmpCheck::BadColorTable;
  const std::uint64_t tableColors = h.biClrUsed != 0 ? h.biClrUsed : depthColors;
  if (h.biClrImportant > tableColors) return BmpCheck::BadColorTable;
  const std::uint64_t tableEnd = kHeaders + 4 * tableColors;
  if (tableEnd > f.bfSize) return BmpCheck::BadColorTable;
  if (f.bfOffBits < tableEnd || f.bfOffBits >= f.bfSize) return BmpCheck::BadPixelOffset;
  // Rows are padded to whole 32-bit words.
  const std::uint64_t stride = (static_cast<std::uint64_t>(h.biWidth) * bits + 31) / 32 * 4;
  const std::uint64_t pixelBytes = stride * static_cast<std::uint64_t>(height);
  const std::uint64_t available = f.bfSize - f.bfOffBits;
  if (pixelBytes > available || (h.biSizeImage != 0 && (h.biSizeImage < pixelBytes || h.biSizeImage > available))) {
    return BmpCheck::ShortPixels;
  }
  if (file != nullptr) *file = f;
  if (info != nullptr) *info = h;
  return BmpCheck::Ok;
}

bool ReadBmpFileBytes(std::string_view cp932Path, std::string* bytes) {
  bytes->clear();
  const int fd = OpenFileDescriptor(cp932Path, GENERIC_READ, OPEN_EXISTING);
  if (fd < 0) return false;
  bool ok = true;
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0 || bytes->size() + static_cast<std::size_t>(n) > kBmpMaxFileBytes) {
      ok = false;
      break;
    }
    bytes->append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!ok) bytes->clear();
  return ok;
}
