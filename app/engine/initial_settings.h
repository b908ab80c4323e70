// The settings a first start writes: the data folders the user chose and the values that the
// program needs before its first real start.
#pragma once

#include <string>

#include "platform/win/profile.h"

// The conversion folder of a first start: the stored "Common"/"ConvDatPath", else the price
// folder followed by "Cnvdt/" (a folder setting ends in its separator).
std::string InitialConvertFolder(const ApplicationProfile& profile, const std::string& priceFolder);

// Writes "KDatPath", "SDatPath", "ConvDatPath", "MarketFlg" 319 and "InitializeFlag" 0 of
// "Common", "ReceiveChannel" 1 and "AutoSinyoDay" -1 of "Receive", and the alarm sounds of the
// program folder (ending in '/'), as one batch: ERROR_SUCCESS, or the error of writing the
// registry file (which then holds what it held before).
LONG WriteInitialSettings(ApplicationProfile& profile, const std::string& priceFolder,
                          const std::string& marginFolder, const std::string& convertFolder,
                          const std::string& programFolder);
