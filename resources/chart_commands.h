// The stock chart window's command ids: what its menu, its keys and its bar send the frame, what
// the view's pop-up menu sends the view (the frame forwards its display commands as these), and
// what the view tells its frame. Plain numbers; the view's ids share numbers with the frame's
// notifications, as each window reads only its own.
#pragma once

#include "platform/win/types.h"

// The view tells its frame (WM_COMMAND).
inline constexpr UINT kChartNotifyTLines = 1092;   // once an issue's bars and lines are in; after line edits
inline constexpr UINT kChartNotifyBarKind = 1120;  // after a bar-kind change
inline constexpr UINT kChartNotifyScale = 1121;    // after a scale-mode change

// The view's pop-up menu.
inline constexpr UINT kChartCmdDay = 1056;
inline constexpr UINT kChartCmdWeek = 1057;
inline constexpr UINT kChartCmdMonth = 1058;
inline constexpr UINT kChartCmdFirstWidth = 1059;  // width sizes 0-6
inline constexpr UINT kChartCmdLastWidth = 1065;
inline constexpr UINT kChartCmdScaleFloat = 1066;     // 変動
inline constexpr UINT kChartCmdScaleAllFixed = 1067;  // 全体固定
inline constexpr UINT kChartCmdScaleFixed = 1068;     // 固定
inline constexpr UINT kChartCmdDispSettings = 1069;
inline constexpr UINT kChartCmdPeriods = 1070;
// The view's display toggles: the price pane's words (the last two only from the frame's keys)...
inline constexpr UINT kChartCmdCandles = 1072;
inline constexpr UINT kChartCmdStopBars = 1073;
inline constexpr UINT kChartCmdPriceAverage = 1074;
inline constexpr UINT kChartCmdNewPrice = 1075;
inline constexpr UINT kChartCmdKagi = 1076;
inline constexpr UINT kChartCmdIchimoku = 1077;
inline constexpr UINT kChartCmdTrendLines = 1078;
inline constexpr UINT kChartCmdSwingLabels = 1079;
// ...the volume pane's...
inline constexpr UINT kChartCmdVolume = 1082;
inline constexpr UINT kChartCmdVolumeAverage = 1083;
// ...the oscillators, one pane each...
inline constexpr UINT kChartCmdPsychoLine = 1088;
inline constexpr UINT kChartCmdDeviation = 1089;
inline constexpr UINT kChartCmdVolumeRatio = 1090;
inline constexpr UINT kChartCmdRsi = 1091;
inline constexpr UINT kChartCmdRci = 1092;
inline constexpr UINT kChartCmdStochastics = 1093;
inline constexpr UINT kChartCmdVolumeDeviation = 1094;
inline constexpr UINT kChartCmdMargin = 1095;  // only weekly bars have margin balances
// ...and the special panes.
inline constexpr UINT kChartCmdReverseWatch = 1104;
inline constexpr UINT kChartCmdVolumeProfile = 1105;

