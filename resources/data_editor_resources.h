// The templates of the price and margin data editors, their record dialogs, the scope, delete and
// period delete dialogs and the issue selection (3070), with the selection's drag cursors; the
// program adds the set at start (AfxAddResourceSet(DataEditorResources())).
#pragma once

#include "platform/afx/resources.h"

// Price data editor 3000.
constexpr UINT IDD_PRICE_EDIT = 3000;
constexpr int IDC_PE_MARKET = 3001;
constexpr int IDC_PE_LIST = 3002;
constexpr int IDC_PE_KIND = 3003;
constexpr int IDC_PE_MODIFY = 3004;
constexpr int IDC_PE_ADD = 3005;
constexpr int IDC_PE_DELETE = 3006;
constexpr int IDC_PE_CODE = 3007;
constexpr int IDC_PE_NAME = 3008;
constexpr int IDC_PE_CSV = 3009;
constexpr int IDC_PE_HEADING = 3012;  // over the list, in its face
// Modify 3010: the date and six fields, then the rights-off button.
constexpr UINT IDD_PRICE_MODIFY = 3010;
constexpr int IDC_PM_DATE = 3011;
constexpr int IDC_PM_OPEN = 3013;  // 3014 high, 3015 low, 3016 close, 3017 volume, 3018 factor
constexpr int IDC_PM_VOLUME = 3017;
constexpr int IDC_PM_FACTOR = 3018;
constexpr int IDC_PM_RIGHTS_OFF = 3019;
// Add 3020.
constexpr UINT IDD_PRICE_ADD = 3020;
constexpr int IDC_PA_UP = 3021;
constexpr int IDC_PA_DOWN = 3022;
constexpr int IDC_PA_OPEN = 3023;  // 3024 high, 3025 low, 3026 close, 3027 volume
constexpr int IDC_PA_FACTOR = 3028;
constexpr int IDC_PA_YEAR = 3029;  // 3030 month, 3031 day
// Delete 3040.
constexpr UINT IDD_DATA_DELETE = 3040;
constexpr int IDC_DD_LIST = 3041;
constexpr int IDC_DD_TEXT = 3042;
// Rights-off 3050.
constexpr UINT IDD_RIGHTS_OFF = 3050;
constexpr int IDC_RO_RESET = 3051;
constexpr int IDC_RO_FACTOR = 3052;
constexpr int IDC_RO_FREE = 3053;  // 3054 paid, 3055 payment, 3056 split from, 3057 split to
constexpr int IDC_RO_TO = 3057;
// Scope 3060.
constexpr UINT IDD_DATA_SCOPE = 3060;
constexpr int IDC_DS_ALL = 3061;
constexpr int IDC_DS_SELECT = 3062;
constexpr int IDC_DS_TEXT = 3063;
constexpr int IDC_DS_SIZE_FIRST = 3064;  // the six statics of the size, 3064-3069
constexpr int IDC_DS_KBYTES = 3065;
constexpr int IDC_DS_DISKS = 3068;
// Issue selection 3070.
constexpr UINT IDD_ISSUE_SELECT = 3070;
constexpr int IDC_IS_LEFT = 3071;
constexpr int IDC_IS_RIGHT = 3072;
constexpr int IDC_IS_ADD = 3073;
constexpr int IDC_IS_REMOVE = 3074;
constexpr int IDC_IS_CLEAR = 3075;
constexpr int IDC_IS_BY_READING = 3076;
constexpr int IDC_IS_SELECTED = 3077;
constexpr int IDC_IS_ISSUES = 3078;
constexpr int IDC_IS_KBYTES = 3079;
constexpr int IDC_IS_HINT = 3085;
constexpr int IDC_IS_BY_CODE = 3093;
constexpr int IDC_IS_DISKS = 3095;
// Price period delete 3100.
constexpr UINT IDD_PRICE_PERIOD_DELETE = 3100;
constexpr int IDC_PP_START_UP = 3101;  // 3102 start down, 3103 end up, 3104 end down
constexpr int IDC_PP_DAILY = 3105;     // 3106 weekly, 3107 monthly
constexpr int IDC_PP_START_YEAR = 3108;  // 3109, 3110; end 3111-3113
constexpr int IDC_PP_END_YEAR = 3111;
// Margin data editor 3830.
constexpr UINT IDD_MARGIN_EDIT = 3830;
constexpr int IDC_ME_LIST = 3831;
constexpr int IDC_ME_MODIFY = 3832;
constexpr int IDC_ME_ADD = 3833;
constexpr int IDC_ME_DELETE = 3834;
constexpr int IDC_ME_CODE = 3835;
constexpr int IDC_ME_NAME = 3836;
constexpr int IDC_ME_MARKET = 3837;
constexpr int IDC_ME_UNIT = 3838;
constexpr int IDC_ME_HEADING = 3839;  // over the list, in its face
// Margin add 3840.
constexpr UINT IDD_MARGIN_ADD = 3840;
constexpr int IDC_MA_YEAR = 3841;  // 3842 month, 3843 day
constexpr int IDC_MA_SELL = 3844;
constexpr int IDC_MA_BUY = 3845;
constexpr int IDC_MA_UNIT = 3846;
constexpr int IDC_MA_UP = 3847;
constexpr int IDC_MA_DOWN = 3848;
// Margin modify 3860.
constexpr UINT IDD_MARGIN_MODIFY = 3860;
constexpr int IDC_MM_BUY = 3861;
constexpr int IDC_MM_SELL = 3862;
constexpr int IDC_MM_UNIT = 3863;
constexpr int IDC_MM_DATE = 3864;
// Margin period delete 3880.
constexpr UINT IDD_MARGIN_PERIOD_DELETE = 3880;
constexpr int IDC_MP_START_YEAR = 3881;  // 3882, 3883; end 3884-3886
constexpr int IDC_MP_END_YEAR = 3884;
constexpr int IDC_MP_START_UP = 3887;  // 3888 start down, 3889 end up, 3890 end down

// The selection's drag cursors: outside the dialog, over the right list from the left, and a drag
// from the right list (a drag from the left list elsewhere shows 1651).
constexpr UINT IDC_DRAG_OUTSIDE = 3750;
constexpr UINT IDC_DRAG_INSERT = 3751;
constexpr UINT IDC_DRAG_REMOVE = 3752;
constexpr UINT IDC_DRAG_FROM_LEFT = 1651;

const ResourceSet* DataEditorResources();
