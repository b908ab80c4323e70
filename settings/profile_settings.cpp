/*
 * Defines the profile's names and four hook pairs, whose pointers stay null until a part installs
 * its functions.
 */
#include "settings/profile_settings.h"

#include "settings/product_title.h"

const char* const kProfileAppName = kProductTitle;
const char* const kServiceAccountKey = "Software\\PELTRAX\\「Tesvane」Brenlowバージョン\\Receive";

ProfileSectionHooks g_boardLayoutProfile;
ProfileSectionHooks g_chartListProfile;
ProfileSectionHooks g_intradayProfile;
ProfileSectionHooks g_analysisListProfile;
