// The intraday chart's arithmetic: packed times, the price scale, what a block plots, the scroll
// positions, the dump list's lines and its printout's table.
#include <gtest/gtest.h>

#include <memory>

#include "realtime/engine/real_chart_plot.h"
#include "realtime/engine/real_dump_list.h"

namespace {

// 2004 is a leap year, so 29 February is a valid day here.
RealTickRecord Tick(int month, int day, int hour, int minute, LONG price) {
  return {PackRealTime({2004, month, day, hour, minute}), price};
}

// A block holding the records in slots 1..n.
std::unique_ptr<RealBlock> BlockOf(std::initializer_list<RealTickRecord> records) {
  // make_unique zeroes the block, so unused slots have time 0 and count as empty. Slots number
  // from 1: slot n is records[n - 1].
  auto block = std::make_unique<RealBlock>();
  int slot = 0;
  for (const RealTickRecord& r : records) block->records[slot++] = r;
  block->first = 1;
  block->last = static_cast<WORD>(slot);
  return block;
}

const RealPlotFrame kSize0 = BitmapPlotFrame(RealGeometry(0), false);

TEST(RealTickTest, PackedTimesAndTheRecordsThatCountAsEmpty) {
  // From the top, the fields take 12 bits for the year, 4 for the month, 5 for the day, 5 for the
  // hour and 6 for the minute: 0x7D4 is 2004, and the rest splits into 3, 15, 10 and 30. A later
  // time is therefore a larger number.
  EXPECT_EQ(PackRealTime({2004, 3, 15, 10, 30}), 0x7D437A9Eu);
  const RealTime t = UnpackRealTime(0x7D437A9E);
  EXPECT_EQ(t.year, 2004);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 15);
  EXPECT_EQ(t.hour, 10);
  EXPECT_EQ(t.minute, 30);
  EXPECT_TRUE(IsShownRecord(Tick(2, 29, 9, 0, 0)));  // a leap day, price 0
  EXPECT_FALSE(IsShownRecord({0, 100}));           // an empty slot
  EXPECT_FALSE(IsShownRecord(Tick(3, 15, 10, 30, -1)));
  EXPECT_FALSE(IsShownRecord({PackRealTime({2003, 2, 29, 9, 0}), 1}));
  EXPECT_FALSE(IsShownRecord({PackRealTime({2004, 13, 1, 9, 0}), 1}));
  EXPECT_FALSE(IsShownRecord({PackRealTime({2004, 4, 31, 9, 0}), 1}));
  EXPECT_FALSE(IsShownRecord({PackRealTime({2004, 4, 1, 24, 0}), 1}));
  EXPECT_FALSE(IsShownRecord({PackRealTime({2004, 4, 1, 9, 60}), 1}));
}

// AUTO centres the scale on the middle price with 1.2 times the spread: 1005 and 995 give 1000
// plus and minus 6, so 90 pixels over 12 yen make 7.5. The percent modes take their share of the
// middle price on either side. A line on the lower edge is not counted: 1006 down to 996 in steps
// of 2 makes 6.
TEST(RealScaleTest, TopPixelsPerYenAndGrid) {
  struct Case {
    LONG high, low;
    int mode, plotHeight;
    LONGLONG top;
    double pixelsPerYen;
    int gridCount;
    LONGLONG firstGrid;
    // -1 marks a case with a single grid line. Positions are truncated: 50 yen at 0.45 pixels is
    // 22.5 and gives 22.
    int secondY;
  };
  const Case cases[] = {
      {1005, 995, 0, 90, 1006, 7.5, 6, 1006, 15},   // AUTO round 1000: step 2
      {1005, 995, 9, 90, 1006, 7.5, 6, 1006, 15},   // an unknown mode is AUTO
      {1005, 995, 1, 90, 1100, 0.45, 4, 1100, 22},  // 10 %: range 200, step 50
      {1005, 995, 2, 180, 1050, 1.8, 5, 1040, 54},  // 5 %: range 100, step 20
      {1005, 995, 3, 90, 1025, 1.8, 5, 1020, 27},   // 2.5 %: range 50, step 10
      {1005, 995, 4, 90, 1010, 4.5, 4, 1010, 22},   // 1 %: range 20, step 5
      {55, 45, 4, 90, 51, 45.0, 1, 50, -1},         // 1 % below 100: top + 1, half the height
      {24, 14, 2, 90, 20, 45.0, 1, 20, -1},         // 5 % below 20
      {12000, 0, 0, 270, 13200, 270.0 / 14400, 6, 12500, 60},  // step 2500
  };
  for (const Case& c : cases) {
    const RealPriceScale s = CalcScale(c.high, c.low, c.mode, c.plotHeight);
    SCOPED_TRACE(testing::Message() << c.high << "/" << c.low << " mode " << c.mode);
    EXPECT_EQ(s.top, c.top);
    EXPECT_DOUBLE_EQ(s.pixelsPerYen, c.pixelsPerYen);
    ASSERT_EQ(s.gridCount, c.gridCount);
    EXPECT_EQ(s.grid[0].price, c.firstGrid);
    if (c.secondY >= 0) {
      EXPECT_EQ(s.grid[1].y, c.secondY);
    }
  }
}

