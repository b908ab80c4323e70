/*
 * Works out the board's layout, scrolling, clicks and key moves in whole cells, and sets marks in
 * the current group list. FitBoardGrid comes first, since the others divide by or step with its
 * columns and rows; SetUpBoardScroll then settles the first position and refreshes the current
 * column and row, which BoardKeyTarget needs for a page up. The caller sets count and current.
 */
#include "realtime/engine/board_grid.h"

#include "issuedata/engine/issue_table.h"
#include "platform/win/messages.h"

void FitBoardGrid(BoardGrid& g, LONG areaWidth, LONG areaHeight, LONG cellWidth, LONG cellHeight) {
  g.columns = cellWidth > 0 && areaWidth >= cellWidth ? areaWidth / cellWidth : 0;
  g.rows = cellHeight > 0 && areaHeight >= cellHeight ? areaHeight / cellHeight : 0;
  if (cellHeight > 0 && areaHeight > g.rows * cellHeight) {
    // Only the row bit is added, so a shifted view stays shifted while a part row remains; an
    // exact fit clears both bits. An area 400 high with cells of 108 has 3 rows, shows 76 of the
    // next and hides 32.
    g.partial |= kBoardPartialRow;
    g.hiddenPart = cellHeight - areaHeight % cellHeight;
  } else {
    g.partial = 0;
    g.hiddenPart = 0;
  }
  g.cellsPerPage = g.columns * g.rows;
}

void UpdateBoardCurrentCell(BoardGrid& g) {
  if (!g.HasCells()) {
    g.currentColumn = g.currentRow = 0;
    return;
  }
  g.currentColumn = g.current % g.columns;
  g.currentRow = (g.current - g.first) / g.columns;
}

void SetUpBoardScroll(BoardGrid& g, bool centre) {
  // Without cells nothing moves: the first and current positions wait for a layout with cells.
  if (!g.HasCells()) {
    g.scrollMax = 0;
    return;
  }
  const LONG c = g.columns;
  // Rows needed, rounded up, less the rows that fit: 23 positions in 5 columns and 3 rows give 4 -
  // 3 + 1 = 2. With centre and current 12, first becomes (2 - 1) * 5 = 5.
  g.scrollMax = g.count / c - g.rows + (g.count % c != 0 ? 1 : 0);
  if (g.scrollMax < 0) g.scrollMax = 0;
  LONG first = centre ? (g.current / c - g.rows / 2) * c : g.first / c * c;
  if (first > g.scrollMax * c) first = g.scrollMax * c;
  if (first < 0) first = 0;
  g.first = first;
  g.scrollPos = first / c;
  UpdateBoardCurrentCell(g);
}

BoardHit BoardHitTest(const BoardGrid& g, LONG x, LONG y, LONG cellWidth, LONG cellHeight) {
  BoardHit h{false, false, -1, 0};
  if (!g.HasCells() || x < 0 || x >= g.columns * cellWidth) return h;
  h.inside = true;
  const LONG column = x / cellWidth;
  LONG row;
  const LONG topPart = cellHeight - g.hiddenPart;  // what shows of the shifted view's top row
  if (!(g.partial & kBoardPartialRow)) {
    row = y / cellHeight;
  } else if (g.partial & kBoardShifted) {
    if (y < topPart) {
      // Row -1 is the one before first. At the top of the group its position is negative, so there
      // is no hit, but scroll is still set.
      row = -1;
      h.scroll = -1;
    } else {
      row = (y - topPart) / cellHeight;
    }
  } else {
    row = y / cellHeight;
    if (y >= g.rows * cellHeight) h.scroll = 1;
  }
  const LONG position = g.columns * row + g.first + column;
  if (position >= 0 && position < g.count) {
    h.hit = true;
    h.position = position;
  }
  return h;
}

LONG BoardKeyTarget(const BoardGrid& g, UINT command) {
  const LONG last = g.count - 1;
  const LONG p = g.current;
  LONG to = p;
  switch (command) {
    case ID_KEY_DOWN: to = p + g.columns; break;
    case ID_KEY_UP: to = p - g.columns; break;
    case ID_KEY_LEFT: to = p - 1; break;
    case ID_KEY_RIGHT: to = p + 1; break;
    case ID_KEY_PAGE_DOWN: to = p + g.cellsPerPage; break;
    case ID_KEY_PAGE_UP:
      to = p - g.cellsPerPage;
      // Stops in the group's top row in the same column: from 12 with 5 columns and 15 cells a
      // page, -3 becomes 2.
      if (to < g.currentColumn) to = g.currentColumn;
      break;
    default: break;
  }
  // The check against 0 comes last, so an empty group, whose last is -1, gives 0.
  if (to > last) to = last;
  if (to < 0) to = 0;
  return to;
}

namespace {

GroupListEntry* BoardEntryAt(LONG position) {
  if (position < 0 || position >= theIssueTable.CurrentGroupCount) return nullptr;
  return CurrentGroupList[position];
}

}  // namespace

void ToggleBoardMark(LONG position) {
  GroupListEntry* e = BoardEntryAt(position);
  if (e == nullptr) return;
  e->marked = e->marked == 1 ? 0 : 1;
  theIssueTable.GroupMarksChanged = 1;
}

int ApplyBoardClickMarks(LONG position, UINT keyFlags) {
  GroupListEntry* clicked = BoardEntryAt(position);
  if (clicked == nullptr || !(keyFlags & MK_LBUTTON)) return 0;
  if (keyFlags & MK_CONTROL) {
    ToggleBoardMark(position);
    return 1;
  }
  if (!(keyFlags & MK_SHIFT)) return 0;
  const WORD state = clicked->marked == 1 ? 0 : 1;
  clicked->marked = state;
  int changed = 1;
  // With marks 0 0 1 0 0 a Shift click on position 4 marks 4 and 3 and stops at 2, returning 2.
  for (LONG p = position - 1; p >= 0; --p) {
    GroupListEntry* e = BoardEntryAt(p);
    if (e == nullptr || (e->marked == 1) == (state == 1)) break;
    e->marked = state;
    ++changed;
  }
  theIssueTable.GroupMarksChanged = 1;
  return changed;
}
