/*
 * Picks the records of a ring block for a listing, formats each as a text line and fits the lines
 * to a printed page. The print area is computed first, and the table layout takes it together with
 * the real size of the font. Nothing is kept between calls.
 */
#include "realtime/engine/real_dump_list.h"

#include <cstdio>

int RealDumpSlots(const RealBlock& block, WORD* slots) {
  const auto inRing = [](int slot) { return slot >= 1 && slot <= kRealRingSize; };
  if (!inRing(block.first) || !inRing(block.last)) return 0;
  int count = 0;
  int slot = block.last;
  // The count bounds the walk to one turn of the ring, so `slots` needs room for 800 entries. With
  // first 5 and last 4 it goes 4, 3, 2, 1, 800 and on down to 5.
  for (int walked = 0; walked < kRealRingSize; ++walked, slot = PreviousRealSlot(slot)) {
    if (IsShownRecord(block.records[slot - 1])) slots[count++] = static_cast<WORD>(slot);
    // Tested after the slot is taken, so the oldest record is listed too.
    if (slot == block.first) break;
  }
  return count;
}

std::string RealDumpLine(const RealTickRecord& r) {
  const RealTime t = UnpackRealTime(r.time);
  char line[64];
  std::snprintf(line, sizeof line, "%4d/%2d/%2d  %2d:%02d  %6ld", t.year, t.month, t.day, t.hour, t.minute,
                static_cast<long>(r.price));
  return line;
}

RealDumpArea RealDumpPrintArea(int pageWidth, int pageHeight, int textHeight, int charWidth) {
  RealDumpArea a{};
  a.width = pageWidth * 90 / 100;
  a.height = pageHeight * 90 / 100;
  a.left = (pageWidth - a.width) / 2;
  a.top = (pageHeight - a.height) / 2;
  a.fontHeight = charWidth > a.width / 78 ? a.width / 39 : textHeight;
  return a;
}

bool RealDumpTableLayout(const RealDumpArea& area, int pageWidth, int pageHeight, int h, int c, int lineCount,
                         RealDumpTable& t) {
  static constexpr int kColumns[4] = {5, 16, 10, 8};
  t = {};
  t.rowHeight = h + h / 4;
  for (int i = 0; i < 4; ++i) t.columnWidth[i] = kColumns[i] * c;
  t.blockWidth = 39 * c;
  if (t.blockWidth <= 0 || t.rowHeight <= 0) return false;
  t.blocks = area.width / t.blockWidth;
  t.rows = area.height / t.rowHeight;
  // A single row would hold only the heading, leaving linesPerPage 0 as a divisor below.
  if (t.blocks < 1 || t.rows < 2) return false;
  t.linesPerPage = (t.rows - 1) * t.blocks;
  // Rounds up: at 98 lines a page, 98 lines take 1 page and 99 take 2.
  t.pages = (lineCount + t.linesPerPage - 1) / t.linesPerPage;
  t.left = (pageWidth - t.blocks * t.blockWidth) / 2;
  t.top = (pageHeight - t.rows * t.rowHeight) / 2;
  return true;
}
