// CBoardLayout: the one object every cell of the stock board shares. It holds the board's display
// settings (registry section "DEduvi"), loaded and saved with the profile; the cell geometry and
// the board's fonts join it with the board window.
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

class CBoardLayout {
 public:
  explicit CBoardLayout(LONG size);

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
};

extern CBoardLayout g_boardLayout;

// Reads section "DEduvi" in its order: the layout's values and "FlashTime" (SysEnv); a value out
// of its range takes its default.
void LoadBoardLayout(const ApplicationProfile& profile);
// Writes the same values in the same order.
void SaveBoardLayout(ApplicationProfile& profile);
