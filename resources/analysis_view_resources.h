// The analysis view's resources: the calculation dialog (2110) and the list's two sort marks
// (2219 downward, 2220 upward; key colour 0x808000). The program adds the set at start
// (AfxAddResourceSet(AnalysisViewResources())).
#pragma once

#include "platform/afx/resources.h"

constexpr UINT IDD_BDA_CALC = 2110;
constexpr int IDC_BDA_CALC_MARKET = 2991;
constexpr int IDC_BDA_CALC_KIND = 2992;
constexpr int IDC_BDA_CALC_DATE = 2993;
constexpr UINT IDB_BDA_SORT_DOWN = 2219;
constexpr UINT IDB_BDA_SORT_UP = 2220;
constexpr COLORREF kBdaSortMarkKey = 0x00808000;

const ResourceSet* AnalysisViewResources();
