// What a board cell shows: its line texts and colours, the header's mark and name, the change
// bar's span and the lamps' colours.
#include "realtime/engine/board_cell_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// A plain quoted issue with no marks and no changes, from which the cases below depart one detail
// at a time.
IssueEntry Quoted() {
  IssueEntry e{};
  e.code = 7203;
  e.status = ISSUE_HAS_QUOTE;
  e.open = 1200;
  e.high = 1250;
  e.low = 1190;
  e.current = 1230;
  e.hasTime = 1;
  // Hour and minute share one word, 10 << 8 | 30 for 10:30. With hasTime cleared the same bytes
  // are read as month and day, so 3 << 8 | 21 shows as 3/21.
  e.quoteTime = 10 << 8 | 30;
  return e;
}

enum Line { kCurrent, kChange, kSixth };

struct TextCase {
  const char* what;
  Line line;
  // Edits the fresh issue and layout before the line is built, since some cases depend on the
  // display mode and others on the issue's own state.
  std::function<void(IssueEntry&, CBoardLayout&)> set;
  const char* text;
  // A COLORREF keeps blue in the high byte and red in the low one: 0x0000FF is red and 0xFFFF00 is
  // cyan.
  COLORREF color;
};

TEST(BoardCellText, LinesShowTheirTextInTheirColour) {
  using namespace BoardMode;
  // Percentages are stored in tenths, so 15 shows as +1.5%, and 1234 as 123% without its decimal.
  // Prices in hundreds are cut, not rounded: -2590 becomes -25. The padding is part of the
  // expected text, because the cell lines are right-aligned.
  const TextCase cases[] = {
      {"ratio of 100 % and more in whole per cent", kChange,
       [](IssueEntry& e, CBoardLayout& b) { b.displayMode |= Ratio, e.pctClose = 1234; }, "  123%", 0x0000FF},
      {"ratio below 100 % with a decimal and a sign", kChange,
       [](IssueEntry& e, CBoardLayout& b) { b.displayMode |= Ratio, e.pctClose = 15; }, " +1.5%", 0x0000FF},
      {"a fall in yen", kChange, [](IssueEntry& e, CBoardLayout&) { e.changeClose = -25; }, "   -25", 0xFFFF00},
      {"no change", kChange, [](IssueEntry&, CBoardLayout&) {}, "     0", 0xFFFFFF},
      {"yen in hundreds for a price unit of 100", kChange,
       [](IssueEntry& e, CBoardLayout&) { e.flags = ISSUE_PRICE_UNIT_100, e.changeClose = -2590; }, "   -25",
       0xFFFF00},
      {"the state mark replaces the change", kChange,
       [](IssueEntry& e, CBoardLayout&) { e.marks[MARK_STATE] = 7, e.changeClose = 40; }, "   ﾃｲｼ", 0x00FF00},
      {"against the open once it traded", kChange,
       [](IssueEntry& e, CBoardLayout& b) {
         // The previous close has to be switched off as the open is switched on, since both are
         // bits of the same mode. The trading bit is what makes the change against the open
         // visible; the next case leaves it out.
         b.displayMode = (b.displayMode & ~PreviousClose) | TodaysOpen, e.status |= ISSUE_TRADING, e.changeOpen = 30;
       },
       "    30", 0x8000FF},
      {"against the open before it traded: the blank state mark", kChange,
       [](IssueEntry& e, CBoardLayout& b) { b.displayMode = (b.displayMode & ~PreviousClose) | TodaysOpen, e.changeOpen = 30; },
       "      ", 0x00FF00},
      {"a mark beyond the table shows blank", kChange,
       [](IssueEntry& e, CBoardLayout&) { e.marks[MARK_STATE] = 200; }, "      ", 0x00FF00},
      {"the time of today", kSixth, [](IssueEntry&, CBoardLayout&) {}, " 10:30", 0xFFFFFF},
      {"the date of an older quote", kSixth,
       [](IssueEntry& e, CBoardLayout&) { e.hasTime = 0, e.quoteTime = 3 << 8 | 21; }, "  3/21", 0xFFFFFF},
      {"a final price", kSixth, [](IssueEntry& e, CBoardLayout&) { e.status |= ISSUE_FINAL_QUOTE; }, " 確定 ",
       0xFFFFFF},
      {"the volume in thousands", kSixth,
       [](IssueEntry& e, CBoardLayout& b) { b.volumeOrTime = 1, e.volume = 12.5; }, "  12.5", 0xFFFFFF},
      {"the volume of unit 1", kSixth,
       [](IssueEntry& e, CBoardLayout& b) { b.volumeOrTime = 1, e.flags = ISSUE_VOLUME_UNIT_ONE, e.volume = 12.5; },
       " 12500", 0xFFFFFF},
      {"a volume mark leaves the line empty", kSixth,
       [](IssueEntry& e, CBoardLayout& b) { b.volumeOrTime = 1, e.marks[MARK_FIFTH] = 3, e.volume = 12.5; }, "",
       0xFFFFFF},
      {"the current price", kCurrent, [](IssueEntry&, CBoardLayout&) {}, "  1230", 0x00FFFF},
      {"the current price in hundreds", kCurrent,
       [](IssueEntry& e, CBoardLayout&) { e.flags = ISSUE_PRICE_UNIT_100, e.current = 123456; }, "  1234", 0x00FFFF},
      {"a special quote replaces the price", kCurrent,
       [](IssueEntry& e, CBoardLayout&) { e.marks[MARK_CURRENT] = 5; }, "  ﾄｸｶｲ", 0x00FFFF},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Issue and layout are rebuilt for each case so that no mode or mark carries over to the next.
    IssueEntry e = Quoted();
    CBoardLayout b(1);
    c.set(e, b);
    const BoardLine line = c.line == kChange  ? BoardChangeLine(e, b)
                           : c.line == kSixth ? BoardSixthLine(e, b)
                                              : BoardPriceLine(e, MARK_CURRENT, b);
    EXPECT_STREQ(line.text, c.text);
    EXPECT_EQ(line.color, c.color);
  }
}

