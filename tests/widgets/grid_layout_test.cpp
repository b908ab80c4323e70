// Layout, geometry and hit testing of the grid on the default widths (100) and row height (18),
// with 16-pixel scroll bars.
#include "tests/widgets/grid_fixture.h"

namespace {

struct LayoutCase {
  const char* name;
  int width, height, fixedCols, fixedRows;
  RECT hBar, vBar, grid;
};

// Ten columns are 1000 pixels wide, thirty rows 540 high.
const LayoutCase kLayouts[] = {
    {"fits", 1100, 600, 0, 0, {}, {}, {0, 0, 1100, 600}},
    {"height overflows", 1100, 300, 0, 0, {}, {1084, 0, 1100, 300}, {0, 0, 1084, 300}},
    {"height overflows, the bar takes the width", 1010, 300, 0, 0, {0, 284, 994, 300}, {994, 0, 1010, 300},
     {0, 0, 994, 284}},
    {"width overflows", 500, 600, 0, 0, {0, 584, 500, 600}, {}, {0, 0, 500, 584}},
    {"both with fixed cells", 500, 300, 1, 1, {100, 284, 484, 300}, {484, 18, 500, 284}, {0, 0, 484, 284}},
};

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(GridTest, LayoutShowsTheBarsTheContentNeeds) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.name);
    host.DestroyWindow();
    grid.DestroyWindow();
    grid.m_fixedCols = c.fixedCols;
    grid.m_fixedRows = c.fixedRows;
    Make(c.width, c.height);
    // A scrolled grid whose content now fits starts again at the fixed counts.
    grid.m_firstCol = 5;
    grid.m_firstRow = 7;
    Layout();
    EXPECT_TRUE(Same(grid.m_hScrollRect, c.hBar));
    EXPECT_TRUE(Same(grid.m_vScrollRect, c.vBar));
    EXPECT_TRUE(Same(grid.m_gridRect, c.grid));
    EXPECT_EQ(grid.m_hScroll.IsWindowVisible() != FALSE, c.hBar.right != 0);
    EXPECT_EQ(grid.m_vScroll.IsWindowVisible() != FALSE, c.vBar.right != 0);
    if (c.hBar.right == 0) {
      EXPECT_EQ(grid.m_firstCol, c.fixedCols);
    }
    if (c.vBar.right == 0) {
      EXPECT_EQ(grid.m_firstRow, c.fixedRows);
    }
  }
}

TEST_F(GridTest, ScrollBarRangesFollowTheCounts) {
  grid.m_fixedCols = 1;
  grid.m_fixedRows = 1;
  Make(500, 300);
  int lo = 0, hi = 0;
  grid.m_hScroll.GetScrollRange(&lo, &hi);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 9);
  // The vertical bar is 266 pixels high: 14 rows.
  grid.m_vScroll.GetScrollRange(&lo, &hi);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 16);
}

TEST_F(GridTest, CellCountsKeepToTheWidthArray) {
  Make(400, 300);
  grid.SetCellCount(0xFFFF, 12);
  EXPECT_EQ(grid.m_colCount, 10);
  EXPECT_EQ(grid.m_rowCount, 12);
  grid.SetCellCount(100, 0xFFFF);
  EXPECT_EQ(grid.m_colCount, kGridMaxColumns);
  EXPECT_EQ(grid.m_rowCount, 12);
  grid.m_colCount = 70;
  Layout();
  EXPECT_EQ(grid.m_colCount, kGridMaxColumns);
  // Painting and scrolling to the end stay inside the array.
  grid.OnHScroll(SB_THUMBPOSITION, 200, &grid.m_hScroll);
  EXPECT_EQ(grid.m_firstCol, kGridMaxColumns - 1);
  grid.Invalidate();
  Pump();
}

TEST_F(GridTest, ShrunkCountsPullTheFirstScrolledRowBack) {
  Make(400, 300);
  grid.OnVScroll(SB_THUMBPOSITION, 14, &grid.m_vScroll);
  ASSERT_EQ(grid.m_firstRow, 14);
  grid.SetCellCount(0xFFFF, 20);
  // 266 / 18 rows in view under the bar's height: the last first row is 20 - 15.
  EXPECT_EQ(grid.m_firstRow, 5);
}

TEST_F(GridTest, CreateRefusesAllThreeCursorBits) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, kAfxWndClass, "p", WS_POPUP, RECT{0, 0, 100, 100}, nullptr, 0));
  CKGridWnd refused;
  refused.m_style = KGS_XORCURSOR | KGS_COLCURSOR | KGS_ROWCURSOR;
  EXPECT_FALSE(refused.Create(&parent));
  EXPECT_EQ(refused.m_hWnd, 0u);
  parent.DestroyWindow();
}

// A 500 x 300 grid with one fixed column and row, scrolled to column 3 and row 4: the grid
// rectangle is 484 x 284.
class ScrolledGridTest : public GridTest {
 protected:
  void SetUp() override {
    grid.m_fixedCols = 1;
    grid.m_fixedRows = 1;
    Make(500, 300);
    grid.OnHScroll(SB_THUMBPOSITION, 3, &grid.m_hScroll);
    grid.OnVScroll(SB_THUMBPOSITION, 4, &grid.m_vScroll);
  }
};

