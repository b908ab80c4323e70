// The cursors are drawn here in code: black strokes with a white rim, on 32 x 32 pixels.
#include "resources/chart_cursor_resources.h"

#include <string>

namespace {

constexpr int kSize = 32;
constexpr int kCentre = 15;

const PaletteEntry kCursorPalette[] = {{'.', 0x00808000}, {'b', 0x00000000}, {'w', 0x00FFFFFF}};

class CursorPicture {
 public:
  CursorPicture() : pixels_(kSize * kSize, '.') {}

  void Dot(int x, int y) {
    if (x >= 0 && x < kSize && y >= 0 && y < kSize) pixels_[y * kSize + x] = 'b';
  }
  // A horizontal run at row y, or (transposed) a vertical run at column y.
  void Run(int from, int to, int y, bool transposed) {
    for (int i = from; i <= to; ++i) transposed ? Dot(y, i) : Dot(i, y);
  }
  // The black strokes get a white rim, so the cursor shows on any ground.
  std::string Rimmed() const {
    std::string out = pixels_;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        if (pixels_[y * kSize + x] != '.') continue;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && nx < kSize && ny >= 0 && ny < kSize && pixels_[ny * kSize + nx] == 'b') out[y * kSize + x] = 'w';
          }
        }
      }
    }
    return out;
  }

 private:
  std::string pixels_;
};

// Two bars across the centre with an arrow away from each: the divider (bars horizontal, arrows
// up and down) or, transposed, a column border.
std::string SplitterPicture(bool transposed) {
  CursorPicture p;
  p.Run(5, 25, kCentre - 2, transposed);
  p.Run(5, 25, kCentre + 2, transposed);
  for (int i = 4; i <= kCentre - 4; ++i) p.Run(kCentre, kCentre, i, transposed);
  for (int i = kCentre + 4; i <= 26; ++i) p.Run(kCentre, kCentre, i, transposed);
  for (int k = 0; k < 4; ++k) {
    p.Run(kCentre - k, kCentre + k, 4 + k, transposed);
    p.Run(kCentre - k, kCentre + k, 26 - k, transposed);
  }
  return p.Rimmed();
}

// A cross-hair whose centre is the point taken, and a stroke of the line's width beside it.
std::string PenPicture(int width) {
  CursorPicture p;
  p.Run(kCentre - 10, kCentre - 3, kCentre, false);
  p.Run(kCentre + 3, kCentre + 10, kCentre, false);
  p.Run(kCentre - 10, kCentre - 3, kCentre, true);
  p.Run(kCentre + 3, kCentre + 10, kCentre, true);
  for (int i = 0; i < 10; ++i) {
    for (int t = 0; t < width; ++t) p.Dot(19 + i + t, 29 - i);
  }
  return p.Rimmed();
}

}  // namespace

const ResourceSet* ChartCursorResources() {
  static const std::string divider = SplitterPicture(false);
  static const std::string border = SplitterPicture(true);
  static const std::string pens[4] = {PenPicture(1), PenPicture(2), PenPicture(3), PenPicture(4)};
  static const CursorResource cursors[] = {
      {IDC_CHART_DIVIDER, {IDC_CHART_DIVIDER, kSize, kSize, kCursorPalette, divider.c_str()}, '.', kCentre, kCentre},
      {IDC_CHART_TLINE_PEN1, {IDC_CHART_TLINE_PEN1, kSize, kSize, kCursorPalette, pens[0].c_str()}, '.', kCentre, kCentre},
      {IDC_CHART_TLINE_PEN1 + 1, {IDC_CHART_TLINE_PEN1 + 1, kSize, kSize, kCursorPalette, pens[1].c_str()}, '.', kCentre, kCentre},
      {IDC_CHART_TLINE_PEN1 + 2, {IDC_CHART_TLINE_PEN1 + 2, kSize, kSize, kCursorPalette, pens[2].c_str()}, '.', kCentre, kCentre},
      {IDC_CHART_TLINE_PEN1 + 3, {IDC_CHART_TLINE_PEN1 + 3, kSize, kSize, kCursorPalette, pens[3].c_str()}, '.', kCentre, kCentre},
      {IDC_CHART_COLUMN_BORDER, {IDC_CHART_COLUMN_BORDER, kSize, kSize, kCursorPalette, border.c_str()}, '.', kCentre, kCentre},
  };
  static const ResourceSet set{{}, {}, {}, {}, {}, cursors, {}};
  return &set;
}
