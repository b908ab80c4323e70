/*
 * Turns an issue's entry and the board's settings into texts, colours and shapes, without drawing
 * or changing anything. The price, change and sixth lines each decide first whether a mark or a
 * fixed word takes the place of the number, then format the number into about six columns. The
 * change line and the bar read the same display mode and test the previous close before today's
 * open, so both show the same base. The lamp functions share one index order, which ties a status
 * bit to its colours.
 */
#include "realtime/engine/board_cell_text.h"

#include <cstdio>
#include <cstring>

#include "issuedata/engine/number_format.h"
#include "issuedata/engine/quote_mark_table.h"
#include "platform/win/cp932_chars.h"

namespace {

// The short text of a mark; a mark beyond the table (a damaged snapshot) shows blank.
const char* MarkText(BYTE mark) { return mark < kMaxQuoteMarks ? g_quoteMarkTable.halfWidth[mark] : ""; }

BoardLine MarkLine(BYTE mark, COLORREF color) {
  BoardLine line{{}, color};
  const char* text = MarkText(mark);
  // The precision ends the text at 8 bytes even if its table field has no 0 byte; shorter texts
  // are set right in six columns, and an empty one gives six blanks.
  std::snprintf(line.text, sizeof line.text, "%6.*s", static_cast<int>(strnlen(text, 8)), text);
  return line;
}

bool PriceUnit100(const IssueEntry& e) { return (e.flags & ISSUE_PRICE_UNIT_100) != 0; }

// A change in 0.1 % (ratio) or yen, coloured by its sign.
BoardLine ChangeValue(const IssueEntry& e, bool ratio, SHORT tenths, LONG yen, COLORREF same, COLORREF down,
                      COLORREF up) {
  // The colour follows the number shown, not the raw change: 50 yen at price unit 100 is shown as
  // 0 and gets the colour for no change, while -250 is shown as -2 and gets the down colour.
  BoardLine line{{}, same};
  LONG shown;
  if (ratio) {
    shown = tenths;
    // From 100 % up the decimal is dropped to keep the width: 1234 tenths give "  123%", while 25
    // tenths are formatted from 2.5.
    if (tenths >= 1000) {
      std::snprintf(line.text, sizeof line.text, "%5d%%", tenths / 10);
    } else {
      char number[kFormattedNumberSize];
      FormatIndexValue(static_cast<float>(tenths) * 0.1f, number, 1, 1);
      std::snprintf(line.text, sizeof line.text, "%5s%%", number);
    }
  } else {
    shown = PriceUnit100(e) ? yen / 100 : yen;
    std::snprintf(line.text, sizeof line.text, "%6ld", static_cast<long>(shown));
  }
  line.color = shown == 0 ? same : shown < 0 ? down : up;
  return line;
}

}  // namespace

// index must be 0 to 3, as it picks the mark, the price and the colour without a check. A mark
// other than 0 hides the price but keeps the line's own colour.
BoardLine BoardPriceLine(const IssueEntry& e, int index, const CBoardLayout& b) {
  const LONG prices[4] = {e.open, e.high, e.low, e.current};
  const COLORREF colors[4] = {b.colHajime, b.colTakane, b.colYasune, b.colGenzai};
  if (e.marks[index] != 0) return MarkLine(e.marks[index], colors[index]);
  BoardLine line{{}, colors[index]};
  LONG price = prices[index];
  if (PriceUnit100(e)) price = static_cast<LONG>(static_cast<DWORD>(price) / 100);
  std::snprintf(line.text, sizeof line.text, "%6ld", static_cast<long>(price));
  return line;
}

BoardLine BoardChangeLine(const IssueEntry& e, const CBoardLayout& b) {
  const bool ratio = (b.displayMode & BoardMode::Ratio) != 0;
  if (b.displayMode & BoardMode::PreviousClose) {
    if (e.marks[MARK_STATE] != 0) return MarkLine(e.marks[MARK_STATE], b.colMoji);
    return ChangeValue(e, ratio, e.pctClose, e.changeClose, b.colZenhiSame, b.colZenhiDown, b.colZenhiUp);
  }
  if (b.displayMode & BoardMode::TodaysOpen) {
    // Against today's open there is a change only while the issue trades; until then the state
    // mark stands here. While it trades, the mark is not looked at.
    if (!(e.status & ISSUE_TRADING)) return MarkLine(e.marks[MARK_STATE], b.colMoji);
    return ChangeValue(e, ratio, e.pctOpen, e.changeOpen, b.colZenhiSame, b.colTouhiDown, b.colTouhiUp);
  }
  return BoardLine{{}, b.colMoji};
}

