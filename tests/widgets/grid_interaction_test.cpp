// Painting, scrolling, keys and the mouse of the grid, read back from its backing image.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/afx/sys_colors.h"
#include "tests/support/loop_host.h"
#include "tests/support/saved_picture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/x_input.h"
#include "tests/widgets/grid_fixture.h"

namespace {

constexpr COLORREF kGridRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);

using Notes = std::vector<std::string>;

class GridPaintTest : public GridTest {
 protected:
  // Every pixel of the grid's image.
  std::vector<COLORREF> Image() {
    // Pending messages and paints have to finish first, or the pixels would show the state before
    // the last action.
    Pump();
    CClientDC dc(&grid);
    RECT client{};
    grid.GetClientRect(&client);
    std::vector<COLORREF> pixels;
    // Row after row, so index i is x = i % width and y = i / width; the mismatch text below relies
    // on this order.
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) pixels.push_back(dc.GetPixel(x, y));
    return pixels;
  }
  // What is shown equals what a full repaint draws: scrolled pixels and partial repaints fit.
  void ExpectShownIsRepainted() {
    // Taken before Invalidate: this copy holds whatever scrolling and partial paints left behind,
    // while the second comes from a full repaint. The other way round, the repaint would wipe out
    // the very errors looked for.
    const std::vector<COLORREF> shown = Image();
    grid.Invalidate();
    const std::vector<COLORREF> repainted = Image();
    RECT client{};
    grid.GetClientRect(&client);
    int differ = 0;
    std::string first;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i] == repainted[i]) continue;
      // Just the first mismatch is described, since one misplaced band can differ in thousands of
      // pixels.
      if (differ++ == 0)
        first = std::to_string(i % client.right) + "," + std::to_string(i / client.right) + " shown " +
                std::to_string(shown[i]) + " repainted " + std::to_string(repainted[i]);
    }
    EXPECT_EQ(differ, 0) << "first at " << first;
  }
};

TEST_F(GridPaintTest, LinesCellsAndMargins) {
  // Set before Make, because Make lays the grid out from these fields. Ten columns of 100 and ten
  // rows of 18 take 1000 x 180, so a margin remains on the right and below.
  grid.m_rowCount = 10;
  grid.m_outsideColor = kGrey;
  Make(1100, 300);
  EXPECT_EQ(Pixel(0, 5), 0xFF8080u);    // the grid's left line
  EXPECT_EQ(Pixel(50, 18), 0xFF8080u);  // under row 0
  EXPECT_EQ(Pixel(50, 10), 0xFFFFFFu);
  // Below the content (ten rows end at 180) is the margin, not the partly prepared row 10.
  EXPECT_EQ(Pixel(50, 181), 0xFFFFFFu);
  EXPECT_EQ(Pixel(50, 190), 0xFFFFFFu);
  EXPECT_EQ(Pixel(50, 200), 0xFFFFFFu);
  EXPECT_TRUE(grid.HasPrepared(0, 10));
  EXPECT_FALSE(grid.HasPrepared(0, 11));
  for (const KGridPos& p : grid.prepared) EXPECT_LT(p.col, grid.m_colCount);
  KGridCell cell{};
  // A row past the count still gets a usable cell: the outside colour and an empty text.
  grid.PrepareCell(&cell, 3, 10);
  EXPECT_EQ(cell.bkColor, kGrey);
  EXPECT_EQ(cell.text[0], '\0');
}

TEST_F(GridPaintTest, FilledRowsRunToTheBottomInTheOutsideColour) {
  grid.m_rowCount = 10;
  grid.m_outsideColor = kGrey;
  Make(1100, 300, KGS_ROWCURSOR | KGS_FILLROWS);
  EXPECT_EQ(Pixel(50, 200), kGrey);
  EXPECT_EQ(Pixel(50, 288), 0xFF8080u);  // the lines go on too
  // 300 / 18 is 16: row 16 starts at 288 and is cut off by the bottom edge, yet it is prepared so
  // that the filling leaves no gap.
  EXPECT_TRUE(grid.HasPrepared(0, 300 / 18));
}

