// The analysis query's dialogs and texts: the query sheet's pages 2120 (検索), 2130 (ﾗﾝｷﾝｸﾞ), 2140
// (ﾊｲ＆ﾛｰ), 2150 (リスト項目) and 2160 (その他), the run dialog 2200, the new-query dialog 2212,
// the file dialog's comment panel 2300 and the print page-range dialog 2403; the item names
// 2000 + k and the default area texts 2898 + k (high) and 2928 + k (low) of items 3..26.
#pragma once

#include "platform/afx/resources.h"

const ResourceSet* AnalysisQueryResources();
