// The dictionary maintenance dialogs: the issue list (3600), the issue edit (3650), the code
// input (3660) and the issue update (3670), declared as data; the program adds the set at start
// (AfxAddResourceSet(BrandMaintResources())).
#pragma once

#include "platform/afx/resources.h"

constexpr UINT IDD_BRAND_MAINT = 3600;
constexpr int IDC_MAINT_LIST = 3601;
constexpr int IDC_MAINT_ERRORS = 3602;
constexpr int IDC_MAINT_DELETE = 3603;
constexpr int IDC_MAINT_MODIFY = 3604;
constexpr int IDC_MAINT_JUMP_T1 = 3605;
constexpr int IDC_MAINT_JUMP_OSE = 3606;
constexpr int IDC_MAINT_JUMP_JQ = 3607;
constexpr int IDC_MAINT_COUNT = 3609;
constexpr int IDC_MAINT_JUMP_T2 = 3610;
constexpr int IDC_MAINT_JUMP_TM = 3611;
constexpr int IDC_MAINT_ADD = 3612;
constexpr int IDC_MAINT_CODE_CALL = 3613;
constexpr int IDC_MAINT_NAME_CALL = 3614;
constexpr int IDC_MAINT_HISTORY = 3615;
// The column captions over the list, placed on its columns when the dialog opens.
constexpr int IDC_MAINT_HEAD_CODE = 3616;
constexpr int IDC_MAINT_HEAD_NAME = 3617;
constexpr int IDC_MAINT_HEAD_READING = 3618;
constexpr int IDC_MAINT_HEAD_MARKET = 3619;
constexpr int IDC_MAINT_HEAD_UNIT = 3620;
constexpr int IDC_MAINT_HEAD_VOLUME = 3621;
constexpr int IDC_MAINT_HEAD_PRICE = 3622;
constexpr UINT_PTR kMaintErrorListTimer = 3469;

constexpr UINT IDD_BRAND_EDIT = 3650;
constexpr int IDC_EDIT_CODE = 3651;
constexpr int IDC_EDIT_NAME = 3652;
constexpr int IDC_EDIT_READING = 3653;
constexpr int IDC_EDIT_MARKET = 3654;
constexpr int IDC_EDIT_PRICE_UNIT = 3655;
constexpr int IDC_EDIT_VOLUME_UNIT = 3656;
constexpr int IDC_EDIT_URL = 3659;

constexpr UINT IDD_CODE_INPUT = 3660;
constexpr int IDC_INPUT_LIST = 3661;
constexpr int IDC_INPUT_CODE = 3662;
constexpr int IDC_INPUT_MARKET = 3663;
constexpr int IDC_INPUT_NAME = 3664;

constexpr UINT IDD_BRAND_UPDATE = 3670;
constexpr int IDC_UPDATE_NEW = 3671;
constexpr int IDC_UPDATE_MOVE1 = 3672;
constexpr int IDC_UPDATE_MOVE2 = 3673;
constexpr int IDC_UPDATE_MOVE3 = 3674;
constexpr int IDC_UPDATE_LIST = 3675;
constexpr int IDC_UPDATE_CODE = 3678;

const ResourceSet* BrandMaintResources();
