// BMP files as the info panel shows them: both headers read from the file's bytes and every field
// checked before the pixels go to the platform's decoder, so a damaged or hostile file is refused
// instead of being read past its end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win/types.h"

#pragma pack(push, 1)
struct BmpFileHeader {
  WORD bfType;  // "BM"
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;  // where the pixels start
};
struct BmpInfoHeader {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // negative: rows run top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
#pragma pack(pop)
static_assert(sizeof(BmpFileHeader) == 14);
static_assert(offsetof(BmpFileHeader, bfSize) == 2);
static_assert(offsetof(BmpFileHeader, bfOffBits) == 10);
static_assert(sizeof(BmpInfoHeader) == 40);
static_assert(offsetof(BmpInfoHeader, biBitCount) == 14);
static_assert(offsetof(BmpInfoHeader, biClrUsed) == 32);

enum class BmpCheck {
  Ok,
  TooShort,        // fewer bytes than the two headers
  NotBmp,          // no "BM", or reserved fields in use
  BadFileSize,     // the stated size is beyond the bytes there are
  BadInfoHeader,   // an information header of another size
  BadDimensions,   // width or height zero, negative width, or beyond the limit
  BadPlanes,       // planes other than 1
  BadBitCount,     // not 1, 4, 8, 16, 24 or 32 bits a pixel
  Compressed,      // anything but plain RGB pixels
  BadColorTable,   // more colours used or important than the depth has, or no room for them
  BadPixelOffset,  // pixels that start inside the headers or the colour table
  ShortPixels,     // fewer pixel bytes than the rows need, by the stated size or the image size
};

// The largest picture and file the panel takes.
constexpr LONG kBmpMaxSide = 8192;
constexpr std::size_t kBmpMaxFileBytes = 64u << 20;

// Reads both headers from the bytes of a file (little-endian) and checks every field against
// each other and against the bytes there are: Ok with the headers filled, or the first fault.
BmpCheck CheckBmpFile(const unsigned char* data, std::size_t size, BmpFileHeader* file, BmpInfoHeader* info);

// Reads a whole file of at most kBmpMaxFileBytes into bytes: false when it cannot be opened or
// read, or is larger.
bool ReadBmpFileBytes(std::string_view cp932Path, std::string* bytes);
