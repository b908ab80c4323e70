// The journal's command ids inside the asset view: the filter bar's pop-up menus and what the
// view's parts tell the view. The journal's menu and bar commands are the main window's
// (resources/frame_commands.h).
#pragma once

#include "platform/win/types.h"

// The parts tell the asset view: rebuild the rows after a filter change, lay out again after the
// totals list gained or lost its scroll bar.
inline constexpr UINT ID_ASSET_FILTER_CHANGED = 5100;
inline constexpr UINT ID_ASSET_TOTALS_WIDTH_CHANGED = 5101;

// The filter bar's menus, all inside ID_FILTER_FIRST-ID_FILTER_LAST.
inline constexpr UINT ID_FILTER_FIRST = 1056;
inline constexpr UINT ID_FILTER_LAST = 1135;
// Trade kind: all, cash, margin buy, margin sell.
inline constexpr UINT ID_FILTER_KIND_ALL = 1056;
inline constexpr UINT ID_FILTER_KIND_CASH = 1057;
inline constexpr UINT ID_FILTER_KIND_MARGIN_BUY = 1058;
inline constexpr UINT ID_FILTER_KIND_MARGIN_SELL = 1059;
// Trade state: all, settled, held.
inline constexpr UINT ID_FILTER_STATE_ALL = 1072;
inline constexpr UINT ID_FILTER_STATE_SETTLED = 1073;
inline constexpr UINT ID_FILTER_STATE_HELD = 1074;
// Tax: all, withheld, declared.
inline constexpr UINT ID_FILTER_TAX_ALL = 1088;
inline constexpr UINT ID_FILTER_TAX_WITHHELD = 1089;
inline constexpr UINT ID_FILTER_TAX_DECLARED = 1090;
// Buying and settling years: all, then the menu's year and the nine before it.
inline constexpr UINT ID_FILTER_BUY_YEAR_ALL = 1104;
inline constexpr UINT ID_FILTER_BUY_YEAR_FIRST = 1105;
inline constexpr UINT ID_FILTER_SETTLE_YEAR_ALL = 1120;
inline constexpr UINT ID_FILTER_SETTLE_YEAR_FIRST = 1121;
inline constexpr UINT kFilterYears = 10;