// The worst case just before the step grows is 999999 / 25000, a little under 40; at 1000000 the
// step jumps to 250000, which leaves 4.
TEST(RealScaleTest, GridStepsBeyondTheTableKeepUnderFortySteps) {
  EXPECT_EQ(RealGridStep(0), 2);
  EXPECT_EQ(RealGridStep(13), 5);
  EXPECT_EQ(RealGridStep(112499), 20000);
  EXPECT_EQ(RealGridStep(999998), 25000);
  EXPECT_EQ(RealGridStep(999999), 25000);
  EXPECT_EQ(RealGridStep(1000000), 250000);
  EXPECT_EQ(RealGridStep(20000000), 2500000);
  // A huge span still makes at most 16 lines.
  EXPECT_LE(CalcScale(2000000000, 0, 0, 90).gridCount, kRealMaxGrid);
}

// Both blocks are widened by 5 yen each way, since a spread of zero would leave nothing to divide
// the height by. The low stops at 0: 3 - 5 does not become -2. The price 1000 lies 6 yen under the
// top, 6 * 7.5 = 45 pixels down.
TEST(RealPlotTest, EqualPricesAreWidenedAndLowPricesDrawnInAuto) {
  RealChartPlot plot;
  auto flat = BlockOf({Tick(3, 15, 9, 0, 1000), Tick(3, 15, 9, 1, 1000)});
  ASSERT_EQ(BuildRealPlot(*flat, 0, kSize0, plot), 2);
  EXPECT_EQ(plot.high, 1005);
  EXPECT_EQ(plot.low, 995);
  EXPECT_EQ(plot.scale.top, 1006);
  EXPECT_EQ(plot.points[0].y, 45);

  auto cheap = BlockOf({Tick(3, 15, 9, 0, 3), Tick(3, 15, 9, 5, 8)});
  ASSERT_EQ(BuildRealPlot(*cheap, 2, kSize0, plot), 2);
  EXPECT_EQ(plot.mode, 0);
  EXPECT_EQ(plot.high, 13);
  EXPECT_EQ(plot.low, 0);
}

// Only days that have records take a column, so the 12th, 15th and 16th stand side by side and the
// 11th, the fourth newest, is dropped. A column is 76 pixels: a margin of 4 and 72 for the 360
// minutes from 9:00 to 15:00.
TEST(RealPlotTest, ThreeNewestDaysInTimeOrderAtTheirPlaces) {
  RealChartPlot plot;
  auto block = BlockOf({Tick(3, 11, 14, 0, 900), Tick(3, 12, 9, 0, 1000), Tick(3, 12, 10, 30, 1010),
                        Tick(3, 15, 8, 50, 1020), Tick(3, 16, 15, 0, 990)});
  ASSERT_EQ(BuildRealPlot(*block, 0, kSize0, plot), 4);
  ASSERT_EQ(plot.dayCount, 3);
  EXPECT_EQ(plot.days[0], 12);
  EXPECT_EQ(plot.days[1], 15);
  EXPECT_EQ(plot.days[2], 16);
  EXPECT_EQ(plot.points[0].price, 1000);
  EXPECT_EQ(plot.points[0].x, 4);                 // 9:00 of the first day
  EXPECT_EQ(plot.points[1].x, 4 + 18);            // 10:30: 90 minutes at 0.2 px
  EXPECT_EQ(plot.points[2].x, 76 + 4);            // before 9:00 stays at the day's start
  EXPECT_EQ(plot.points[3].x, 2 * 76 + 4 + 72);   // 15:00 ends the day
  EXPECT_EQ(plot.points[3].day, 2);
}

TEST(RealPlotTest, DamagedRingsAndRecordsPlotNothingOfThem) {
  RealChartPlot plot;
  // 0x12345678 unpacks to hour 25 and the third price is negative; both records are skipped and
  // the good ones around them still plot.
  auto block = BlockOf({Tick(3, 15, 9, 0, 1000), {0x12345678, 5}, Tick(3, 15, 9, 2, -5), Tick(3, 15, 9, 3, 1010)});
  EXPECT_EQ(BuildRealPlot(*block, 0, kSize0, plot), 2);
  // Slots run from 1 to 800, so an end of 801 or 0 makes the whole ring unusable, although its
  // records are unchanged.
  block->last = 801;
  EXPECT_EQ(BuildRealPlot(*block, 0, kSize0, plot), 0);
  block->last = 0;
  EXPECT_EQ(BuildRealPlot(*block, 0, kSize0, plot), 0);
}

