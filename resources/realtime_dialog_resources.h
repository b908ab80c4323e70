// The real-time market's dialogs: the alarm log (3150) and the issue information (3500, icon
// 3527), declared as data, and the icon of the received-data save window (3445); the program adds the set at start
// (AfxAddResourceSet(RealtimeDialogResources())).
#pragma once

#include "platform/afx/resources.h"

constexpr UINT IDD_ALARM_LOG = 3150;
constexpr int IDC_ALARM_LIST = 3151;
constexpr int IDC_ALARM_DELETE = 3152;
constexpr int IDC_ALARM_TOTAL = 3153;
constexpr int IDC_ALARM_RISES = 3154;
constexpr int IDC_ALARM_FALLS = 3155;

constexpr UINT IDD_ISSUE_INFO = 3500;
constexpr UINT IDI_ISSUE_INFO = 3527;
constexpr int IDC_INFO_MARKET = 3501;
constexpr int IDC_INFO_NAME = 3502;
constexpr int IDC_INFO_READING = 3503;
constexpr int IDC_INFO_OPEN = 3504;
constexpr int IDC_INFO_CODE = 3505;
constexpr int IDC_INFO_HIGH = 3506;
constexpr int IDC_INFO_TIME = 3507;
constexpr int IDC_INFO_LOW = 3508;
constexpr int IDC_INFO_CURRENT = 3509;
constexpr int IDC_INFO_CHANGE_CLOSE = 3510;
constexpr int IDC_INFO_CHANGE_OPEN = 3511;
constexpr int IDC_INFO_VOLUME = 3512;
constexpr int IDC_INFO_VOLUME_UNIT = 3515;
constexpr int IDC_INFO_PRICE_UNIT = 3516;
constexpr int IDC_INFO_URL = 3517;
constexpr int IDC_INFO_RISE_YEN = 3518;
constexpr int IDC_INFO_FALL_YEN = 3519;
constexpr int IDC_INFO_STATE = 3520;
constexpr int IDC_INFO_ALARM = 3521;
constexpr int IDC_INFO_RISE = 3522;
constexpr int IDC_INFO_FALL = 3523;
constexpr int IDC_INFO_RISE_LABEL = 3524;
constexpr int IDC_INFO_FALL_LABEL = 3525;
constexpr int IDC_INFO_DAY = 3526;

constexpr UINT IDI_RCV_SAVE = 3445;

const ResourceSet* RealtimeDialogResources();
