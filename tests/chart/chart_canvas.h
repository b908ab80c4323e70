// A memory bitmap to draw chart parts into, and series written by hand.
#pragma once

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "chart/engine/chart_settings.h"
#include "chart/engine/kchart_series.h"
#include "platform/afx/dc.h"
#include "platform/afx/gdi.h"

class ChartCanvas {
 public:
  ChartCanvas(int width, int height) : width_(width), height_(height) {
    dc.CreateCompatibleDC(nullptr);
    bitmap_.CreateCompatibleBitmap(&dc, width, height);
    dc.SelectObject(&bitmap_);
    dc.FillSolidRect(0, 0, width, height, 0x808080);
  }
  COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
  // True when both canvases hold the same pixels in r.
  bool SameAs(const ChartCanvas& other, const RECT& r) const {
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x)
        if (At(x, y) != other.At(x, y)) return false;
    return true;
  }
  bool Save(const std::string& path) const { return bitmap_.SaveBmpFile(path.c_str()) != FALSE; }
  // The SHA-256 of every pixel, in hex: what a drawing must keep leaving, pixel for pixel.
  std::string PixelDigest() const {
    std::vector<BYTE> bits(static_cast<std::size_t>(width_) * height_ * 4);
    bitmap_.GetBitmapBits(static_cast<DWORD>(bits.size()), bits.data());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bits.data(), bits.size(), digest, &size, EVP_sha256(), nullptr) != 1) return {};
    std::string hex;
    char two[3];
    for (unsigned int i = 0; i < size; ++i) {
      std::snprintf(two, sizeof two, "%02x", digest[i]);
      hex += two;
    }
    return hex;
  }
  int width() const { return width_; }
  int height() const { return height_; }

  CDC dc;

 private:
  CBitmap bitmap_;
  int width_;
  int height_;
};

// One bar of a hand-written series.
struct HandBar {
  std::uint32_t date;
  std::int32_t open, high, low, close;
  float volume;
  float split = 1.0f;
};

inline KChartSeries HandSeries(std::initializer_list<HandBar> bars) {
  KChartSeries s{};
  for (const HandBar& b : bars) {
    const int i = s.count++;
    s.date[i] = b.date;
    s.open[i] = b.open;
    s.high[i] = b.high;
    s.low[i] = b.low;
    s.close[i] = b.close;
    s.volume[i] = b.volume;
    s.splitFactor[i] = b.split;
  }
  s.rightsAdjusted = 1;
  return s;
}

// count daily bars from start (five a week), closes rising by step from first.
inline KChartSeries RisingSeries(int count, std::uint32_t start, std::int32_t first, std::int32_t step) {
  KChartSeries s{};
  std::uint32_t y = start / 10000, m = start / 100 % 100, d = start % 100;
  for (int i = 0; i < count; ++i) {
    const std::int32_t close = first + step * i;
    s.date[i] = y * 10000 + m * 100 + d;
    s.open[i] = close - step / 2;
    s.high[i] = close + step;
    s.low[i] = close - step;
    s.close[i] = close;
    s.volume[i] = 1000.0f + 10.0f * i;
    s.splitFactor[i] = 1.0f;
    if (++d > 28) d = 1, m = m % 12 + 1, y += m == 1 ? 1 : 0;
  }
  s.count = static_cast<std::int16_t>(count);
  s.rightsAdjusted = 1;
  return s;
}

// Settings whose colours tell the parts apart.
inline ChartSettingsRec CanvasSettings() {
  ChartSettingsRec rec = DefaultChartSettings(false);
  rec.colors[kCcBase] = 0xFFFFFF;
  rec.colors[kCcText] = 0x000000;
  rec.colors[kCcValue] = 0x000000;
  rec.colors[kCcLine] = 0x0000FF;
  return rec;
}
