// The issue list's arithmetic: fixed 130 x 16 cells filled row by row under a count line of at
// least 25 pixels, the largest first row, centring, hit tests, the moves of the navigation keys
// and the marks of the current group. A pane too narrow for one column or too low for one row has
// no cells: then nothing is hit, scrolled or moved.
#pragma once

#include "platform/win/types.h"
#include "resources/frame_commands.h"

constexpr int kIssueCellWidth = 130;
constexpr int kIssueCellHeight = 16;
constexpr int kIssueCountLineMin = 25;

struct IssueListGrid {
  int columns = 0;
  int rows = 0;         // whole rows visible below the count line
  int listTop = 0;      // y of the first row
  int maxFirstRow = 0;  // the largest first visible row, 0 when everything fits

  bool HasCells() const { return columns > 0 && rows > 0; }
  // The rows the group fills, the last one partly.
  int FilledRows(int count) const { return columns > 0 ? (count + columns - 1) / columns : 0; }
  // A first row within [0, maxFirstRow].
  int Clamp(int firstRow) const;
  // The first row that puts a position in the middle of the view, within the group's rows.
  int Centre(int position) const;
  // The position under a client point with that first row, or -1 for a miss or a cell past the
  // group's end.
  int HitTest(int x, int y, int firstRow, int count) const;
  // The visible row (0 = first) of a position, -1 when it is not in view.
  int VisibleRow(int position, int firstRow) const;
};

// The grid of a pane of that size for a group of count issues beside a scroll bar of that width.
IssueListGrid LayOutIssueList(int width, int height, int count, int scrollBarWidth);

// What a key does to the current position and the first row.
struct IssueListKeyMove {
  int position = 0;
  int firstRow = 0;
  // The current issue was out of view: the key only brought it back, centred, and every row is
  // drawn again.
  bool broughtIntoView = false;
  // A page key: every row is drawn again.
  bool paged = false;
  // +1 or -1 when the view follows the new current row by one row, else 0.
  int lineScroll = 0;
};

IssueListKeyMove MoveByKey(const IssueListGrid& grid, UINT key, int position, int firstRow, int count);

// The number of marked entries of the current group.
int CountMarkedIssues();
// Toggles the mark of a position of the current group.
void ToggleIssueMark(int position);
// The Shift-click run: the clicked entry's mark flips, and so does every entry before it back to
// the first that already has the new mark (which keeps it) or to position 0.
void MarkRunBackwards(int position);

// The row text of an issue: its market mark, code and name.
void FormatIssueRow(int issue, char* out, int size);
