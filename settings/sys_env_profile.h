// The profile sections of the settings records (sys_env.h, issue_table_settings.h), one table
// each, in the order their values are written.
#pragma once

#include "settings/profile_table.h"

extern const ProfileTable kReceiveTable;           // "Receive" (the service account is the store's)
extern const ProfileTable kMarketConditionsTable;  // "Market Conditions"
extern const ProfileTable kTelopNewsTable;         // "Telop News"
extern const ProfileTable kRealSortTable;          // "RealSort"
extern const ProfileTable kAlarmTable;             // "Alarm"
extern const ProfileTable kHomeTradeTable;         // "HomeTrade"
