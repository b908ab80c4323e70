// The analysis list's resources: the options sheet's pages 2501 (表示) and 2521 (印刷). The
// program adds the set at start (AfxAddResourceSet(AnalysisListResources())).
#pragma once

#include "platform/afx/resources.h"

constexpr UINT IDD_BDA_OPT_DISP = 2501;
constexpr UINT IDD_BDA_OPT_PRINT = 2521;
constexpr int IDC_BDA_OPT_TEXT_COLOR = 2502;
constexpr int IDC_BDA_OPT_LINE_COLOR = 2503;
constexpr int IDC_BDA_OPT_BACK_COLOR = 2504;
constexpr int IDC_BDA_OPT_WIDTH_NORMAL = 2505;
constexpr int IDC_BDA_OPT_WIDTH_PAINT = 2506;
constexpr int IDC_BDA_OPT_SHOW_INFO = 2507;
constexpr int IDC_BDA_OPT_SHOW_COND = 2508;
constexpr int IDC_BDA_OPT_FONT = 2509;
constexpr int IDC_BDA_OPT_FONT_FACE = 2510;
constexpr int IDC_BDA_OPT_FONT_SIZE = 2511;

const ResourceSet* AnalysisListResources();
