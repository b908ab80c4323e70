// The templates of the bulk-file dialogs (3200, 3800), their viewers (3210, 3810), the date picker
// of missing data (3230) and the download progress dialog (3705), declared as data; the program
// adds the set at start (AfxAddResourceSet(DataFileResources())).
#pragma once

#include "platform/afx/resources.h"

// The daily bulk file list (3200) and the margin weekly file list (3800).
constexpr UINT IDD_DAILY_FILE_SELECT = 3200;
constexpr int IDC_DAILY_SELECT_TEXT = 3201;
constexpr int IDC_DAILY_SELECT_LIST = 3202;
constexpr int IDC_DAILY_SELECT_COUNT = 3203;
constexpr UINT IDD_MARGIN_FILE_SELECT = 3800;
constexpr int IDC_MARGIN_SELECT_LIST = 3801;
constexpr int IDC_MARGIN_SELECT_COUNT = 3802;
constexpr int IDC_MARGIN_SELECT_TEXT = 3804;

// The daily bulk file viewer (3210).
constexpr UINT IDD_DAILY_FILE_VIEW = 3210;
constexpr int IDC_DAILY_VIEW_LIST = 3212;
constexpr int IDC_DAILY_VIEW_COUNT = 3213;
constexpr int IDC_DAILY_VIEW_CODE = 3214;
constexpr int IDC_DAILY_VIEW_SEARCH = 3215;
constexpr int IDC_DAILY_VIEW_DATE = 3216;
constexpr int IDC_DAILY_VIEW_MARKET0 = 3217;  // 東証１部, then 3218-3221 東証２部, 大証, 東Ｍ, ＪＱ

// The margin weekly file viewer (3810).
constexpr UINT IDD_MARGIN_FILE_VIEW = 3810;
constexpr int IDC_MARGIN_VIEW_LIST = 3812;
constexpr int IDC_MARGIN_VIEW_CODE = 3813;
constexpr int IDC_MARGIN_VIEW_ERRORS = 3814;
constexpr int IDC_MARGIN_VIEW_COUNT = 3815;
constexpr int IDC_MARGIN_VIEW_DATE = 3816;
constexpr int IDC_MARGIN_VIEW_SEARCH = 3817;

// The date picker of missing data (3230).
constexpr UINT IDD_DAY_DATA_SELECT = 3230;
constexpr int IDC_DAY_SELECT_HINT = 3231;
constexpr int IDC_DAY_SELECT_LIST = 3232;
constexpr int IDC_DAY_SELECT_OK = 3234;

// The download progress dialog (3705).
constexpr UINT IDD_PAST_DATA_PROGRESS = 3705;
constexpr int IDC_FETCH_STOP = 3706;
constexpr int IDC_FETCH_PROGRESS = 3707;
constexpr int IDC_FETCH_VERB = 3708;
constexpr int IDC_FETCH_STATUS = 3709;

const ResourceSet* DataFileResources();