TEST_F(GridPaintTest, RaisedFixedCellsAndTheCornerBoxes) {
  grid.m_fixedCols = 1;
  grid.m_fixedRows = 1;
  grid.m_fixedFrame = KGF_RAISED;
  // The bars take 16 pixels each, leaving a grid of 484 x 284; the corner points probed below, at
  // y 292 and x 492, therefore lie outside it.
  Make(500, 300);
  EXPECT_EQ(Pixel(50, 10), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(Pixel(1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(Pixel(98, 10), GetSysColor(COLOR_BTNSHADOW));  // the inner right edge
  EXPECT_EQ(Pixel(99, 10), GetSysColor(COLOR_BTNHIGHLIGHT));
  // The box under the fixed column, left of the horizontal bar, and the one above the vertical bar.
  EXPECT_EQ(Pixel(50, 292), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(Pixel(492, 9), GetSysColor(COLOR_BTNFACE));
}

TEST_F(GridPaintTest, ColourCursorBandsFollowTheCurrentCell) {
  grid.m_cursorRowColor = kGridRed;
  grid.m_cursorColColor = kGreen;
  grid.m_cursorCellColor = kBlue;
  Make(1100, 600);
  RECT r{};
  // SetCurrentCell is handed the cell's rectangle, so it has to be fetched for the same column and
  // row first. Column 2 covers x 200 to 300 and row 3 covers y 54 to 72.
  grid.GetCellRect(2, 3, &r, FALSE);
  grid.SetCurrentCell(2, 3, r, TRUE);
  EXPECT_EQ(Pixel(50, 3 * 18 + 9), kGridRed);
  EXPECT_EQ(Pixel(250, 9), kGreen);
  // Where the row and column bands cross, the cell colour wins over both.
  EXPECT_EQ(Pixel(250, 3 * 18 + 9), kBlue);
  grid.GetCellRect(4, 5, &r, FALSE);
  grid.SetCurrentCell(4, 5, r, TRUE);
  // The old bands must be cleared as the new ones are drawn: y 63 was row 3's band, and x 250 in
  // the top row was column 2's.
  EXPECT_EQ(Pixel(50, 3 * 18 + 9), 0xFFFFFFu);
  EXPECT_EQ(Pixel(250, 9), 0xFFFFFFu);
  EXPECT_EQ(Pixel(50, 5 * 18 + 9), kGridRed);
  ExpectShownIsRepainted();
}

TEST_F(GridPaintTest, XorCursorInvertsItsRowAndMovesWithoutRepaint) {
  Make(400, 300, KGS_ROWCURSOR | KGS_XORCURSOR | KGS_FIXEDCOLSELECT);
  Mouse(WM_LBUTTONDOWN, 150, 3 * 18 + 9);
  EXPECT_EQ(grid.m_current.row, 3);
  // White inverts to 0, and the line colour 0xFF8080 to 0x007F7F.
  EXPECT_EQ(Pixel(50, 3 * 18 + 9), 0u);
  EXPECT_EQ(Pixel(100, 3 * 18 + 9), 0x007F7Fu);  // a vertical line, inverted
  // Inverting twice restores the original, so a band drawn once too often vanishes and one not
  // taken back stays behind. Comparing with a full repaint after each move catches both.
  ExpectShownIsRepainted();
  Mouse(WM_LBUTTONDOWN, 150, 5 * 18 + 9);
  EXPECT_EQ(Pixel(50, 3 * 18 + 9), 0xFFFFFFu);
  EXPECT_EQ(Pixel(50, 5 * 18 + 9), 0u);
  ExpectShownIsRepainted();
  // Scrolling keeps the band where the row goes.
  grid.OnKeyMove(VK_NEXT);
  ExpectShownIsRepainted();
  grid.OnHScroll(SB_LINERIGHT, 0, &grid.m_hScroll);
  ExpectShownIsRepainted();
}

// The journal lists' style: fixed-column selection, row cursor, XOR cursor, filled rows, corners.
TEST_F(GridPaintTest, JournalStyleKeepsItsInvertedRowThroughMovesAndScrolls) {
  grid.m_fixedCols = 1;
  grid.m_fixedRows = 1;
  grid.m_rowCount = 40;
  Make(400, 300, 0xDC);
  Mouse(WM_LBUTTONDOWN, 50, 2 * 18 + 9);
  EXPECT_EQ(grid.m_current.column, 0);
  EXPECT_EQ(grid.m_current.row, 2);
  ExpectShownIsRepainted();
  // Sixteen presses lead from row 2 to row 18. Row 14 is the last whole one while the first row is
  // 1, so the later presses have to scroll with the inverted band on screen.
  for (int i = 0; i < 16; ++i) grid.OnKeyMove(VK_DOWN);
  EXPECT_EQ(grid.m_current.row, 18);
  EXPECT_GT(grid.m_firstRow, 1);
  ExpectShownIsRepainted();
  grid.OnKeyMove(VK_NEXT);
  grid.OnHScroll(SB_PAGERIGHT, 0, &grid.m_hScroll);
  ExpectShownIsRepainted();
}

// 400 x 300 with one fixed row: the grid is 384 x 284, rows 1 .. 14 whole, row 15 cut off.
class GridScrollTest : public GridPaintTest {
 protected:
  // Sets fields only; each test calls Make itself and so picks its own size and style. The row
  // colours let a single pixel tell which row was scrolled to the top.
  void SetUp() override {
    grid.m_fixedRows = 1;
    grid.colourRows = true;
  }
};

TEST_F(GridScrollTest, VerticalBarCodesMoveTheFirstRow) {
  Make(400, 300);
  // The steps share one grid, each starting where the last one ended. A page is 13 rows, one fewer
  // than the 14 shown whole: 2 + 13 = 15. Positions are held between 1, the row after the fixed
  // one, and 16, from where rows 16 to 29 fill the view.
  struct Step {
    UINT code, pos;
    int first;
  } const steps[] = {
      {SB_LINEDOWN, 0, 2}, {SB_PAGEDOWN, 0, 15}, {SB_LINEUP, 0, 14}, {SB_PAGEUP, 0, 1},
      {SB_THUMBTRACK, 9, 9}, {SB_THUMBPOSITION, 99, 16}, {SB_LINEDOWN, 0, 16}, {SB_THUMBPOSITION, 0, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.code);
    grid.notes.clear();
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(static_cast<WORD>(s.code), static_cast<WORD>(s.pos)),
                     static_cast<LPARAM>(grid.m_vScroll.m_hWnd));
    // The notice is sent even when nothing can move, as for SB_LINEDOWN at row 16.
    EXPECT_EQ(grid.notes, (Notes{"v " + std::to_string(s.code) + " " + std::to_string(s.pos)}));
    EXPECT_EQ(grid.m_firstRow, s.first);
    EXPECT_EQ(grid.m_vScroll.GetScrollPos(), s.first);
    // The fixed row covers y 0 to 18, so y 27 is the middle of the first scrolled row.
    EXPECT_EQ(Pixel(5, 18 + 9), RowColor(s.first));
  }
  grid.OnVScroll(SB_LINEDOWN, 0, &grid.m_vScroll);
  ExpectShownIsRepainted();
}

TEST_F(GridScrollTest, VerticalScrollIsIgnoredWithoutItsBar) {
  // 30 rows of 18 need 540 pixels and 10 columns of 100 need 1000, so everything fits and no bar
  // is needed.
  Make(1100, 600);
  grid.OnVScroll(SB_LINEDOWN, 0, &grid.m_vScroll);
  EXPECT_EQ(grid.m_firstRow, 1);
  EXPECT_TRUE(grid.notes.empty());
}

TEST_F(GridScrollTest, HorizontalBarCodesMoveTheFirstColumn) {
  Make(400, 300);
  // A page is 3 columns, the number that fit whole into 384 pixels. Unlike the rows, the last
  // column may become the first one shown: position 50 is cut to 9, not to the last full view.
  struct Step {
    UINT code, pos;
    int first;
  } const steps[] = {
      {SB_LINERIGHT, 0, 1}, {SB_PAGERIGHT, 0, 4}, {SB_PAGELEFT, 0, 1}, {SB_LINELEFT, 0, 0},
      {SB_LINELEFT, 0, 0},  {SB_THUMBTRACK, 50, 9},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.code);
    grid.OnHScroll(s.code, s.pos, &grid.m_hScroll);
    EXPECT_EQ(grid.m_firstCol, s.first);
  }
  grid.OnHScroll(SB_PAGELEFT, 0, &grid.m_hScroll);
  ExpectShownIsRepainted();
}

TEST_F(GridScrollTest, WithoutARowCursorVkDownScrollsOneRowAPress) {
  Make(400, 300, KGS_COLCURSOR);
  grid.SelectCell(0, 1, TRUE);
  for (int press = 1; press <= 3; ++press) {
    grid.notes.clear();
    grid.OnKeyMove(VK_DOWN);
    // Code 1 is SB_LINEDOWN: the key goes the way of the scroll bar, notice included, and the
    // current row follows the first row.
    EXPECT_EQ(grid.notes, (Notes{"v 1 0"}));
    EXPECT_EQ(grid.m_firstRow, 1 + press);
    EXPECT_EQ(grid.m_current.row, grid.m_firstRow);
  }
  ExpectShownIsRepainted();
}

TEST_F(GridScrollTest, RowCursorKeys) {
  Make(400, 300);
  grid.SelectCell(0, 1, TRUE);
  // The first data row is as far up as the cursor goes without fixed-row selection.
  grid.OnKeyMove(VK_UP);
  EXPECT_EQ(grid.m_current.row, 1);
  grid.OnKeyMove(VK_HOME);
  // VK_END comes last, so a jump to the end would show up as row 29.
  grid.OnKeyMove(VK_END);
  EXPECT_EQ(grid.m_current.row, 1);
  // With first row 1, row 14 ends at 270, inside the 284 pixels, while row 15 would end at 288.
  // Thirteen presses from row 1 therefore need no scrolling and the fourteenth does.
  for (int i = 0; i < 13; ++i) grid.OnKeyMove(VK_DOWN);
  EXPECT_EQ(grid.m_current.row, 14);
  EXPECT_EQ(grid.m_firstRow, 1);
  // The cut-off row scrolls by one line.
  grid.OnKeyMove(VK_DOWN);
  EXPECT_EQ(grid.m_current.row, 15);
  EXPECT_EQ(grid.m_firstRow, 2);
  grid.OnKeyMove(VK_RIGHT);
  grid.OnKeyMove(VK_RIGHT);
  grid.OnKeyMove(VK_RIGHT);
  EXPECT_EQ(grid.m_current.column, 3);
  EXPECT_EQ(grid.m_firstCol, 1);  // column 3 ended past the grid's right
  grid.OnKeyMove(VK_LEFT);
  EXPECT_EQ(grid.m_current.column, 2);
  EXPECT_EQ(grid.m_firstCol, 1);
  ExpectShownIsRepainted();
}

TEST_F(GridScrollTest, PageKeys) {
  Make(400, 300);
  grid.SelectCell(0, 1, TRUE);
  // The cursor moves 14 rows, from 1 to 15, but the first row only 13, from 1 to 14, so one row of
  // the old view stays in sight.
  grid.OnKeyMove(VK_NEXT);
  EXPECT_EQ(grid.m_current.row, 15);
  EXPECT_EQ(grid.m_firstRow, 14);
  ExpectShownIsRepainted();
  grid.OnKeyMove(VK_NEXT);
  grid.OnKeyMove(VK_NEXT);
  // 15 + 14 is 29, the last row, where the extra press stays. The way back runs 15, 1, and again
  // 1.
  EXPECT_EQ(grid.m_current.row, 29);
  grid.OnKeyMove(VK_PRIOR);
  EXPECT_EQ(grid.m_current.row, 15);
  grid.OnKeyMove(VK_PRIOR);
  grid.OnKeyMove(VK_PRIOR);
  EXPECT_EQ(grid.m_current.row, 1);
  EXPECT_EQ(grid.m_firstRow, 1);
  ExpectShownIsRepainted();
}

TEST_F(GridScrollTest, PageUpReachesTheHeaderWithFixedRowSelection) {
  Make(400, 300, KGS_ROWCURSOR | KGS_COLCURSOR | KGS_FIXEDROWSELECT);
  grid.SelectCell(0, 3, TRUE);
  // Going up stops at the first data row before the header: 3 leads to 1, and only a further press
  // reaches 0.
  grid.OnKeyMove(VK_PRIOR);
  EXPECT_EQ(grid.m_current.row, 1);
  grid.OnKeyMove(VK_PRIOR);
  EXPECT_EQ(grid.m_current.row, 0);
}

TEST_F(GridScrollTest, SelectCellJumpsSoTheCellIsLastInView) {
  Make(400, 300);
  // Columns 6 to 8 take 300 of 384 pixels, and a fourth would not fit; rows 12 to 25 are the 14
  // that fit under the fixed row.
  grid.SelectCell(8, 25, TRUE);
  EXPECT_EQ(grid.m_firstCol, 6);
  EXPECT_EQ(grid.m_firstRow, 12);
  EXPECT_EQ(grid.m_current.column, 8);
  EXPECT_EQ(grid.m_current.row, 25);
  // The second argument chooses the direction: 1 asks about a column, 0 about a row.
  EXPECT_TRUE(grid.IsFullyVisible(8, 1));
  EXPECT_TRUE(grid.IsFullyVisible(25, 0));
  EXPECT_NE(grid.m_current.rect.right, 0);
  // Cells outside the counts are refused.
  grid.SelectCell(10, 3, TRUE);
  grid.SelectCell(3, 30, TRUE);
  EXPECT_EQ(grid.m_current.column, 8);
  EXPECT_EQ(grid.m_current.row, 25);
  ExpectShownIsRepainted();
}

TEST_F(GridScrollTest, ClickOnAPartlyShownCellScrollsOneColumnAndOneRow) {
  Make(400, 300);
  Mouse(WM_LBUTTONDOWN, 350, 280);  // column 3 (300 .. 400) and row 15 (270 .. 288)
  // The horizontal step comes first. Code 1 means one line in either direction, and one is enough:
  // column 3 then lies at 200 to 300 and row 15 at 252 to 270.
  EXPECT_EQ(grid.notes, (Notes{"h 1 0", "v 1 0"}));
  EXPECT_EQ(grid.m_firstCol, 1);
  EXPECT_EQ(grid.m_firstRow, 2);
  EXPECT_EQ(grid.m_current.column, 3);
  EXPECT_EQ(grid.m_current.row, 15);
  ExpectShownIsRepainted();
}

TEST_F(GridScrollTest, ClicksOnFixedCellsNeedTheirSelectionBit) {
  grid.m_fixedCols = 1;
  Make(400, 300);
  Mouse(WM_LBUTTONDOWN, 150, 100);
  EXPECT_EQ(grid.m_current.column, 1);
  // x 50 is in the fixed column and y 9 in the fixed row. Both clicks are refused whole, so column
  // 1 and row 5 (100 / 18) stay current.
  Mouse(WM_LBUTTONDOWN, 50, 100);
  Mouse(WM_LBUTTONDOWN, 150, 9);
  EXPECT_EQ(grid.m_current.column, 1);
  EXPECT_EQ(grid.m_current.row, 5);
  // The style is read at the click, so setting the bit takes effect without a new layout.
  grid.m_style |= KGS_FIXEDCOLSELECT;
  Mouse(WM_LBUTTONDOWN, 50, 100);
  EXPECT_EQ(grid.m_current.column, 0);
}

class GridDragTest : public GridPaintTest {
 protected:
  // Large enough for all rows and columns without bars; the rows end at 540, which leaves free
  // space below them for seeing the drag line.
  void SetUp() override { Make(1100, 600); }
};

TEST_F(GridDragTest, DraggingABorderSetsTheWidth) {
  Mouse(WM_MOUSEMOVE, 198, 10);
  EXPECT_EQ(grid.m_hCursorShown, grid.m_hSizeCursor);
  Mouse(WM_MOUSEMOVE, 150, 10);
  EXPECT_EQ(grid.m_hCursorShown, grid.m_hArrowCursor);
  // The border between columns 1 and 2 is at x 200; a press two pixels short of it still takes
  // hold of column 1.
  Mouse(WM_LBUTTONDOWN, 198, 10);
  EXPECT_EQ(grid.m_dragCol, 1);
  EXPECT_EQ(CWnd::GetCapture(), &grid);
  Mouse(WM_MOUSEMOVE, 260, 10);
  Mouse(WM_MOUSEMOVE, 250, 10);
  EXPECT_EQ(grid.m_dragX, 250);
  EXPECT_NE(Pixel(250, 560), 0xFFFFFFu);  // the drag line, below the rows too
  Mouse(WM_LBUTTONUP, 250, 10);
  // Column 1 starts at 100, so letting go at 250 makes it 150 wide. The width is reported once, on
  // release, not during the moves.
  EXPECT_EQ(grid.m_colWidths[1], 150);
  EXPECT_EQ(grid.notes, (Notes{"width 1 150"}));
  EXPECT_EQ(grid.m_dragCol, -1);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(Pixel(250, 560), 0xFFFFFFu);
  EXPECT_EQ(Pixel(250, 10), 0xFF8080u);  // column 1's new right line
  ExpectShownIsRepainted();
}

TEST_F(GridDragTest, AColumnKeepsTenPixels) {
  Mouse(WM_LBUTTONDOWN, 198, 10);
  Mouse(WM_MOUSEMOVE, 20, 10);
  // The line stops at 110, ten pixels right of the column's start at 100, however far left the
  // mouse goes.
  EXPECT_EQ(grid.m_dragX, 110);
  Mouse(WM_LBUTTONUP, 20, 10);
  EXPECT_EQ(grid.m_colWidths[1], 10);
}

TEST_F(GridDragTest, LeavingTheGridCancelsTheDrag) {
  grid.m_rowCount = 10;
  // SetUp has already laid out 30 rows, so the new count needs another layout; the rows then end
  // at 180.
  Layout();
  Mouse(WM_LBUTTONDOWN, 198, 10);
  Mouse(WM_MOUSEMOVE, 250, 10);
  Mouse(WM_MOUSEMOVE, 1200, 10);
  EXPECT_EQ(grid.m_dragCol, -1);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  // The drag was given up when the mouse left the 1100 pixels, so this release must neither change
  // the width nor send a notice.
  Mouse(WM_LBUTTONUP, 1200, 10);
  EXPECT_EQ(grid.m_colWidths[1], 100);
  EXPECT_TRUE(grid.notes.empty());
  ExpectShownIsRepainted();
  // Below the last row a border starts no drag.
  Mouse(WM_LBUTTONDOWN, 198, 300);
  EXPECT_EQ(grid.m_dragCol, -1);
}

}  // namespace

namespace {

class GridPictureTest : public GridPaintTest {};

TEST_F(GridPictureTest, FontSetsTheRowHeightAndTheGridRendersToAPicture) {
  LOGFONT out{};
  EXPECT_EQ(grid.GetLogFont(&out), nullptr);
  CFont font;
  LOGFONT lf{};
  lf.lfHeight = -12;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  std::strcpy(lf.lfFaceName, "ＭＳ Ｐゴシック");
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  grid.m_fixedCols = 1;
  grid.m_fixedRows = 1;
  grid.m_fixedFrame = KGF_RAISED;
  grid.m_cellFormat = KGRID_RIGHT;
  grid.m_cursorRowColor = RGB(255, 255, 192);
  grid.m_cursorCellColor = RGB(255, 224, 160);
  grid.m_cursorColColor = RGB(224, 240, 255);
  grid.m_colWidths[0] = 70;
  grid.m_colWidths[2] = 40;
  Make(420, 240);
  // Takes the row height from the font, 17 here in place of 18. The Layout call further down
  // places rows and bars by the new height before a cell is selected.
  grid.SetFont(&font, TRUE);
  EXPECT_EQ(grid.m_rowHeight, 17);
  ASSERT_EQ(grid.GetLogFont(&out), &out);
  EXPECT_EQ(out.lfHeight, -12);
  Layout();
  grid.SelectCell(2, 4, TRUE);
  ExpectShownIsRepainted();
  // TESVANE_GRID_PNG names a file to keep the picture for looking at.
  const char* keep = std::getenv("TESVANE_GRID_PNG");
  ScratchFolder folder;
  const std::string path = keep != nullptr ? std::string(keep) : folder + "grid.png";
  EXPECT_EQ(UnshownInSavedPicture(&host, path), "");
}

// On X: a person's click on the partly shown cell selects it and scrolls it into view by one
// column and one row, as the grid's own click does (400 x 300, one fixed row).
TEST(GridOnX, ARealClickOnAPartlyShownCellSelectsAndScrollsIt) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  WithoutScript real;
  LoopHost host;
  ASSERT_TRUE(host.CreateEx(0, kAfxWndClass, "grid on x", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0));
  TestGrid grid;
  grid.m_fixedRows = 1;
  // No fixture here, so the test repeats by hand what Make does: style and rectangle first, then
  // Create, then the layout.
  grid.m_style = KGS_ROWCURSOR | KGS_COLCURSOR | KGS_3DCORNERS | KGS_FIXEDLAYOUT;
  grid.m_gridRect = RECT{0, 0, 400, 300};
  ASSERT_TRUE(grid.Create(&host));
  grid.RecalcLayout(0, 0, 400, 300, TRUE);
  XDriver driver([&](XInput& x) {
    const auto box = x.WaitForWindow("grid on x");
    ASSERT_TRUE(box);
    x.Click(box->x + 350, box->y + 280);  // column 3 and row 15, both cut off
    // Posted after the click, so the loop handles the click before it ends.
    host.PostMessage(LoopHost::WM_END_LOOP);
  });
  host.loop.Run(&host, nullptr, [] { return testhooks::Shown{}; }, [](const testhooks::Taken&) {}, "grid");
  // The driver must be done before its window goes away; the grid is then destroyed ahead of its
  // host, as in TearDown.
  driver.Join();
  EXPECT_EQ(grid.m_current.column, 3);
  EXPECT_EQ(grid.m_current.row, 15);
  EXPECT_EQ(grid.m_firstCol, 1);
  EXPECT_EQ(grid.m_firstRow, 2);
  grid.DestroyWindow();
  host.DestroyWindow();
}

}  // namespace
