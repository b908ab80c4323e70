// Pictograms drawn in code: a small canvas of palette keys with the few shapes the tool-bar and
// panel pictures need, written out in the rows format of a bitmap resource.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/resources.h"

// The keys every pictogram paints with. '.' is the see-through colour of tool-bar bitmaps.
std::span<const PaletteEntry> PictogramPalette();

class Pictogram {
 public:
  // A canvas of width x height, all see-through.
  Pictogram(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // One pixel; points outside the canvas are left out.
  void Dot(int x, int y, char key);
  // Filled and outlined rectangles; right and bottom are outside, as on a device context.
  void Fill(int left, int top, int right, int bottom, char key);
  void Frame(int left, int top, int right, int bottom, char key);
  // A line including both end points.
  void Line(int x0, int y0, int x1, int y1, char key);
  void Disc(int cx, int cy, int radius, char key);
  void Ring(int cx, int cy, int radius, char key);
  // A filled triangle.
  void Triangle(int x0, int y0, int x1, int y1, int x2, int y2, char key);
  // Capital letters, digits and a few signs in a 3 x 5 face (M, W, % and & 5 wide), one column
  // apart; returns the x after the text.
  int Text(int x, int y, const char* text, char key);
  // The width Text would take.
  static int TextWidth(const char* text);

  // The pixels as one string of rows, for BitmapResource::pixels.
  const std::string& Rows() const { return rows_; }
  // The pixels as 0x00RRGGBB words, rows top-down (what CBitmap::CreateBitmap takes); see-through
  // pixels keep their colour.
  std::vector<DWORD> Pixels() const;

 private:
  int width_;
  int height_;
  std::string rows_;
};
