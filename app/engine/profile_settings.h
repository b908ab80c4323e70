// The whole registry profile of the main program: loaded once when the main frame is built,
// saved once (one batch, one write) when it is destroyed.
#pragma once

#include "platform/win/profile.h"
#include "platform/win/types.h"

// The profile's name under the company key.
extern const char* const kProfileAppName;
// Key path of the service account below HKEY_CURRENT_USER.
extern const char* const kServiceAccountKey;

// Sections whose values live in records of other parts of the program. Each hook, when set,
// loads or saves its sections at its place in the profile's order.
struct ProfileSectionHooks {
  void (*load)(const ApplicationProfile&) = nullptr;
  void (*save)(ApplicationProfile&) = nullptr;
};
extern ProfileSectionHooks g_boardLayoutProfile;    // "DEduvi", after "Receive"
extern ProfileSectionHooks g_chartListProfile;      // "KChart\..." and "KList\...", after the periods
extern ProfileSectionHooks g_intradayProfile;       // "ZChart", after the list sections
extern ProfileSectionHooks g_analysisListProfile;   // "Analyze\...", after "HomeTrade"

// Loads every setting: stored values, defaults for missing ones and for values out of range;
// builds the derived folders and values. viewFlags receives "Common"/"ChildWndFlg" without bit
// 0x20. ProgramFolder of the issue table must hold the program's folder before.
void LoadProfile(const ApplicationProfile& profile, DWORD* viewFlags);

// Writes every setting back in the load's order as one batch; the folders written are the
// pending ones. When the registry file or the service-account store cannot be written, one
// message box names the file and the reason; the previous file stays.
void SaveProfile(ApplicationProfile& profile, DWORD viewFlags);

// Loads and saves the three calculation-period records ("CalcPeriod\DAY", "\WEEK", "\MONTH").
void LoadCalcPeriods(const ApplicationProfile& profile);
void SaveCalcPeriods(ApplicationProfile& profile);