// The limit counts bytes, not characters, and a double-byte character is never split. For ABCDE電機
// five letters fit, and 電 would need bytes six and seven, so five bytes are shown. With fullName
// set the limit is not six, and all 12 bytes count.
TEST(BoardCellText, TheHeaderShowsTheMarketMarkAndAtMostSixBytesOfTheName) {
  EXPECT_STREQ(BoardMarketMark(0), "１");
  EXPECT_STREQ(BoardMarketMark(5), "JQ");
  EXPECT_STREQ(BoardMarketMark(7), "");
  const struct {
    const char* name;
    LONG fullName;
    std::size_t shown;
  } names[] = {
      {"トヨタ", 0, 6},             // three full-width characters: whole
      {"トヨタ自動車", 0, 6},       // cut after the third character
      {"ABCﾃﾞﾝｷ", 0, 6},            // half-width letters count one byte each
      {"ABCDE電機", 0, 5},          // the sixth byte is half of 電: left out
      {"トヨタ自動車", 1, 12},      // the whole name in the narrow font
  };
  for (const auto& n : names) {
    SCOPED_TRACE(n.name);
    EXPECT_EQ(BoardNameLength(n.name, n.fullName), n.shown);
  }
}

// Reduces a bar to its vertical extent for comparison; the rectangle is not read when nothing is
// drawn.
std::string Span(const BoardBar& bar) {
  return bar.drawn ? std::to_string(bar.rect.top) + "-" + std::to_string(bar.rect.bottom) : "none";
}

