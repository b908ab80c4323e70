/*
 * Paints small pictures into a string that holds one palette key per pixel, row by row from the
 * top. The shapes and the text reach the string through Dot, which drops points outside the
 * canvas, so the other methods may draw past an edge. A later shape overwrites an earlier one,
 * which makes the order of calls part of a picture. The string can be used as it is together with
 * the palette, or Pixels turns the keys into colour words.
 */
#include "resources/pictogram.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The colours are COLORREF values, red in the lowest byte: 'b' = 0xE06000 has blue E0, green 60
// and red 00. Keys are case-sensitive, so 'r' and 'R' are two entries.
const PaletteEntry kPalette[] = {
    {'.', 0x808000},  // see-through
    {'k', 0x000000}, {'w', 0xFFFFFF}, {'g', 0xC0C0C0}, {'d', 0x808080}, {'r', 0x0000E0},
    {'m', 0x000080},  // dark red
    {'b', 0xE06000}, {'n', 0x800000},  // blue, navy
    {'G', 0x00A000}, {'e', 0x006000},  // green, dark green
    {'y', 0x00E0FF}, {'o', 0x0080FF},  // yellow, orange
    {'c', 0xE0E0A0},                   // pale cyan
    {'p', 0x800080},                   // purple
    {'f', 0xC8D0D4},                   // button face, the colour of forms and dialogs
    {'R', 0x0000FF}, {'L', 0x000040},  // a lit and a dark lamp
};

// The glyph's width is not stored; Text and TextWidth take it from the length of rows[0].
struct Glyph {
  char ch;
  const char* rows[5];
};

// '#' is ink; every row of a glyph has the glyph's width.
const Glyph kGlyphs[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", ".##", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}}, {'N', {"#.#", "###", "###", "###", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#...#", "#...#", "#.#.#", "##.##", "#...#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'%', {"#...#", "...#.", "..#..", ".#...", "#...#"}}, {'+', {"...", ".#.", "###", ".#.", "..."}},
    {'-', {"...", "...", "###", "...", "..."}}, {'?', {"##.", "..#", ".#.", "...", ".#."}},
    {'&', {".##..", "#..#.", ".##.#", "#..#.", ".##.#"}}, {' ', {"..", "..", "..", "..", ".."}},
};

// Returns null for a character without a glyph, small letters included; both callers skip such a
// character.
const Glyph* GlyphOf(char ch) {
  for (const Glyph& g : kGlyphs) {
    if (g.ch == ch) return &g;
  }
  return nullptr;
}

}  // namespace

std::span<const PaletteEntry> PictogramPalette() { return kPalette; }

Pictogram::Pictogram(int width, int height)
    : width_(width), height_(height), rows_(static_cast<std::size_t>(width * height), '.') {}

void Pictogram::Dot(int x, int y, char key) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  rows_[static_cast<std::size_t>(y * width_ + x)] = key;
}

void Pictogram::Fill(int left, int top, int right, int bottom, char key) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) Dot(x, y, key);
  }
}

// Line includes its end points while right and bottom lie outside, hence the - 1: Frame(1, 1, 65,
// 40) ends at column 64 and row 39.
void Pictogram::Frame(int left, int top, int right, int bottom, char key) {
  Line(left, top, right - 1, top, key);
  Line(left, bottom - 1, right - 1, bottom - 1, key);
  Line(left, top, left, bottom - 1, key);
  Line(right - 1, top, right - 1, bottom - 1, key);
}

// Bresenham's line with dy kept negative, so that one error term serves every direction. From
// (0,0) to (2,1), dx = 2, dy = -1 and err starts at 1; the dots fall on (0,0), (1,1) and (2,1).
// Equal end points give one dot.
void Pictogram::Line(int x0, int y0, int x1, int y1, char key) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Dot(x0, y0, key);
    if (x0 == x1 && y0 == y1) return;
    // Taken once before both tests, so that the x step cannot influence the y test and a diagonal
    // step stays possible.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Pictogram::Disc(int cx, int cy, int radius, char key) {
  for (int y = -radius; y <= radius; ++y) {
    for (int x = -radius; x <= radius; ++x) {
      // r * r + r stands for (r + 0.5) squared in whole numbers and rounds the rim. For radius 4
      // the limit is 20: (4,2) is inside, (4,3) with 25 is outside.
      if (x * x + y * y <= radius * radius + radius) Dot(cx + x, cy + y, key);
    }
  }
}

void Pictogram::Ring(int cx, int cy, int radius, char key) {
  for (int y = -radius; y <= radius; ++y) {
    for (int x = -radius; x <= radius; ++x) {
      const int d = x * x + y * y;
      // The disc of this radius less the disc of radius - 1, so a Ring over a Disc of the same
      // size recolours just its rim. Radius 4 keeps distances squared from 13 to 20; radius 0
      // paints nothing.
      if (d <= radius * radius + radius && d > (radius - 1) * (radius - 1) + (radius - 1)) Dot(cx + x, cy + y, key);
    }
  }
}

void Pictogram::Triangle(int x0, int y0, int x1, int y1, int x2, int y2, char key) {
  const int left = std::min({x0, x1, x2}), right = std::max({x0, x1, x2});
  const int top = std::min({y0, y1, y2}), bottom = std::max({y0, y1, y2});
  auto side = [](int ax, int ay, int bx, int by, int px, int py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const int a = side(x0, y0, x1, y1, x, y), b = side(x1, y1, x2, y2, x, y), c = side(x2, y2, x0, y0, x, y);
      // The three signs agree inside the triangle, positive or negative depending on the direction
      // of the corners, so these may come in either order. Zero counts as inside and keeps the
      // edges.
      if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) Dot(x, y, key);
    }
  }
}

// A character without a glyph takes no space. The returned x includes the blank column after the
// last glyph: "1" drawn at 30 returns 34.
int Pictogram::Text(int x, int y, const char* text, char key) {
  for (const char* p = text; *p != '\0'; ++p) {
    const Glyph* g = GlyphOf(*p);
    if (g == nullptr) continue;
    const int w = static_cast<int>(std::strlen(g->rows[0]));
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < w; ++col) {
        if (g->rows[row][col] == '#') Dot(x + col, y + row, key);
      }
    }
    x += w + 1;
  }
  return x;
}

int Pictogram::TextWidth(const char* text) {
  int width = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (const Glyph* g = GlyphOf(*p)) width += static_cast<int>(std::strlen(g->rows[0])) + 1;
  }
  // Takes off the gap after the last glyph: "AM" gives 4 + 6 - 1 = 9. The test keeps an empty text
  // at 0 instead of -1.
  return width > 0 ? width - 1 : 0;
}

// Swaps red and blue on the way from COLORREF to 0x00RRGGBB: 'b', 0xE06000, becomes 0x000060E0. A
// key that is not in the palette leaves its pixel 0, black.
std::vector<DWORD> Pictogram::Pixels() const {
  std::vector<DWORD> pixels(rows_.size(), 0);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    for (const PaletteEntry& e : kPalette) {
      if (e.key != rows_[i]) continue;
      pixels[i] = static_cast<DWORD>(GetRValue(e.color) << 16 | GetGValue(e.color) << 8 | GetBValue(e.color));
      break;
    }
  }
  return pixels;
}
