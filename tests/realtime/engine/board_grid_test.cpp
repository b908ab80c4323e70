// The board's grid arithmetic: what fits, the scroll range and centring, where clicks land, where
// keys move, the marks of clicks, and the lamps' count-down.
#include "realtime/engine/board_grid.h"

#include <gtest/gtest.h>

#include "platform/win/messages.h"
#include "realtime/engine/board_flash.h"
#include "tests/issuedata/engine/issue_table_fixture.h"

namespace {

BoardGrid Grid(LONG count, LONG columns, LONG rows, LONG first = 0, LONG current = 0) {
  BoardGrid g;
  g.count = count;
  g.columns = columns;
  g.rows = rows;
  g.cellsPerPage = columns * rows;
  g.first = first;
  g.current = current;
  return g;
}

TEST(BoardGrid, CellsFitTheAreaWithAPartialRowOrNone) {
  // 800 x 600 at size 1 (68 x 140 cells, a 20-pixel label and a 16-pixel scroll bar).
  BoardGrid g;
  FitBoardGrid(g, 800 - 16 - 20, 600, 68, 140);
  EXPECT_EQ(g.columns, 11);
  EXPECT_EQ(g.rows, 4);
  EXPECT_EQ(g.cellsPerPage, 44);
  EXPECT_EQ(g.partial, kBoardPartialRow);
  EXPECT_EQ(g.hiddenPart, 140 - 600 % 140);
  FitBoardGrid(g, 800 - 16 - 20, 560, 68, 140);
  EXPECT_EQ(g.partial, 0);
  EXPECT_EQ(g.hiddenPart, 0);
  // Narrower than one cell beside the label and the bar, or lower than one cell: no cells.
  FitBoardGrid(g, 30 - 16 - 20, 600, 68, 140);
  EXPECT_EQ(g.columns, 0);
  EXPECT_FALSE(g.HasCells());
  FitBoardGrid(g, 764, 100, 68, 140);
  EXPECT_EQ(g.rows, 0);
  EXPECT_FALSE(g.HasCells());
}

TEST(BoardGrid, TheScrollRangeCountsPartRowsAndCentringStaysInside) {
  BoardGrid g = Grid(10, 4, 2);
  SetUpBoardScroll(g, false);
  EXPECT_EQ(g.scrollMax, 1);  // 10 / 4 - 2 + 1
  g = Grid(8, 4, 2);
  SetUpBoardScroll(g, false);
  EXPECT_EQ(g.scrollMax, 0);
  const struct {
    LONG current, first, row;
  } centred[] = {{37, 25, 2}, {3, 0, 0}, {98, 80, 3}};
  for (const auto& c : centred) {
    SCOPED_TRACE(c.current);
    g = Grid(100, 5, 4, 0, c.current);
    SetUpBoardScroll(g, true);
    EXPECT_EQ(g.scrollMax, 16);
    EXPECT_EQ(g.first, c.first);
    EXPECT_EQ(g.scrollPos, c.first / 5);
    EXPECT_EQ(g.currentRow, c.row);
    EXPECT_EQ(g.currentColumn, c.current % 5);
  }
  // Without centring the first position stays, on a row start and inside the range.
  g = Grid(100, 5, 4, 33, 37);
  SetUpBoardScroll(g, false);
  EXPECT_EQ(g.first, 30);
  g = Grid(30, 5, 4, 25, 27);
  SetUpBoardScroll(g, false);
  EXPECT_EQ(g.first, 10);
  // No cells: nothing moves and nothing divides by zero.
  g = Grid(100, 0, 4, 25, 37);
  SetUpBoardScroll(g, true);
  EXPECT_EQ(g.first, 25);
  EXPECT_EQ(g.scrollMax, 0);
}

TEST(BoardGrid, ClicksLandOnCellsAndPartialRowsAskToScroll) {
  // 5 columns, 2 whole rows of 140 and 40 pixels of a third row (100 hidden).
  BoardGrid g = Grid(30, 5, 2, 10);
  g.partial = kBoardPartialRow;
  g.hiddenPart = 100;
  const struct {
    WORD partial;
    LONG x, y;
    bool inside, hit;
    LONG position;
    int scroll;
  } cases[] = {
      {kBoardPartialRow, 0, 0, true, true, 10, 0},
      {kBoardPartialRow, 68 * 4 + 67, 139, true, true, 14, 0},
      {kBoardPartialRow, 68 * 2, 140, true, true, 17, 0},
      {kBoardPartialRow, 68, 290, true, true, 21, 1},  // the partial bottom row
      {kBoardPartialRow, -1, 10, false, false, -1, 0},  // on the label
      {kBoardPartialRow, 68 * 5, 10, false, false, -1, 0},  // right of the cells
      // Shifted: the top 40 pixels show the row before the first.
      {kBoardPartialRow | kBoardShifted, 68, 39, true, true, 6, -1},
      {kBoardPartialRow | kBoardShifted, 68, 40, true, true, 11, 0},
      {kBoardPartialRow | kBoardShifted, 68, 180, true, true, 16, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    g.partial = c.partial;
    const BoardHit h = BoardHitTest(g, c.x, c.y, 68, 140);
    EXPECT_EQ(h.inside, c.inside);
    EXPECT_EQ(h.hit, c.hit);
    EXPECT_EQ(h.position, c.position);
    EXPECT_EQ(h.scroll, c.scroll);
  }
  // A click past the last issue hits nothing; without cells nothing is inside.
  g = Grid(12, 5, 2, 10);
  EXPECT_FALSE(BoardHitTest(g, 68 * 3, 10, 68, 140).hit);
  EXPECT_TRUE(BoardHitTest(g, 68 * 3, 10, 68, 140).inside);
  g.columns = 0;
  EXPECT_FALSE(BoardHitTest(g, 10, 10, 68, 140).inside);
}

TEST(BoardGrid, KeysMoveInsideTheGroup) {
  const struct {
    UINT key;
    LONG current, to;
  } cases[] = {
      {ID_KEY_DOWN, 2, 7},     {ID_KEY_DOWN, 21, 22},  // 22 the last
      {ID_KEY_UP, 7, 2},       {ID_KEY_UP, 3, 0},      {ID_KEY_LEFT, 0, 0},
      {ID_KEY_RIGHT, 22, 22},  {ID_KEY_RIGHT, 4, 5},   {ID_KEY_PAGE_DOWN, 1, 11},
      {ID_KEY_PAGE_DOWN, 15, 22},
      // Page up from the second row goes to the same column of the first.
      {ID_KEY_PAGE_UP, 8, 3},   {ID_KEY_PAGE_UP, 13, 3}, {1704, 8, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " from " + std::to_string(c.current));
    BoardGrid g = Grid(23, 5, 2, 0, c.current);
    UpdateBoardCurrentCell(g);
    EXPECT_EQ(BoardKeyTarget(g, c.key), c.to);
  }
}

class BoardMarksTest : public IssueTableTest {
 protected:
  void SetUp() override {
    Fill({{1301, 0, 0}, {1332, 0, 0}, {1801, 0, 0}, {1802, 0, 0}, {1803, 0, 0}, {2002, 0, 0}});
    theIssueTable.GroupMarksChanged = 0;
  }
  std::string Marks() const {
    std::string s;
    for (int p = 0; p < theIssueTable.CurrentGroupCount; ++p) s += CurrentGroupList[p]->marked == 1 ? 'x' : '.';
    return s;
  }
};

TEST_F(BoardMarksTest, ShiftClicksCarryTheMarkBackToTheLastMarkedOne) {
  CurrentGroupList[1]->marked = 1;
  EXPECT_EQ(ApplyBoardClickMarks(4, MK_LBUTTON | MK_SHIFT), 3);
  EXPECT_EQ(Marks(), ".xxxx.");
  EXPECT_EQ(theIssueTable.GroupMarksChanged, 1u);
  // On a marked one it unmarks back to the first unmarked one.
  EXPECT_EQ(ApplyBoardClickMarks(3, MK_LBUTTON | MK_SHIFT), 3);
  EXPECT_EQ(Marks(), "....x.");
  // Without a marked one before it, it runs to the start of the group.
  EXPECT_EQ(ApplyBoardClickMarks(2, MK_LBUTTON | MK_SHIFT), 3);
  EXPECT_EQ(Marks(), "xxx.x.");
}

TEST_F(BoardMarksTest, CtrlClicksToggleOneAndPlainOrRightClicksMarkNothing) {
  EXPECT_EQ(ApplyBoardClickMarks(2, MK_LBUTTON | MK_CONTROL), 1);
  EXPECT_EQ(Marks(), "..x...");
  EXPECT_EQ(theIssueTable.GroupMarksChanged, 1u);
  EXPECT_EQ(ApplyBoardClickMarks(2, MK_LBUTTON | MK_CONTROL), 1);  // the double click's second
  EXPECT_EQ(Marks(), "......");
  theIssueTable.GroupMarksChanged = 0;
  EXPECT_EQ(ApplyBoardClickMarks(2, MK_LBUTTON), 0);
  EXPECT_EQ(ApplyBoardClickMarks(2, MK_RBUTTON | MK_CONTROL), 0);
  EXPECT_EQ(ApplyBoardClickMarks(9, MK_LBUTTON | MK_CONTROL), 0);
  EXPECT_EQ(theIssueTable.GroupMarksChanged, 0u);
  // Any mark but 1 counts as unmarked.
  CurrentGroupList[5]->marked = 2;
  ToggleBoardMark(5);
  EXPECT_EQ(CurrentGroupList[5]->marked, 1);
}

TEST_F(BoardMarksTest, TheCountDownEndsTheChangesAtZeroAndSkipsEmptySlots) {
  IssueEntryTable[0]->flashCounter = 2;
  IssueEntryTable[0]->status = ISSUE_HAS_QUOTE | ISSUE_CHANGED | ISSUE_CURRENT_CHANGED | ISSUE_HIGH_CHANGED |
                               ISSUE_LOW_CHANGED;
  IssueEntryTable[2]->flashCounter = 1;
  IssueEntryTable[2]->status = ISSUE_HIGH_CHANGED;
  FreeIssueSlot(1);  // an empty slot inside the table
  CountDownBoardFlashes();
  EXPECT_EQ(IssueEntryTable[0]->flashCounter, 1);
  EXPECT_EQ(IssueEntryTable[0]->status & ISSUE_CURRENT_CHANGED, ISSUE_CURRENT_CHANGED);
  EXPECT_EQ(IssueEntryTable[2]->flashCounter, 0);
  EXPECT_EQ(IssueEntryTable[2]->status, 0);
  CountDownBoardFlashes();
  EXPECT_EQ(IssueEntryTable[0]->status, ISSUE_HAS_QUOTE | ISSUE_CHANGED);
  CountDownBoardFlashes();
  EXPECT_EQ(IssueEntryTable[0]->flashCounter, 0);
}

}  // namespace
