// The intraday chart window's command ids: its tool bar's buttons and its cursor keys.
#pragma once

#include "platform/win/types.h"

// Tool-bar commands.
inline constexpr UINT ID_REAL_SIZE1 = 1400;
inline constexpr UINT ID_REAL_SIZE2 = 1401;
inline constexpr UINT ID_REAL_SIZE3 = 1402;
inline constexpr UINT ID_REAL_WIDTH = 1403;
inline constexpr UINT ID_REAL_WIDTH2 = 1404;  // a string without a button or a handler
inline constexpr UINT ID_REAL_RATIO_UP = 1405;
inline constexpr UINT ID_REAL_RATIO_DOWN = 1406;
inline constexpr UINT ID_REAL_DUMP = 1407;
inline constexpr UINT ID_REAL_PRINT = 1408;
// Cursor keys; Down, Page Down, Page Up and Up are bound without a handler.
inline constexpr UINT ID_REAL_CURSOR_DOWN = 1750;
inline constexpr UINT ID_REAL_CURSOR_TOGGLE = 1751;
inline constexpr UINT ID_REAL_CURSOR_LEFT = 1752;
inline constexpr UINT ID_REAL_CURSOR_FIRST = 1753;
inline constexpr UINT ID_REAL_CURSOR_PAGE_DOWN = 1754;
inline constexpr UINT ID_REAL_CURSOR_PAGE_UP = 1755;
inline constexpr UINT ID_REAL_CURSOR_RIGHT = 1756;
inline constexpr UINT ID_REAL_CURSOR_LAST = 1757;
inline constexpr UINT ID_REAL_CURSOR_UP = 1758;
