/*
 * Checks the issue list's arithmetic, marks and row text without a window. LayOutIssueList turns a
 * size, an issue count and a bar width into a grid; the grid answers Centre and HitTest and is
 * handed to MoveByKey, so those cases rest on the layout being right. The mark and row text cases
 * work on the global issue table instead, which the fixture fills before each test. Positions
 * count the group's issues from 0, left to right and then row by row.
 */
#include "realtime/engine/issue_list_grid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/issuedata/engine/issue_table_fixture.h"
#include "tests/support/cp932_printer.h"

namespace {

constexpr int kBar = 16;  // the scroll bar's width in these cases

// Cells are 130 wide and 16 high, and the count line takes at least 25. At 800 x 600 this gives
// (800 - 16) / 130 = 6 columns and (600 - 25) / 16 = 35 rows, with listTop at 600 - 35 * 16 = 40.
// 211 issues need 36 rows, hence maxFirstRow 36 - 35 = 1.
TEST(IssueListGridTest, LayoutGivesWholeCellsBelowTheCountLine) {
  const struct {
    int width, height, count;
    int columns, rows, listTop, maxFirstRow;
  } cases[] = {
      {800, 600, 210, 6, 35, 40, 0},            // exactly full: nothing to scroll
      {800, 600, 211, 6, 35, 40, 1},            // one issue more: one row to scroll
      {4 * 130 + kBar, 25 + 32, 10, 4, 2, 25, 1},  // 10 issues, 4 columns, 2 rows
      {4 * 130 + kBar, 25 + 47, 0, 4, 2, 40, 0},   // the count line takes what the rows leave
      {800, 41, 50, 6, 1, 25, 8},
      {800, 40, 50, 6, 0, 40, 0},                // lower than the count line and a row: no rows
      {800, 10, 50, 6, 0, 10, 0},                // lower than the count line alone
      {129 + kBar, 600, 50, 0, 35, 40, 0},       // narrower than a column
      {kBar - 5, 600, 50, 0, 35, 40, 0},         // narrower than the scroll bar
  };
  for (const auto& c : cases) {
    const IssueListGrid g = LayOutIssueList(c.width, c.height, c.count, kBar);
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " n=" + std::to_string(c.count);
    EXPECT_EQ(g.columns, c.columns) << what;
    EXPECT_EQ(g.rows, c.rows) << what;
    EXPECT_EQ(g.listTop, c.listTop) << what;
    EXPECT_EQ(g.maxFirstRow, c.maxFirstRow) << what;
  }
}

// Centre takes the position's row less half the visible rows and clamps it to 0 and maxFirstRow.
// Position 500 is in row 500 / 6 = 83, so the first row is 83 - 17 = 66; 999 gives 166 - 17 = 149,
// cut to 132.
TEST(IssueListGridTest, CentringKeepsTheViewWithinTheGroupsRows) {
  const IssueListGrid big = LayOutIssueList(800, 600, 1000, kBar);  // 6 x 35, rows 0-166
  ASSERT_EQ(big.maxFirstRow, 132);
  EXPECT_EQ(big.Centre(500), 83 - 17);
  EXPECT_EQ(big.Centre(100), 0);    // near the top
  EXPECT_EQ(big.Centre(999), 132);  // near the end: the last rows fill the view
  const IssueListGrid small = LayOutIssueList(4 * 130 + kBar, 25 + 32, 10, kBar);
  EXPECT_EQ(small.Centre(9), 1);
  EXPECT_EQ(small.Centre(3), 0);
  EXPECT_EQ(IssueListGrid{}.Centre(500), 0) << "no cells";
}

// The arguments are x, y, the first visible row and the issue count. The point 130, 56 is column
// 1, row 1, so 1 * 6 + 1 = 7. The six columns end at x 779.
TEST(IssueListGridTest, HitTestFindsTheCellsOfTheGroupOnly) {
  const IssueListGrid g = LayOutIssueList(800, 600, 100, kBar);  // 6 x 35 from y 40
  EXPECT_EQ(g.HitTest(0, 40, 0, 100), 0);
  EXPECT_EQ(g.HitTest(130, 56, 0, 100), 7);
  EXPECT_EQ(g.HitTest(779, 40 + 16 * 35 - 1, 0, 300), 34 * 6 + 5);
  EXPECT_EQ(g.HitTest(5, 41, 3, 100), 18) << "scrolled by three rows";
  EXPECT_EQ(g.HitTest(5, 39, 0, 100), -1) << "the count line";
  EXPECT_EQ(g.HitTest(780, 41, 0, 100), -1) << "the scroll bar";
  EXPECT_EQ(g.HitTest(-1, 41, 0, 100), -1);
  EXPECT_EQ(g.HitTest(5, 40 + 16 * 35, 0, 300), -1) << "below the last row";
  // x 520 is column 4 of row 16, position 16 * 6 + 4 = 100 and so one past the last issue; one
  // pixel to the left is 99.
  EXPECT_EQ(g.HitTest(520, 40 + 16 * 16, 0, 100), -1) << "past the group's end";
  EXPECT_EQ(g.HitTest(519, 40 + 16 * 16, 0, 100), 99);
  EXPECT_EQ(LayOutIssueList(800, 24, 100, kBar).HitTest(5, 10, 0, 100), -1) << "no rows";
  EXPECT_EQ(LayOutIssueList(100, 600, 100, kBar).HitTest(5, 50, 0, 100), -1) << "no columns";
}

// Keys on 30 issues in 4 columns and 3 visible rows (rows 0-7, first row at most 5).
TEST(IssueListGridTest, KeysMoveWithinTheGroupAndTheViewFollowsByOneRow) {
  const IssueListGrid g = LayOutIssueList(4 * 130 + kBar, 25 + 48, 30, kBar);
  ASSERT_EQ(g.maxFirstRow, 5);
  const struct {
    const char* what;
    UINT key;
    int position, firstRow;
    int newPosition, newFirstRow, lineScroll;
    bool paged, broughtIntoView;
  } cases[] = {
      {"down inside the view", ID_KEY_DOWN, 5, 0, 9, 0, 0, false, false},
      {"down off the last row scrolls", ID_KEY_DOWN, 9, 0, 13, 1, 1, false, false},
      {"down past the end stays", ID_KEY_DOWN, 28, 5, 28, 5, 0, false, false},
      {"up off the first row scrolls", ID_KEY_UP, 6, 1, 2, 0, -1, false, false},
      {"up from the top row stays", ID_KEY_UP, 1, 0, 1, 0, 0, false, false},
      {"left at the start stays", ID_KEY_LEFT, 0, 0, 0, 0, 0, false, false},
      {"left wraps to the row above", ID_KEY_LEFT, 4, 1, 3, 0, -1, false, false},
      {"right at the end stays", ID_KEY_RIGHT, 29, 5, 29, 5, 0, false, false},
      {"right wraps to the row below", ID_KEY_RIGHT, 11, 0, 12, 1, 1, false, false},
      {"page down", ID_KEY_PAGE_DOWN, 1, 0, 13, 3, 0, true, false},
      {"page down on the last page ends on the last issue", ID_KEY_PAGE_DOWN, 26, 5, 29, 5, 0, true, false},
      {"page up on the first page ends on position 0", ID_KEY_PAGE_UP, 6, 0, 0, 0, 0, true, false},
      {"page up", ID_KEY_PAGE_UP, 25, 5, 13, 2, 0, true, false},
      {"Enter moves nothing", ID_KEY_ENTER, 5, 0, 5, 0, 0, false, false},
      {"off the page: only brought back, centred", ID_KEY_DOWN, 21, 0, 21, 4, 0, false, true},
      {"above the page likewise", ID_KEY_UP, 2, 4, 2, 0, 0, false, true},
      {"the row just below the view is out of view", ID_KEY_RIGHT, 12, 0, 12, 2, 0, false, true},
  };
  // A page moves the position by 12 cells and the view by 3 rows, each clamped on its own: page up
  // takes 25 and 5 to 13 and 2. With the position's row out of view, an arrow key is spent on
  // centring: 21 is in row 5, so the first row becomes 5 - 1 = 4 and the position stays.
  for (const auto& c : cases) {
    const IssueListKeyMove m = MoveByKey(g, c.key, c.position, c.firstRow, 30);
    EXPECT_EQ(m.position, c.newPosition) << c.what;
    EXPECT_EQ(m.firstRow, c.newFirstRow) << c.what;
    EXPECT_EQ(m.lineScroll, c.lineScroll) << c.what;
    EXPECT_EQ(m.paged, c.paged) << c.what;
    EXPECT_EQ(m.broughtIntoView, c.broughtIntoView) << c.what;
  }
  // Without cells, or without issues, no key moves anything.
  const IssueListGrid low = LayOutIssueList(800, 24, 30, kBar);
  // A height of 24 leaves no row, so position 7 must come back as it was passed, not clamped to 0.
  const IssueListKeyMove none = MoveByKey(low, ID_KEY_PAGE_DOWN, 7, 0, 30);
  EXPECT_EQ(none.position, 7);
  EXPECT_EQ(none.firstRow, 0);
  EXPECT_FALSE(none.paged);
  EXPECT_EQ(MoveByKey(g, ID_KEY_RIGHT, 0, 0, 0).position, 0);
}

// Twelve unmarked issues at positions 0 to 11, which makes 12 the first position outside the
// group.
class IssueListMarksTest : public IssueTableTest {
 protected:
  void SetUp() override {
    for (WORD code = 1300; code < 1312; ++code) Fill({{code, 0, 0}});
  }
  // Reads the marks from the group list itself, so CountMarkedIssues is checked against a result
  // it had no part in.
  std::vector<int> Marked() const {
    std::vector<int> marked;
    for (int p = 0; p < theIssueTable.CurrentGroupCount; ++p) {
      if (CurrentGroupList[p]->marked == 1) marked.push_back(p);
    }
    return marked;
  }
};

TEST_F(IssueListMarksTest, AShiftRunMarksBackToTheFirstEntryWithTheNewMark) {
  ToggleIssueMark(3);
  ToggleIssueMark(10);
  // 8 gets the mark, then 7, 6, 5 and 4; 3 already has it and ends the run. 10 lies after the
  // start and is not touched.
  MarkRunBackwards(8);
  EXPECT_EQ(Marked(), (std::vector<int>{3, 4, 5, 6, 7, 8, 10}));
  EXPECT_EQ(CountMarkedIssues(), 7);
  // On a marked entry the run unmarks, back to the first entry without a mark.
  ToggleIssueMark(1);
  // The run before marked 6, so the new state is unmarked: 6, 5, 4 and 3 lose their marks and 2,
  // which has none, ends the run. 1 lies beyond it and keeps its mark.
  MarkRunBackwards(6);
  EXPECT_EQ(Marked(), (std::vector<int>{1, 7, 8, 10}));
  // The run stops at once on a neighbour that has the new mark; with none before it, it
  // reaches position 0.
  MarkRunBackwards(11);
  EXPECT_EQ(Marked(), (std::vector<int>{1, 7, 8, 10, 11}));
  ToggleIssueMark(1);
  // With 1 unmarked again, no entry before 2 has a mark to stop at, so 2, 1 and 0 are all marked.
  MarkRunBackwards(2);
  EXPECT_EQ(Marked(), (std::vector<int>{0, 1, 2, 7, 8, 10, 11}));
  // Positions outside the group change nothing.
  MarkRunBackwards(12);
  ToggleIssueMark(-1);
  EXPECT_EQ(CountMarkedIssues(), 7);
}

// A row is the market mark, a space, the code padded to four, a space and the name. Market 6 has
// no mark and nothing fills its place, so 42 follows three spaces: the separator and two of
// padding.
TEST_F(IssueListMarksTest, TheRowTextShowsTheMarketMarkCodeAndName) {
  const struct {
    BYTE market;
    WORD code;
    const char* name;
    const char* text;
  } cases[] = {
      {0, 7261, "東雲自動車", "１ 7261 東雲自動車"}, {1, 1898, "丘陵建設", "２ 1898 丘陵建設"},
      {2, 3163, "浪花商事", "大 3163 浪花商事"},     {3, 3691, "雲雀ネット", "Ｍ 3691 雲雀ネット"},
      {4, 9999, "ＨＣ株", "HC 9999 ＨＣ株"},         {5, 2726, "潮見フーズ", "JQ 2726 潮見フーズ"},
      {6, 42, "六", "   42 六"},                     {0, 1001, "平均株価", "１ 1001 平均株価"},
  };
  for (const auto& c : cases) {
    // Each case rewrites the same entry; the last one leaves market 0 and code 1001, which the
    // check after the loop relies on.
    IssueEntry& e = *IssueEntryTable[0];
    e.flags = c.market;
    e.code = c.code;
    std::strcpy(e.name, c.name);
    char text[64];
    FormatIssueRow(0, text, sizeof text);
    EXPECT_EQ(std::string(text), c.text);
  }
  std::memcpy(IssueEntryTable[0]->name, "ABCDEFGHIJKLM", 13);  // no terminator
  char text[64];
  FormatIssueRow(0, text, sizeof text);
  // The name is cut at 12 bytes, so the M copied as the 13th does not appear.
  EXPECT_EQ(std::string(text), "１ 1001 ABCDEFGHIJKL");
  // The buffer still holds the row before, so an empty result shows that a position outside the
  // group clears the text.
  FormatIssueRow(500, text, sizeof text);
  EXPECT_EQ(std::string(text), "");
}

}  // namespace
