// What one stock board cell shows, as plain functions of the issue's entry and the board's
// settings: the texts and colours of the six price lines, the header's market mark and name, the
// change bar's shape and the lamps' colours. The cell painter draws what these give.
#pragma once

#include <cstddef>

#include "issuedata/engine/issue_entry.h"
#include "platform/win/types.h"
#include "realtime/engine/board_layout.h"

// The fill of a name box whose issue is both current and marked (under black text, set apart from
// the current and the marked colours). The issue list uses it too.
constexpr COLORREF kCurrentMarkedColor = 0x8080FF;

// One price line: its text (empty for none) and colour.
struct BoardLine {
  char text[56];  // room for any formatted number and its sign
  COLORREF color;
};

// Line 1-4 (index 0-3: open, high, low, current): the quote mark's short text when the line has
// one, else the price (in hundreds for an issue of price unit 100).
BoardLine BoardPriceLine(const IssueEntry& e, int index, const CBoardLayout& layout);
// Line 5: the change against the previous close or today's open, in per cent or yen, or the state
// mark; empty when neither base is chosen.
BoardLine BoardChangeLine(const IssueEntry& e, const CBoardLayout& layout);
// Line 6: the quote time (or date, " 確定 ", "週集計"), or the volume; empty volume under a mark.
BoardLine BoardSixthLine(const IssueEntry& e, const CBoardLayout& layout);

// The header's market mark ("１", "２", "大", "Ｍ", "HC", "JQ"; blank for another number).
const char* BoardMarketMark(int market);
// The bytes of the name shown: the whole name (at most 12 bytes) with the full name set, else at
// most six bytes, never half a double-byte character.
std::size_t BoardNameLength(const char* name, LONG fullName);

// The change bar inside the bar rectangle: nothing drawn when the base or the style is missing or
// the change is 0.
struct BoardBar {
  bool drawn;
  RECT rect;
  COLORREF color;
};
BoardBar BoardBarShape(const IssueEntry& e, const CBoardLayout& layout, RECT bar);

// Fill and edge colours of a lamp box.
struct LampColors {
  COLORREF fill, light, dark;
};
// Lamp 1-5 (index 0-4) unlit, as the empty cell shows them.
LampColors DarkLampColors(int index);
// A change lamp (index 0-2) in a blink phase: lit in phase 1, dark in phase 0.
LampColors ChangeLampColors(int index, LONG phase);
// The alarm lamp: lit while the price alarm is on.
LampColors AlarmLampColors(bool alarmOn);
// The status bit whose lamp (index 0-2) blinks: high, current, low.
WORD ChangeLampBit(int index);
