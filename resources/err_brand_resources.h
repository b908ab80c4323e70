// The error issues' dialogs: the list "ｴﾗｰ銘柄一覧" (3640) and the history "エラー履歴" (3680),
// declared as data; the program adds the set at start (AfxAddResourceSet(ErrBrandResources())).
#pragma once

#include "platform/afx/resources.h"

constexpr UINT IDD_ERR_BRAND_LIST = 3640;
constexpr int IDC_ERR_HISTORY = 3641;
constexpr int IDC_ERR_LIST = 3642;
constexpr int IDC_ERR_COUNT = 3643;
constexpr int IDC_ERR_DATE = 3644;
constexpr int IDC_ERR_ACT = 3645;
constexpr int IDC_ERR_DELETE = 3646;
constexpr int IDC_ERR_PRINT = 3647;
constexpr int IDC_ERR_AUTO = 3648;

constexpr UINT IDD_ERR_BRAND_HISTORY = 3680;
constexpr int IDC_HIST_PRINT = 3681;
constexpr int IDC_HIST_DELETE = 3682;
constexpr int IDC_HIST_LIST = 3683;
constexpr int IDC_HIST_DATES = 3684;

const ResourceSet* ErrBrandResources();
