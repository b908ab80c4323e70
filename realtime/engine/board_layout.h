// CBoardLayout: the one object every cell of the stock board shares. It holds the board's display
// settings (registry section "DEduvi"), loaded and saved with the profile, and the geometry of one
// cell and of one row-label cell in cell-local pixels for the cell size. The board window makes
// the two fonts from the descriptions here and measures the main one for the size of the font.
#pragma once

#include "platform/win/logfont.h"
#include "platform/win/profile.h"
#include "platform/win/types.h"

// Display mode bits: exactly one bit of each pair is set.
namespace BoardMode {
constexpr DWORD PreviousClose = 0x0001;  // 前日比
constexpr DWORD TodaysOpen = 0x0002;     // 当日比
constexpr DWORD Ratio = 0x0008;          // 比率 (clear: 差額)
constexpr DWORD BarFromBottom = 0x0100;
constexpr DWORD BarSplit = 0x0200;  // 上下分離ｸﾞﾗﾌ
constexpr DWORD BarFlat = 0x1000;
constexpr DWORD BarRaised = 0x2000;  // 立体ｸﾞﾗﾌ
}  // namespace BoardMode

// The part rectangles of a cell, in their order.
enum BoardPart {
  kBoardMarketBox,
  kBoardCodeBox,
  kBoardNameBox,
  kBoardBody,
  kBoardBar,
  kBoardLamp1,  // high changed
  kBoardLamp2,  // current changed
  kBoardLamp3,  // low changed
  kBoardLamp4,  // drawn dark only
  kBoardLamp5,  // the price alarm
  kBoardPriceLine1,  // open, high, low, current, change, time or volume
  kBoardPartCount = kBoardPriceLine1 + 6,
};

class CBoardLayout {
 public:
  explicit CBoardLayout(LONG size);

  // Sets the cell's size, rectangle, parts and the font height for a cell size: 0, 2, -1 (from the
  // measured W and H), any other value size 1.
  void BuildCell(LONG size);
  // Sets the row label's size, rectangle and six line rectangles for a cell size.
  void BuildLabel(LONG size);
  // Moves the cell rectangle and its parts (not the label's).
  void OffsetCell(LONG dx, LONG dy);
  // A copy of rect grown by dx, dy on each side.
  static RECT InflatedCopy(RECT rect, LONG dx, LONG dy);
  // The two board fonts for the cell size: a fixed size sets the font height and gives the fixed
  // face; size -1 gives the board font and, for the narrow one, its width made a quarter of its
  // height (a negative result taken as its magnitude).
  void MakeFontSpecs(LOGFONT* main, LOGFONT* narrow);

  LONG cellSize;       // "BoardSize": 0, 1, 2 the fixed sizes, -1 the size of the board font
  DWORD displayMode;   // "GraphMode", BoardMode bits
  WORD volumeOrTime;   // "TimeOrVolume": 0 the sixth line shows the time, 1 the volume
  COLORREF colBase;    // "ColBase" and the thirteen colours after it
  COLORREF colHajime;
  COLORREF colTakane;
  COLORREF colYasune;
  COLORREF colGenzai;
  COLORREF colZenhiUp;
  COLORREF colZenhiDown;
  COLORREF colZenhiSame;
  COLORREF colTouhiUp;
  COLORREF colTouhiDown;
  COLORREF colDekiZen;
  COLORREF colDekiGo;
  COLORREF colTime;
  COLORREF colMoji;
  LONG blinkPhase = 0;  // flipped by the board's blink timer
  LONG dataFlash;       // "DataFlashFlg": the blink repaints the price lines too
  LOGFONT boardFont;    // the font values from "FontHeight": the user's font for size -1
  LONG fullName;        // "FullNameFlg": 1 the whole name in the narrow font, 0 its first six bytes

  LONG fontHeight = 16;  // 12, 16, 20 for the fixed sizes
  LONG charWidth = 0;    // W: measured from the main font, for size -1
  LONG charHeight = 0;   // H
  LONG cellWidth = 0;
  LONG cellHeight = 0;
  RECT cellRect{};
  RECT parts[kBoardPartCount]{};
  LONG labelWidth = 0;
  LONG labelHeight = 0;
  RECT labelRect{};
  RECT labelLines[6]{};
};

extern CBoardLayout g_boardLayout;

// Reads section "DEduvi" in its order: the layout's values and "FlashTime" (SysEnv); a value out
// of its range takes its default.
void LoadBoardLayout(const ApplicationProfile& profile);
// Writes the same values in the same order.
void SaveBoardLayout(ApplicationProfile& profile);
