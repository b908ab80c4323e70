/*
 * Turns pane sizes, mouse points and keys into positions of a list filled row by row, and keeps
 * the marks of the current group. A layout is computed once for a pane and a count, and the hit
 * tests and key moves then work from it and the caller's first row, storing no view state
 * themselves. The marks live in the shared group list, and row texts come from the shared issue
 * table.
 */
#include "realtime/engine/issue_list_grid.h"

#include <algorithm>
#include <cstdio>

#include "issuedata/engine/issue_table.h"

int IssueListGrid::Clamp(int firstRow) const { return std::clamp(firstRow, 0, maxFirstRow); }

int IssueListGrid::Centre(int position) const {
  if (!HasCells()) return 0;
  // With 3 columns, 10 rows and position 50, the row is 16 and the first row 11, before clamping.
  return Clamp(position / columns - rows / 2);
}

int IssueListGrid::HitTest(int x, int y, int firstRow, int count) const {
  if (!HasCells()) return -1;
  if (x < 0 || x >= kIssueCellWidth * columns) return -1;
  // Points above or left of the cells must go before the division, which rounds towards zero and
  // would put them in the first row or column.
  if (y < listTop || y >= listTop + kIssueCellHeight * rows) return -1;
  const int position = static_cast<SHORT>(((y - listTop) / kIssueCellHeight + firstRow) * columns + x / kIssueCellWidth);
  return position >= 0 && position < count ? position : -1;
}

int IssueListGrid::VisibleRow(int position, int firstRow) const {
  if (!HasCells() || position < 0) return -1;
  const int row = position / columns - firstRow;
  return row >= 0 && row < rows ? row : -1;
}

IssueListGrid LayOutIssueList(int width, int height, int count, int scrollBarWidth) {
  IssueListGrid g;
  g.columns = std::max(0, (width - scrollBarWidth) / kIssueCellWidth);
  g.rows = std::max(0, (height - kIssueCountLineMin) / kIssueCellHeight);
  // The rows sit flush with the bottom edge and the count line takes the spare pixels: a height of
  // 400 gives 23 rows and a listTop of 32.
  g.listTop = height - kIssueCellHeight * g.rows;
  if (g.HasCells()) g.maxFirstRow = std::max(0, g.FilledRows(count) - g.rows);
  return g;
}

IssueListKeyMove MoveByKey(const IssueListGrid& grid, UINT key, int position, int firstRow, int count) {
  IssueListKeyMove m{position, firstRow};
  if (!grid.HasCells() || count <= 0) return m;
  const int k = grid.columns;
  const int r = grid.rows;
  // A current issue in the row just below the view counts as out of view too: a key there would
  // otherwise move it on unseen.
  if (position < firstRow * k || position >= (firstRow + r) * k) {
    // The position stays as it was and the key is used up; the next key moves from there.
    m.firstRow = grid.Centre(position);
    m.broughtIntoView = true;
    return m;
  }
  int& p = m.position;
  switch (key) {
    case ID_KEY_DOWN:
      if (p + k < count) p += k;
      break;
    case ID_KEY_LEFT:
      if (p >= 1) --p;
      break;
    case ID_KEY_PAGE_DOWN:
      // Position and first row are limited separately, so on the last page the current issue can
      // land on the last entry and change its column.
      p = std::min(p + r * k, count - 1);
      m.firstRow = std::min(firstRow + r, grid.maxFirstRow);
      m.paged = true;
      return m;
    case ID_KEY_PAGE_UP:
      p = std::max(p - r * k, 0);
      m.firstRow = std::max(firstRow - r, 0);
      m.paged = true;
      return m;
    case ID_KEY_RIGHT:
      if (p < count - 1) ++p;
      break;
    case ID_KEY_UP:
      if (p - k >= 0) p -= k;
      break;
    default:
      break;
  }
  // Left and right can cross into the neighbouring row, and the other keys here move by one row at
  // most, so a single line of scrolling is enough to follow.
  const int row = p / k;
  if (row == firstRow - 1) m.lineScroll = -1;
  if (row == firstRow + r) m.lineScroll = 1;
  m.firstRow += m.lineScroll;
  return m;
}

namespace {

GroupListEntry* ListEntryAt(int position) {
  if (position < 0 || position >= theIssueTable.CurrentGroupCount) return nullptr;
  return CurrentGroupList[position];
}

}  // namespace

int CountMarkedIssues() {
  int marked = 0;
  for (int p = 0; p < theIssueTable.CurrentGroupCount; ++p) {
    if (const GroupListEntry* e = ListEntryAt(p); e != nullptr && e->marked == 1) ++marked;
  }
  return marked;
}

void ToggleIssueMark(int position) {
  if (GroupListEntry* e = ListEntryAt(position)) e->marked = e->marked == 1 ? 0 : 1;
}

void MarkRunBackwards(int position) {
  const GroupListEntry* clicked = ListEntryAt(position);
  if (clicked == nullptr) return;
  const WORD mark = clicked->marked == 1 ? 0 : 1;
  // With marks 1 0 1 0 0 0 and a click on position 5, positions 5, 4 and 3 become 1 and position 2
  // ends the run.
  for (int p = position; p >= 0; --p) {
    GroupListEntry* e = ListEntryAt(p);
    if (e == nullptr || e->marked == mark) break;
    e->marked = mark;
  }
}

void FormatIssueRow(int issue, char* out, int size) {
  static const char* const kMarketMarks[] = {"１", "２", "大", "Ｍ", "HC", "JQ"};
  const IssueEntry* entry = issue >= 0 && issue < kMaxIssues ? IssueEntryTable[issue] : nullptr;
  if (entry == nullptr) {
    if (size > 0) *out = '\0';
    return;
  }
  const BYTE market = entry->Market();
  const char* mark = market < std::size(kMarketMarks) ? kMarketMarks[market] : "";
  // The code is padded to four columns and the name cut to 12 bytes; a text longer than size is
  // cut and still terminated.
  std::snprintf(out, static_cast<std::size_t>(size), "%s %4d %.12s", mark, static_cast<int>(entry->code), entry->name);
}