TEST_F(ScrolledGridTest, PointsFindTheirCells) {
  struct Case {
    int x, y;
    BOOL cell;
    KGridPos pos;
  } const cases[] = {
      {50, 5, TRUE, {0, 0}},      // the fixed corner
      {150, 30, TRUE, {3, 4}},    // the first scrolled cell
      {483, 283, TRUE, {6, 18}},  // partly shown column and row
      {490, 30, FALSE, {}},       // under the vertical bar
      {50, 290, FALSE, {}},       // under the horizontal bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    KGridPos pos{-9, -9};
    EXPECT_EQ(grid.CellFromPoint(c.x, c.y, &pos), c.cell);
    if (c.cell) {
      EXPECT_EQ(pos.col, c.pos.col);
      EXPECT_EQ(pos.row, c.pos.row);
    }
  }
  KGridPos pos{};
  RECT rect{};
  EXPECT_TRUE(grid.HitTest(150, 30, &pos, &rect));
  EXPECT_TRUE(Same(rect, RECT{100, 18, 200, 36}));
  // The last four pixels of a column are its border.
  EXPECT_FALSE(grid.HitTest(97, 30, &pos, &rect));
  EXPECT_EQ(pos.col, 0);
  EXPECT_EQ(pos.row, 0);
  EXPECT_TRUE(grid.HitTest(96, 30, &pos, &rect));
  EXPECT_FALSE(grid.HitTest(200, 100, &pos, &rect));
  EXPECT_EQ(pos.col, 3);
}

TEST_F(GridTest, BordersEndWithTheContentAndPointsPastItFindNoCell) {
  grid.m_rowCount = 3;
  Make(1100, 600);
  KGridPos pos{};
  RECT rect{};
  EXPECT_FALSE(grid.HitTest(99, 40, &pos, &rect));
  // Below the last row the border is no border, and there is no row.
  EXPECT_TRUE(grid.HitTest(99, 60, &pos, &rect));
  EXPECT_EQ(pos.col, 0);
  EXPECT_EQ(pos.row, -1);
  EXPECT_FALSE(grid.CellFromPoint(50, 60, &pos));
  EXPECT_EQ(pos.row, -1);
  // Right of the last column.
  EXPECT_FALSE(grid.CellFromPoint(1050, 10, &pos));
  EXPECT_TRUE(grid.HitTest(1050, 10, &pos, &rect));
  EXPECT_EQ(pos.col, -1);
}

TEST_F(ScrolledGridTest, CellRectanglesAndVisibility) {
  RECT r{};
  EXPECT_TRUE(grid.GetCellRect(3, 4, &r, TRUE));
  EXPECT_TRUE(Same(r, RECT{100, 18, 200, 36}));
  EXPECT_TRUE(grid.GetCellRect(0, 0, &r, TRUE));
  EXPECT_FALSE(grid.GetCellRect(2, 5, &r, FALSE));  // scrolled away to the left
  EXPECT_FALSE(grid.GetCellRect(3, 2, &r, FALSE));  // scrolled away upwards
  EXPECT_FALSE(grid.GetCellRect(6, 5, &r, TRUE));   // cut off at the right
  EXPECT_TRUE(grid.GetCellRect(6, 5, &r, FALSE));
  EXPECT_FALSE(grid.GetCellRect(7, 5, &r, FALSE));  // wholly past the right
  EXPECT_FALSE(grid.GetCellRect(kGridMaxColumns, 5, &r, FALSE));
  EXPECT_TRUE(grid.IsFullyVisible(5, 1));
  EXPECT_FALSE(grid.IsFullyVisible(6, 1));
  EXPECT_FALSE(grid.IsFullyVisible(2, 1));
  EXPECT_TRUE(grid.IsFullyVisible(17, 0));
  EXPECT_FALSE(grid.IsFullyVisible(18, 0));
}

TEST_F(ScrolledGridTest, VisibleRangeAndContentExtent) {
  KGridRange range{};
  const RECT& g = grid.m_gridRect;
  EXPECT_EQ(grid.GetVisibleRange(g.left, g.top, g.right, g.bottom, &range), 14);
  EXPECT_EQ(range.lastCol, 6);
  EXPECT_EQ(range.lastRow, 18);
  POINT p = grid.GetContentExtent(g.left, g.top, g.right, g.bottom);
  EXPECT_EQ(p.x, 484);
  EXPECT_EQ(p.y, 284);
  p = grid.GetContentExtent(0, 0, 2000, 2000);
  EXPECT_EQ(p.x, 800);
  EXPECT_EQ(p.y, 18 + 26 * 18);
  // Near the end the last row may be the row count itself.
  grid.OnVScroll(SB_THUMBPOSITION, 16, &grid.m_vScroll);
  grid.GetVisibleRange(g.left, g.top, g.right, g.bottom, &range);
  EXPECT_EQ(range.lastRow, 30);
}

}  // namespace