// The first position shows the newest days: three days of 76 pixels less the 152 in view leave 76.
// A single day needs no scrolling and gives 0.
TEST(RealPlotTest, ScrollPositions) {
  EXPECT_EQ(FirstRealScrollPosition(RealGeometry(0), false, 3), 76);
  EXPECT_EQ(FirstRealScrollPosition(RealGeometry(0), false, 1), 0);
  EXPECT_EQ(FirstRealScrollPosition(RealGeometry(2), true, 3), 456 * 3 - 456);
  struct Case {
    int position, oldSize, newSize;
    bool oldOneDay, newOneDay;
    int maximum, expected;
  };
  // Positions scale with size + 1, so 60 goes from size 1 to size 0 as 60 * 1 / 2 = 30. Changing
  // to one-day view doubles them and changing back halves them; the result is then kept between 0
  // and the maximum, which turns 150 into 80 and -4 into 0.
  const Case cases[] = {
      {60, 1, 0, false, false, 80, 30},  {60, 2, 0, false, false, 80, 20},   {30, 0, 1, false, false, 160, 60},
      {90, 2, 1, false, false, 160, 60}, {30, 0, 2, false, false, 240, 90},  {60, 1, 2, false, false, 240, 90},
      {80, 0, 0, false, true, 312, 160}, {300, 0, 0, true, false, 80, 80},  {-4, 0, 0, false, false, 80, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RescaledRealScrollPosition(c.position, c.oldSize, c.newSize, c.oldOneDay, c.newOneDay, c.maximum),
              c.expected)
        << c.position << " " << c.oldSize << "->" << c.newSize;
  }
}

TEST(RealDumpTest, AFullRingListsEightHundredLinesNewestFirst) {
  auto block = std::make_unique<RealBlock>();
  // The price equals the slot number, so a listed record can be recognised by its price.
  for (int slot = 1; slot <= kRealRingSize; ++slot) block->records[slot - 1] = Tick(3, 15, 9, 0, slot);
  // The ring has wrapped: the newest record is in slot 3 and the oldest in slot 4, so the list
  // runs 3, 2, 1, 800 and on down to 4.
  block->first = 4;
  block->last = 3;
  WORD slots[kRealRingSize];
  ASSERT_EQ(RealDumpSlots(*block, slots), 800);
  EXPECT_EQ(slots[0], 3);
  EXPECT_EQ(slots[2], 1);
  EXPECT_EQ(slots[3], 800);
  EXPECT_EQ(slots[799], 4);
  EXPECT_EQ(RealDumpLine(Tick(3, 5, 9, 7, 1234)), "2004/ 3/ 5   9:07    1234");

  block->records[1].price = -3;  // a damaged record is no line
  EXPECT_EQ(RealDumpSlots(*block, slots), 799);
  block->first = 0;
  EXPECT_EQ(RealDumpSlots(*block, slots), 0);
}

// The area is 90 % of the page width, centred. A line needs 78 characters, and 900 / 78 is 11:
// characters 11 wide keep the font height of 30, while 20 is too wide and the height drops to 900
// / 39 = 23.
TEST(RealDumpTest, PrintAreaAndTable) {
  const RealDumpArea narrow = RealDumpPrintArea(1000, 2000, 30, 20);
  EXPECT_EQ(narrow.width, 900);
  EXPECT_EQ(narrow.left, 50);
  EXPECT_EQ(narrow.fontHeight, 900 / 39);  // 20 is wider than 900 / 78
  EXPECT_EQ(RealDumpPrintArea(1000, 2000, 30, 11).fontHeight, 30);

  // Two blocks of 30 rows: 58 lines a page, 100 lines on 2 pages.
  RealDumpTable t{};
  const RealDumpArea area{0, 0, 800, 610, 16};
  ASSERT_TRUE(RealDumpTableLayout(area, 900, 700, 16, 10, 100, t));
  EXPECT_EQ(t.rowHeight, 20);
  EXPECT_EQ(t.blockWidth, 390);
  EXPECT_EQ(t.blocks, 2);
  EXPECT_EQ(t.rows, 30);
  // One row of each block goes to its heading: 2 * (30 - 1) = 58.
  EXPECT_EQ(t.linesPerPage, 58);
  EXPECT_EQ(t.pages, 2);
  EXPECT_EQ(t.left, (900 - 780) / 2);
  // Centring uses the 30 whole rows, 600 high, and not the 610 of the area.
  EXPECT_EQ(t.top, (700 - 600) / 2);
  // An empty list is a valid layout with no pages, unlike the refusals below.
  ASSERT_TRUE(RealDumpTableLayout(area, 900, 700, 16, 10, 0, t));
  EXPECT_EQ(t.pages, 0);

  // A page that holds no block, or no line under the heading, is refused.
  EXPECT_FALSE(RealDumpTableLayout({0, 0, 389, 610, 16}, 900, 700, 16, 10, 100, t));
  // A height of 39 holds one row of 20, which the heading takes.
  EXPECT_FALSE(RealDumpTableLayout({0, 0, 800, 39, 16}, 900, 700, 16, 10, 100, t));
  // Zero character sizes must be refused before the block width and row height are used as
  // divisors.
  EXPECT_FALSE(RealDumpTableLayout({0, 0, 800, 610, 0}, 900, 700, 0, 0, 100, t));
}

}  // namespace
