// The intraday chart's resources: accelerator table, tool-bar strip and icon 1002 with the strings
// of its buttons, the settings dialog 7800 and the dump list 7820. The program adds the set at
// start (AfxAddResourceSet(RealChartResources())).
#pragma once

#include "platform/afx/resources.h"

inline constexpr UINT kRealChartResource = 1002;

// Tool-bar commands.
inline constexpr UINT ID_REAL_SIZE1 = 1400;
inline constexpr UINT ID_REAL_SIZE2 = 1401;
inline constexpr UINT ID_REAL_SIZE3 = 1402;
inline constexpr UINT ID_REAL_WIDTH = 1403;
inline constexpr UINT ID_REAL_RATIO_UP = 1405;
inline constexpr UINT ID_REAL_RATIO_DOWN = 1406;
inline constexpr UINT ID_REAL_DUMP = 1407;
inline constexpr UINT ID_REAL_PRINT = 1408;
// Cursor keys.
inline constexpr UINT ID_REAL_CURSOR_TOGGLE = 1751;
inline constexpr UINT ID_REAL_CURSOR_LEFT = 1752;
inline constexpr UINT ID_REAL_CURSOR_FIRST = 1753;
inline constexpr UINT ID_REAL_CURSOR_RIGHT = 1756;
inline constexpr UINT ID_REAL_CURSOR_LAST = 1757;

// The settings dialog.
inline constexpr UINT IDD_REAL_SET = 7800;
inline constexpr int IDC_REAL_RECORD = 7801;
inline constexpr int IDC_REAL_SIZE = 7802;
inline constexpr int IDC_REAL_RATIO = 7803;
inline constexpr int IDC_REAL_COLOR = 7804;
inline constexpr int IDC_REAL_COMPRESSED = 7805;
inline constexpr int IDC_REAL_KAGI = 7806;
inline constexpr int IDC_REAL_LINE = 7807;
inline constexpr int IDC_REAL_POINTS = 7808;
// The dump list.
inline constexpr UINT IDD_REAL_DUMP = 7820;
inline constexpr int IDC_REAL_DUMP_ISSUE = 7821;
inline constexpr int IDC_REAL_DUMP_LIST = 7822;
inline constexpr int IDC_REAL_DUMP_PRINT = 7823;

const ResourceSet* RealChartResources();
