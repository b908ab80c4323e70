// The dump list of an intraday block: its lines, newest first, and the table its printout fills.
#pragma once

#include <string>

#include "realtime/engine/real_tick.h"

// The ring slots of the block's records from `last` back to `first`, at most 800, leaving out
// records that are no valid time or price; none when `first` or `last` is outside 1 to 800.
int RealDumpSlots(const RealBlock& block, WORD* slots);
// "%4ld/%2ld/%2ld  %2ld:%02ld  %6ld" of a record.
std::string RealDumpLine(const RealTickRecord& record);

// Where the printout may draw: 90 % of the printable width and height, centred, and the text
// height of its font (the printer's own, or width / 39 when the printer's characters are wider
// than width / 78).
struct RealDumpArea {
  int left, top, width, height;
  int fontHeight;
};
RealDumpArea RealDumpPrintArea(int pageWidth, int pageHeight, int textHeight, int charWidth);

// The printout's table for the font's real text height h and character width c: blocks of the
// columns number 5, date 16, time 10 and price 8 characters side by side, rows of h + h / 4, the
// first row of each block its heading; the table centred on the page.
struct RealDumpTable {
  int rowHeight;
  int columnWidth[4];
  int blockWidth;
  int blocks;
  int rows;
  int linesPerPage;
  int pages;
  int left, top;
};
// False when the page cannot hold one block of two rows (a heading and one line).
bool RealDumpTableLayout(const RealDumpArea& area, int pageWidth, int pageHeight, int h, int c, int lineCount,
                         RealDumpTable& table);