TEST(BoardCellText, TheBarSpansTheChangeFromTheBottomOrTheMiddle) {
  using namespace BoardMode;
  // The stored change is in tenths of a per cent, and 100 already fills the available height. From
  // the bottom, 50 takes 96 * 50 / 100 = 48, so the top is 137 - 48 = 89. A split bar has 48 on
  // either side of the centre: -30 takes 14 after truncation and runs from 89 to 103. Larger
  // changes stop at the edge, as 250 and -999 show.
  const RECT bar{57, 41, 65, 137};  // size 1: 96 high, centre 89
  const struct {
    DWORD mode;
    SHORT pct;
    const char* span;
    COLORREF color;
  } cases[] = {
      {PreviousClose | BarFromBottom | BarRaised, 250, "41-137", 0x0000FF},  // +25 % fills it
      {PreviousClose | BarFromBottom | BarRaised, 50, "89-137", 0x0000FF},
      {PreviousClose | BarSplit | BarFlat, -30, "89-103", 0xFFFF00},         // 30 % of the half below
      {PreviousClose | BarSplit | BarFlat, 30, "75-89", 0x0000FF},
      {PreviousClose | BarSplit | BarFlat, -999, "89-137", 0xFFFF00},
      {PreviousClose | BarFromBottom | BarRaised, 0, "none", 0},
      {PreviousClose | BarFromBottom, 50, "none", 0},  // no drawing style
      {BarFromBottom | BarRaised, 50, "none", 0},      // no base
      {PreviousClose | BarRaised, 50, "41-137", 0x0000FF},  // no shape: the whole bar
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.pct));
    CBoardLayout b(1);
    b.displayMode = c.mode;
    IssueEntry e = Quoted();
    e.pctClose = c.pct;
    const BoardBar shape = BoardBarShape(e, b, bar);
    EXPECT_EQ(Span(shape), c.span);
    // Colour has a meaning only for a drawn bar, so the 0 in the undrawn rows is not compared.
    if (shape.drawn) {
      EXPECT_EQ(shape.color, c.color);
    }
  }
  // Today's open: the bar follows its stored change even before the issue traded.
  CBoardLayout b(1);
  b.displayMode = TodaysOpen | BarFromBottom | BarFlat;
  IssueEntry e = Quoted();
  // The trading bit is not set, so the text line would show a blank mark here, yet the bar is
  // drawn. A change of -100 fills the full height.
  e.pctOpen = -100;
  const BoardBar shape = BoardBarShape(e, b, bar);
  EXPECT_EQ(Span(shape), "41-137");
  // A fall against the open has its own colour, different from the 0xFFFF00 used against the
  // previous close.
  EXPECT_EQ(shape.color, 0xFF8000u);
}

TEST(BoardCellText, LampsAreLitInPhaseOneAndDarkInPhaseZero) {
  // The lamps run red, orange, yellow. The dark row keeps each hue at about a quarter of its
  // strength, 0xFF becoming 0x40 and 0x80 becoming 0x20.
  const COLORREF lit[3] = {0x0000FF, 0x0080FF, 0x00FFFF};
  const COLORREF dark[3] = {0x000040, 0x002040, 0x004040};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(ChangeLampColors(k, 1).fill, lit[k]);
    // The edge colours are the same for all three lamps; the fill is what tells them apart.
    EXPECT_EQ(ChangeLampColors(k, 1).dark, 0x000080u);
    EXPECT_EQ(ChangeLampColors(k, 0).fill, dark[k]);
    EXPECT_EQ(ChangeLampColors(k, 0).light, 0x808080u);
  }
  EXPECT_EQ(AlarmLampColors(true).fill, 0xE100E1u);
  EXPECT_EQ(AlarmLampColors(false).fill, 0x400040u);
  // The lamp's number selects the status bit it stands for, so changing the order of the lamps
  // means changing this mapping and the colours together.
  EXPECT_EQ(ChangeLampBit(0), ISSUE_HIGH_CHANGED);
  EXPECT_EQ(ChangeLampBit(1), ISSUE_CURRENT_CHANGED);
}

}  // namespace
