// The board's cell and label geometry for every cell size, and the fonts it asks for.
#include <gtest/gtest.h>

#include <string>

#include "realtime/engine/board_layout.h"

namespace {

// Puts all four edges in one string, in the order left, top, right, bottom, so a failed comparison
// shows the whole rectangle.
std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// One cell size with the geometry it must give; rectangles are in the form Text writes. The fixed
// sizes carry 0 for w and h, so a result that leaned on the measured font would fail.
struct Geometry {
  LONG size, w, h;  // cell size, and for -1 the measured W and H
  LONG cellWidth, cellHeight, fontHeight;
  const char* market;
  const char* name;
  const char* bar;
  const char* lamp1;
  const char* lamp5;
  const char* line6;
  LONG labelWidth, labelHeight;
  const char* labelLine1;
};

TEST(BoardLayout, EachCellSizeHasItsCellLabelAndParts) {
  // The numbers follow from the character size. With W = 20 and H = 14 the cell is 3 * 20 + 14 / 2
  // + 12 = 79 wide and 8 * 14 + 12 = 124 high; the label is 20 + 4 = 24 wide and as high as the
  // cell.
  const Geometry cases[] = {
      {0, 0, 0, 54, 108, 12, "3,3,15,15", "3,18,42,30", "45,33,51,105", "45,3,51,6", "45,27,51,30", "3,93,42,105",
       16, 108, "2,33,14,45"},
      {1, 0, 0, 68, 140, 16, "3,3,19,19", "3,22,54,38", "57,41,65,137", "57,3,65,7", "57,31,65,35", "3,121,54,137",
       20, 140, "2,41,18,57"},
      {2, 0, 0, 82, 172, 20, "3,3,23,23", "3,26,66,46", "69,49,79,169", "69,3,79,8", "69,39,79,44", "3,149,66,169",
       24, 172, "2,49,22,69"},
      // Any other size is size 1.
      {5, 0, 0, 68, 140, 16, "3,3,19,19", "3,22,54,38", "57,41,65,137", "57,3,65,7", "57,31,65,35", "3,121,54,137",
       20, 140, "2,41,18,57"},
      // The size of the font reproduces the fixed sizes at their character sizes.
      {-1, 12, 12, 54, 108, 0, "3,3,15,15", "3,18,42,30", "45,33,51,105", "45,3,51,6", "45,27,51,30", "3,93,42,105",
       16, 108, "2,33,14,45"},
      {-1, 16, 16, 68, 140, 0, "3,3,19,19", "3,22,54,38", "57,41,65,137", "57,3,65,7", "57,31,65,35",
       "3,121,54,137", 20, 140, "2,41,18,57"},
      // A wide font: the boxes follow W, the lines and the bar column follow H.
      {-1, 20, 14, 79, 124, 0, "3,3,23,17", "3,20,66,34", "69,37,76,121", "69,3,76,6", "69,27,76,30",
       "3,107,66,121", 24, 124, "2,37,22,51"},
  };
  for (const Geometry& c : cases) {
    SCOPED_TRACE(c.size);
    // Starts as size 1, so the two Build calls must replace that geometry. W and H have to be set
    // before them, because size -1 is computed from these.
    CBoardLayout b(1);
    b.charWidth = c.w;
    b.charHeight = c.h;
    b.BuildCell(c.size);
    b.BuildLabel(c.size);
    EXPECT_EQ(b.cellWidth, c.cellWidth);
    EXPECT_EQ(b.cellHeight, c.cellHeight);
    // 0 in the table means not checked; the rows of size -1 state no font height.
    if (c.fontHeight != 0) {
      EXPECT_EQ(b.fontHeight, c.fontHeight);
    }
    EXPECT_EQ(Text(b.cellRect), "0,0," + std::to_string(c.cellWidth) + "," + std::to_string(c.cellHeight));
    EXPECT_EQ(Text(b.parts[kBoardMarketBox]), c.market);
    EXPECT_EQ(Text(b.parts[kBoardNameBox]), c.name);
    EXPECT_EQ(Text(b.parts[kBoardBar]), c.bar);
    EXPECT_EQ(Text(b.parts[kBoardLamp1]), c.lamp1);
    EXPECT_EQ(Text(b.parts[kBoardLamp5]), c.lamp5);
    EXPECT_EQ(Text(b.parts[kBoardPriceLine1 + 5]), c.line6);
    EXPECT_EQ(b.labelWidth, c.labelWidth);
    EXPECT_EQ(b.labelHeight, c.labelHeight);
    EXPECT_EQ(Text(b.labelLines[0]), c.labelLine1);
  }
}

TEST(BoardLayout, OffsetMovesTheCellAndItsPartsButNotTheLabel) {
  CBoardLayout b(0);
  b.OffsetCell(100, 50);
  EXPECT_EQ(Text(b.cellRect), "100,50,154,158");
  EXPECT_EQ(Text(b.parts[kBoardCodeBox]), "118,53,142,65");
  EXPECT_EQ(Text(b.parts[kBoardPriceLine1]), "103,83,142,95");
  EXPECT_EQ(Text(b.labelRect), "0,0,16,108");
  // Lamp 1 moved from 45,3,51,6 to 145,53,151,56, and the copy grows by 1 on each side.
  EXPECT_EQ(Text(CBoardLayout::InflatedCopy(b.parts[kBoardLamp1], 1, 1)), "144,52,152,57");
}

TEST(BoardLayout, FixedSizesAskForTheFixedFaceAndTheFontSizeForTheBoardFont) {
  CBoardLayout b(0);
  LOGFONT main{};
  LOGFONT narrow{};
  b.MakeFontSpecs(&main, &narrow);
  EXPECT_EQ(main.lfHeight, -12);
  EXPECT_EQ(main.lfWidth, 6);
  EXPECT_EQ(narrow.lfHeight, -12);
  EXPECT_EQ(narrow.lfWidth, 3);
  EXPECT_EQ(main.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(main.lfPitchAndFamily, 0x30);
  EXPECT_STREQ(main.lfFaceName, "ＭＳ ゴシック");

  // No Build call follows, so MakeFontSpecs itself must treat the unknown size as size 1: height
  // 16, narrow width 16 / 4 = 4.
  b.cellSize = 7;
  b.MakeFontSpecs(&main, &narrow);
  EXPECT_EQ(b.fontHeight, 16);
  EXPECT_EQ(narrow.lfWidth, 4);

  // The board font's narrow width is a quarter of its height, of a negative height too.
  b.cellSize = -1;
  // 18 / 4 = 4.5 has to come out as 5, not cut to 4. The narrow width belongs in the output only:
  // boardFont keeps its 9.
  b.boardFont.lfHeight = -18;
  b.boardFont.lfWidth = 9;
  b.MakeFontSpecs(&main, &narrow);
  EXPECT_EQ(main.lfWidth, 9);
  EXPECT_EQ(narrow.lfHeight, -18);
  EXPECT_EQ(narrow.lfWidth, 5);
  EXPECT_EQ(b.boardFont.lfWidth, 9);
  EXPECT_STREQ(main.lfFaceName, b.boardFont.lfFaceName);
}

}  // namespace
