// Small BMP files made in the tests: plain RGB of one colour, with their header fields as given.
#pragma once

#include <cstdint>
#include <string>

struct BmpShape {
  int width = 4;
  int height = 3;  // negative: rows top-down
  int bits = 24;
  std::uint32_t colorsUsed = 0;
  std::uint32_t color = 0x2060A0;  // 0xRRGGBB of every pixel (palette entry 0 for indexed depths)
};

inline void PutLe(std::string& s, std::size_t at, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
}

inline std::string MakeBmp(const BmpShape& shape) {
  const std::uint32_t height = static_cast<std::uint32_t>(shape.height < 0 ? -shape.height : shape.height);
  const std::uint32_t stride = (static_cast<std::uint32_t>(shape.width) * shape.bits + 31) / 32 * 4;
  const std::uint32_t colors = shape.bits < 16 ? (shape.colorsUsed != 0 ? shape.colorsUsed : 1u << shape.bits) : 0;
  const std::uint32_t offset = 54 + 4 * colors;
  std::string s(offset + stride * height, '\0');
  s[0] = 'B';
  s[1] = 'M';
  PutLe(s, 2, static_cast<std::uint32_t>(s.size()), 4);
  PutLe(s, 10, offset, 4);
  PutLe(s, 14, 40, 4);
  PutLe(s, 18, static_cast<std::uint32_t>(shape.width), 4);
  PutLe(s, 22, static_cast<std::uint32_t>(shape.height), 4);
  PutLe(s, 26, 1, 2);
  PutLe(s, 28, static_cast<std::uint32_t>(shape.bits), 2);
  PutLe(s, 46, shape.colorsUsed, 4);
  if (colors > 0) PutLe(s, 54, shape.color, 4);  // entry 0; the pixels are all index 0
  if (shape.bits == 24 || shape.bits == 32) {
    for (std::uint32_t row = 0; row < height; ++row) {
      for (int x = 0; x < shape.width; ++x) {
        PutLe(s, offset + row * stride + static_cast<std::uint32_t>(x * shape.bits / 8), shape.color, 3);
      }
    }
  }
  return s;
}
