// The dialog templates of the system settings sheet's pages: 7050 (ﾌｫﾙﾀﾞ), 7190 (ﾙﾒｸｽﾁｹｯﾄ情報),
// 7200 (自動機能), 7080 (操作), 7020 (管理市場), 7120 (株価ﾎﾞｰﾄﾞ), 7160 (総合市況), 7250 (ｱﾗｰﾑ・ｿｰﾄ),
// 7280 (印刷) and 7290 (ﾎｰﾑﾄﾚｰﾄﾞ). Ids belong to their template: 7281-7284 are the format boxes
// of 自動機能 and the margin edits of 印刷. Colours are owner-drawn swatch buttons.
#pragma once

#include "platform/afx/resources.h"

const ResourceSet* SysEnvResources();

// The items of the two drop-down lists of 操作 (7081, 7082), in index order.
inline constexpr int kSelectInfoItemCount = 6;
extern const char* const kSelectInfoItems[kSelectInfoItemCount];
// The items of the board size list of 株価ﾎﾞｰﾄﾞ (7135).
inline constexpr int kBoardSizeItemCount = 3;
extern const char* const kBoardSizeItems[kBoardSizeItemCount];
