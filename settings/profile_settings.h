// The profile's names and the sections that the program's parts keep in records of their own: each
// part installs its hooks, and the program's profile load and save run them at their places.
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

// Loads and saves the three calculation-period records ("CalcPeriod\DAY", "\WEEK", "\MONTH").
void LoadCalcPeriods(const ApplicationProfile& profile);
void SaveCalcPeriods(ApplicationProfile& profile);
