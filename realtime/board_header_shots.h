// The stock board's cell headers as last painted at each cell's place. A quote changes a cell's
// lines and bar, never its header, yet every repaint of a cell paints the header too: three 3D
// boxes and three texts. A header painted again with the same look is copied back from the shot
// instead, and the shot holds the pixels the drawing itself made on the board, so the copy is the
// drawing's own picture: the boxes are filled whole and their texts lie inside them, so what a
// header shows never depends on what was beneath it.
#pragma once

#include <array>
#include <map>
#include <tuple>

#include "platform/afx/dc.h"
#include "platform/afx/gdi.h"

// Everything a header's pixels depend on besides its place: the fields it shows, its
// marking, the fonts, the colours and the three boxes.
struct BoardHeaderLook {
  int code = 0;
  int market = 0;
  bool unitColored = false;  // the name in the colour of the special units
  bool marked = false;
  bool current = false;
  std::array<char, 13> name{};
  std::size_t nameLength = 0;
  bool narrowName = false;  // the whole name, in the narrow font
  std::array<unsigned char, 2 * sizeof(LOGFONT)> fonts{};
  std::array<COLORREF, 8> colors{};
  std::array<LONG, 12> boxes{};  // left, top, right, bottom of each box, as drawn

  bool operator==(const BoardHeaderLook&) const = default;
};

class CBoardHeaderShots {
 public:
  static constexpr int kBoxes = 3;

  // Copies the shot of the header at the place back onto dc when it was taken with that look:
  // true then, false when the header is to be drawn.
  bool CopyBack(CDC* dc, POINT place, const BoardHeaderLook& look);
  // Takes the header just drawn on dc at the place with that look, when all of it lies inside
  // the clip box of dc (the window's image): a part outside it was not drawn.
  void Take(CDC* dc, POINT place, const BoardHeaderLook& look);

 private:
  struct Shot {
    BoardHeaderLook look;
    RECT area{};  // the boxes' bounding rectangle, where the pixels came from
    CBitmap pixels;
  };
  // A cap far above the cells of any screen: a layout of another size leaves its places behind.
  static constexpr std::size_t kMaxShots = 2048;

  // One shot for each place and for the current marking on and off, as the current cell's header
  // changes between the two at every quote batch.
  std::map<std::tuple<LONG, LONG, bool>, Shot> shots_;
};
