// The intraday chart's resources: accelerator table, tool-bar strip and icon 1002 with the strings
// of its buttons (resources/real_chart_commands.h names the commands), the settings dialog 7800
// and the dump list 7820. The program adds the set at start (AfxAddResourceSet(RealChartResources())).
#pragma once

#include "platform/afx/resources.h"

inline constexpr UINT kRealChartResource = 1002;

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
