// The stock board's cell and row-label geometry: the table of the three fixed sizes, and the
// geometry that follows the measured character width W and height H of the board font.
#include "realtime/engine/board_layout.h"
#include "settings/label_font.h"

namespace {

// One fixed size: the font height (one price line each), the cell, the header boxes, the body,
// the bar column with its five lamps, and the row label's width.
struct FixedCell {
  LONG fontHeight;
  LONG width, height;
  RECT market, code, name, body, bar;
  RECT lamps[5];
  LONG labelWidth;
};

constexpr FixedCell kFixed[3] = {
    {12, 54, 108, {3, 3, 15, 15}, {18, 3, 42, 15}, {3, 18, 42, 30}, {3, 33, 42, 105}, {45, 33, 51, 105},
     {{45, 3, 51, 6}, {45, 9, 51, 12}, {45, 15, 51, 18}, {45, 21, 51, 24}, {45, 27, 51, 30}}, 16},
    {16, 68, 140, {3, 3, 19, 19}, {22, 3, 54, 19}, {3, 22, 54, 38}, {3, 41, 54, 137}, {57, 41, 65, 137},
     {{57, 3, 65, 7}, {57, 10, 65, 14}, {57, 17, 65, 21}, {57, 24, 65, 28}, {57, 31, 65, 35}}, 20},
    {20, 82, 172, {3, 3, 23, 23}, {26, 3, 66, 23}, {3, 26, 66, 46}, {3, 49, 66, 169}, {69, 49, 79, 169},
     {{69, 3, 79, 8}, {69, 12, 79, 17}, {69, 21, 79, 26}, {69, 30, 79, 35}, {69, 39, 79, 44}}, 24},
};

// The table row of a fixed size; any size but 0, 2 and -1 is size 1.
const FixedCell& FixedFor(LONG size) { return kFixed[size == 0 ? 0 : size == 2 ? 2 : 1]; }

// The six lines stacked from top, each `height` high, from left to right.
void StackLines(RECT* lines, LONG left, LONG top, LONG right, LONG height) {
  for (int k = 0; k < 6; ++k) lines[k] = RECT{left, top + k * height, right, top + (k + 1) * height};
}

void Move(RECT& r, LONG dx, LONG dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
}

}  // namespace

void CBoardLayout::BuildCell(LONG size) {
  RECT* p = parts;
  if (size != -1) {
    const FixedCell& f = FixedFor(size);
    fontHeight = f.fontHeight;
    cellWidth = f.width;
    cellHeight = f.height;
    p[kBoardMarketBox] = f.market;
    p[kBoardCodeBox] = f.code;
    p[kBoardNameBox] = f.name;
    p[kBoardBody] = f.body;
    p[kBoardBar] = f.bar;
    for (int k = 0; k < 5; ++k) p[kBoardLamp1 + k] = f.lamps[k];
  } else {
    const LONG w = charWidth;
    const LONG h = charHeight;
    const RECT market{3, 3, w + 3, h + 3};
    const LONG right = market.right + 2 * w + 3;
    p[kBoardMarketBox] = market;
    p[kBoardCodeBox] = RECT{market.right + 3, 3, right, h + 3};
    p[kBoardNameBox] = RECT{3, market.bottom + 3, right, market.bottom + h + 3};
    const LONG nameBottom = p[kBoardNameBox].bottom;
    p[kBoardBody] = RECT{3, nameBottom + 3, right, nameBottom + 6 * h + 3};
    // The bar and lamp column is half the character height wide, as in the fixed sizes.
    const RECT& body = p[kBoardBody];
    p[kBoardBar] = RECT{body.right + 3, body.top, body.right + 3 + h / 2, body.bottom};
    const LONG lamp = (2 * h - 9) / 5;
    LONG top = 3;
    for (int k = 0; k < 5; ++k, top += lamp + 3) p[kBoardLamp1 + k] = RECT{p[kBoardBar].left, top, p[kBoardBar].right, top + lamp};
    cellWidth = p[kBoardBar].right + 3;
    cellHeight = body.bottom + 3;
  }
  const RECT& body = p[kBoardBody];
  StackLines(&p[kBoardPriceLine1], body.left, body.top, body.right, size == -1 ? charHeight : fontHeight);
  cellRect = RECT{0, 0, cellWidth, cellHeight};
}

void CBoardLayout::BuildLabel(LONG size) {
  if (size != -1) {
    const FixedCell& f = FixedFor(size);
    labelWidth = f.labelWidth;
    labelHeight = f.height;
    StackLines(labelLines, 2, f.body.top, f.labelWidth - 2, f.fontHeight);
  } else {
    const LONG w = charWidth;
    const LONG h = charHeight;
    StackLines(labelLines, 2, 2 * h + 9, w + 2, h);
    labelWidth = w + 4;
    labelHeight = labelLines[5].bottom + 3;
  }
  labelRect = RECT{0, 0, labelWidth, labelHeight};
}

void CBoardLayout::OffsetCell(LONG dx, LONG dy) {
  Move(cellRect, dx, dy);
  for (RECT& r : parts) Move(r, dx, dy);
}

RECT CBoardLayout::InflatedCopy(RECT rect, LONG dx, LONG dy) {
  return RECT{rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}

void CBoardLayout::MakeFontSpecs(LOGFONT* main, LOGFONT* narrow) {
  if (cellSize == -1) {
    *main = boardFont;
    *narrow = boardFont;
    const LONG quarter = boardFont.lfHeight >> 2;
    narrow->lfWidth = quarter < 0 ? -quarter : quarter;
    return;
  }
  fontHeight = FixedFor(cellSize).fontHeight;
  const LOGFONT f = GothicLabelFont(fontHeight);
  *main = f;
  *narrow = f;
  narrow->lfWidth = fontHeight / 4;
}
