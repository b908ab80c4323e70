// The whole registry profile of the main program: loaded once when the main frame is built,
// saved once (one batch, one write) when it is destroyed.
#pragma once

#include <vector>

#include "platform/win/profile.h"
#include "platform/win/types.h"
#include "settings/deferred_settings_failures.h"

// Loads every setting: stored values, defaults for missing ones and for values out of range;
// builds the derived folders and values. viewFlags receives "Common"/"ChildWndFlg" without bit
// 0x20. ProgramFolder of the issue table must hold the program's folder before.
void LoadProfile(const ApplicationProfile& profile, DWORD* viewFlags);

// Writes every setting back in the load's order as one batch; the folders written are the
// pending ones. When the registry file or the service-account store cannot be written, one
// message box names the file and the reason; the previous file stays. The box tells the earlier
// failures of this exit too (a file once, with its first reason).
void SaveProfile(ApplicationProfile& profile, DWORD viewFlags, const std::vector<SettingsFailure>& earlier = {});