BoardLine BoardSixthLine(const IssueEntry& e, const CBoardLayout& b) {
  if (b.volumeOrTime == 0) {
    BoardLine line{{}, b.colTime};
    // The two bytes are hour and minute when hasTime is 1, else month and day: 0x0C1E gives "
    // 12:30" or " 12/30".
    const int high = e.quoteTime >> 8;
    const int low = e.quoteTime & 0xFF;
    if (e.status & ISSUE_FINAL_QUOTE) {
      std::snprintf(line.text, sizeof line.text, "%s", " 確定 ");
    } else if (e.status & ISSUE_WEEKLY_TOTAL) {
      std::snprintf(line.text, sizeof line.text, "%s", "週集計");
    } else if (e.hasTime == 1) {
      std::snprintf(line.text, sizeof line.text, " %02d:%02d", high, low);
    } else {
      std::snprintf(line.text, sizeof line.text, " %2d/%2d", high, low);
    }
    return line;
  }
  // Bit 0x0080 (the close's volume) comes only with a restored snapshot.
  BoardLine line{{}, (e.status & 0x0080) ? b.colDekiGo : b.colDekiZen};
  // The text stays empty under a mark, but the colour is already set.
  if (e.marks[MARK_FIFTH] != 0) return line;
  double volume = e.volume;
  if (e.flags & ISSUE_VOLUME_UNIT_ONE) volume *= 1000.0;
  char number[kFormattedNumberSize];
  FormatIndexValue(static_cast<float>(volume), number, 3, 0);
  std::snprintf(line.text, sizeof line.text, "%6s", number);
  return line;
}

const char* BoardMarketMark(int market) {
  static const char* const kMarks[6] = {"１", "２", "大", "Ｍ", "HC", "JQ"};
  return market >= 0 && market < 6 ? kMarks[market] : "";
}

std::size_t BoardNameLength(const char* name, LONG fullName) {
  const std::size_t length = strnlen(name, 12);
  if (fullName == 1 || length <= 6) return length;
  // Steps back from byte 6 to the start of a character: after one single-byte character,
  // double-byte ones start at 1, 3 and 5, so the cut falls to 5.
  std::size_t cut = 6;
  while (cut > 0 && !IsCharBoundary(std::string_view(name, length), cut)) --cut;
  return cut;
}

BoardBar BoardBarShape(const IssueEntry& e, const CBoardLayout& b, RECT bar) {
  BoardBar shape{false, bar, 0};
  const DWORD mode = b.displayMode;
  LONG v;
  if (mode & BoardMode::PreviousClose) {
    v = e.pctClose;
    shape.color = v > 0 ? b.colZenhiUp : b.colZenhiDown;
  } else if (mode & BoardMode::TodaysOpen) {
    v = e.pctOpen;
    shape.color = v > 0 ? b.colTouhiUp : b.colTouhiDown;
  } else {
    return shape;
  }
  // A zero change or a missing bar style leaves drawn false, though the colour is already chosen.
  if (v == 0 || !(mode & (BoardMode::BarFlat | BoardMode::BarRaised))) return shape;
  // The change is in 0.1 %, so the bar is full at 10 % either way and larger changes look the
  // same.
  v = v > 100 ? 100 : v < -100 ? -100 : v;
  const LONG h = bar.bottom - bar.top;
  // For a bar from 33 to 105 and a change of 5.0 % (v = 50), 72 * 50 / 100 = 36 puts the top at
  // 69. Split, the centre is 69 and the length 18: a rise fills 51 to 69, a fall 69 to 87. With
  // neither bit set the whole rectangle is filled.
  if (mode & BoardMode::BarFromBottom) {
    const LONG span = h * v / 100;
    shape.rect.top = bar.bottom - (span < 0 ? -span : span);
  } else if (mode & BoardMode::BarSplit) {
    const LONG centre = (bar.top + bar.bottom) / 2;
    const LONG d = ((h >> 1) * v / 100);
    const LONG dist = d < 0 ? -d : d;
    shape.rect.top = v > 0 ? centre - dist : centre;
    shape.rect.bottom = v > 0 ? centre : centre + dist;
  }
  shape.drawn = true;
  return shape;
}

LampColors DarkLampColors(int index) {
  // A COLORREF has red in its low byte, so 0x000040 is a dark red, and the first three are the dim
  // forms of ChangeLampColors' red, orange and yellow. index must be 0 to 4.
  static const COLORREF kFills[5] = {0x000040, 0x002040, 0x004040, 0x004000, 0x400040};
  return LampColors{kFills[index], 0x808080, 0x000000};
}

LampColors ChangeLampColors(int index, LONG phase) {
  static const COLORREF kLit[3] = {0x0000FF, 0x0080FF, 0x00FFFF};
  return phase == 1 ? LampColors{kLit[index], 0xFFFFFF, 0x000080} : DarkLampColors(index);
}

LampColors AlarmLampColors(bool alarmOn) {
  return alarmOn ? LampColors{0xE100E1, 0xFFFFFF, 0x800080} : DarkLampColors(4);
}

WORD ChangeLampBit(int index) {
  // The order must match kLit in ChangeLampColors, as both take the same lamp index.
  static const WORD kBits[3] = {ISSUE_HIGH_CHANGED, ISSUE_CURRENT_CHANGED, ISSUE_LOW_CHANGED};
  return kBits[index];
}