// The window's menu, keys and bar.
inline constexpr UINT kChartCmdPrintColors = 1250;
inline constexpr UINT kChartCmdPrint = 1251;
inline constexpr UINT kChartCmdExit = 1252;
inline constexpr UINT kChartCmdBarsDay = 1260;
inline constexpr UINT kChartCmdBarsWeek = 1261;
inline constexpr UINT kChartCmdBarsMonth = 1262;
inline constexpr UINT kChartCmdNextIssue = 1263;
inline constexpr UINT kChartCmdPrevIssue = 1264;
inline constexpr UINT kChartCmdCallByCode = 1265;
inline constexpr UINT kChartCmdCallByReading = 1266;
inline constexpr UINT kChartCmdAdvance = 1267;  // the view sends it to stop a running advance
inline constexpr UINT kChartCmdSize1 = 1280;  // 600 × 450
inline constexpr UINT kChartCmdSize2 = 1281;  // 800 × 600
inline constexpr UINT kChartCmdSize3 = 1282;  // 1000 × 750
inline constexpr UINT kChartCmdWiden = 1283;
inline constexpr UINT kChartCmdNarrow = 1284;
inline constexpr UINT kChartCmdFirstWidthSize = 1285;  // width sizes 0-6
inline constexpr UINT kChartCmdLastWidthSize = 1291;
inline constexpr UINT kChartCmdScaleFloatMode = 1300;
inline constexpr UINT kChartCmdScaleFixedMode = 1301;
inline constexpr UINT kChartCmdScaleAllFixedMode = 1302;
inline constexpr UINT kChartCmdDateCursor = 1310;
inline constexpr UINT kChartCmdPriceCursor = 1311;
inline constexpr UINT kChartCmdDateCursorFirst = 1312;
inline constexpr UINT kChartCmdDateCursorNewest = 1313;
inline constexpr UINT kChartCmdRealtimeData = 1314;
// The display toggles of the menu and keys, each forwarded as the view's toggle.
inline constexpr UINT kChartCmdShowCandles = 1320;
inline constexpr UINT kChartCmdShowStopBars = 1321;
inline constexpr UINT kChartCmdShowPriceAverage = 1322;
inline constexpr UINT kChartCmdShowNewPrice = 1323;
inline constexpr UINT kChartCmdShowKagi = 1324;
inline constexpr UINT kChartCmdShowIchimoku = 1325;
inline constexpr UINT kChartCmdShowVolume = 1330;
inline constexpr UINT kChartCmdShowVolumeAverage = 1331;
inline constexpr UINT kChartCmdShowPsychoLine = 1340;
inline constexpr UINT kChartCmdShowDeviation = 1341;
inline constexpr UINT kChartCmdShowVolumeRatio = 1342;
inline constexpr UINT kChartCmdShowRsi = 1343;
inline constexpr UINT kChartCmdShowRci = 1344;
inline constexpr UINT kChartCmdShowStochastics = 1345;
inline constexpr UINT kChartCmdShowVolumeDeviation = 1346;
inline constexpr UINT kChartCmdShowMargin = 1347;
inline constexpr UINT kChartCmdShowReverseWatch = 1360;
inline constexpr UINT kChartCmdShowVolumeProfile = 1361;
inline constexpr UINT kChartCmdShowTrendLines = 1386;   // key E
inline constexpr UINT kChartCmdShowSwingLabels = 1387;  // key R
inline constexpr UINT kChartCmdEditDispSettings = 1370;
inline constexpr UINT kChartCmdEditPeriods = 1371;
// The trend-line commands, whose enable rule is CanTLineCommand.
inline constexpr UINT kChartCmdTLineDraw = 1380;
inline constexpr UINT kChartCmdTLineCopy = 1381;
inline constexpr UINT kChartCmdTLinePaste = 1382;
inline constexpr UINT kChartCmdTLineSelect = 1383;
inline constexpr UINT kChartCmdTLineUndo = 1384;
inline constexpr UINT kChartCmdTLineDelete = 1385;
// The cursor keys: each plain and with Shift (by 10).
inline constexpr UINT kChartKeyDown = 1720;
inline constexpr UINT kChartKeyShiftDown = 1721;
inline constexpr UINT kChartKeyLeft = 1722;
inline constexpr UINT kChartKeyShiftLeft = 1723;
inline constexpr UINT kChartKeyEnter = 1724;
inline constexpr UINT kChartKeyRight = 1725;
inline constexpr UINT kChartKeyShiftRight = 1726;
inline constexpr UINT kChartKeyUp = 1727;
inline constexpr UINT kChartKeyShiftUp = 1728;
inline constexpr UINT kChartKeyNextBarKind = 1730;  // F9
// The price list.
inline constexpr UINT kChartCmdListSwitch = 4012;
inline constexpr UINT kChartCmdListUnsort = 4013;
inline constexpr UINT kChartCmdListSwitchText = 4014;  // the same switch, its text by the mode
inline constexpr UINT kChartCmdListHighLow = 4015;
