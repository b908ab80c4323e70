// The stock board's grid arithmetic, apart from any window: how many cells fit, the scroll range,
// which position a click lands on and where a navigation key moves the current issue. Positions
// index the current group list.
#pragma once

#include "platform/win/types.h"
#include "resources/frame_commands.h"

// Bits of BoardGrid::partial.
constexpr WORD kBoardPartialRow = 0x1;  // one more row is partly visible below the whole rows
constexpr WORD kBoardShifted = 0x2;     // the partial row is shown at the top instead

struct BoardGrid {
  LONG columns = 0;  // whole cells per row; 0 when not even one fits
  LONG rows = 0;     // whole rows; 0 when not even one fits
  LONG cellsPerPage = 0;
  LONG first = 0;    // position of the first whole row's first cell, a multiple of columns
  LONG current = 0;  // the current position
  LONG currentColumn = 0;
  LONG currentRow = 0;
  LONG scrollPos = 0;  // the first whole row, in rows
  LONG scrollMax = 0;
  WORD partial = 0;      // kBoardPartialRow, kBoardShifted
  LONG hiddenPart = 0;   // pixels of the partial row out of sight
  LONG count = 0;        // positions of the group

  // True when there are cells to show: at least one column and one row.
  bool HasCells() const { return columns > 0 && rows > 0; }
  // True when the position lies on the whole rows.
  bool OnPage(LONG position) const { return position >= first && position < first + cellsPerPage; }
};

// Fits the cells into an area: columns and rows (below 1 they are 0), the partial row and its
// hidden part.
void FitBoardGrid(BoardGrid& g, LONG areaWidth, LONG areaHeight, LONG cellWidth, LONG cellHeight);
// The scroll range and the first position for the current one: with centre, the current row in
// the middle; else the first position kept, on a row start. Both then held inside the range.
void SetUpBoardScroll(BoardGrid& g, bool centre);
// The current column and row from the current and first positions.
void UpdateBoardCurrentCell(BoardGrid& g);

// Where a click lands. x is counted from the first column.
struct BoardHit {
  bool inside;    // on a column of the cell area
  bool hit;       // on a cell of an issue: position is valid
  LONG position;
  int scroll;     // -1 the partial top row asks to scroll up, +1 the partial bottom row down
};
BoardHit BoardHitTest(const BoardGrid& g, LONG x, LONG y, LONG cellWidth, LONG cellHeight);

// The position a key moves the current one to, held inside the group.
LONG BoardKeyTarget(const BoardGrid& g, UINT command);

// Applies the marks of a left click with key flags to the group: Ctrl toggles the clicked entry,
// Shift gives it the opposite of its mark and carries that back to the entries before it, up to
// one that has it already. A change sets the group's marks-changed flag. Returns the number of
// entries changed.
int ApplyBoardClickMarks(LONG position, UINT keyFlags);
// Toggles the mark of one entry (1 becomes 0, anything else 1) and sets the marks-changed flag.
void ToggleBoardMark(LONG position);
