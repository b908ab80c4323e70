// The "Common" section of the profile as two tables, in the order their values are written: the
// issue table's folders, loaded first (the folders derived from them and the default query name
// follow from them), then the other settings.
#pragma once

#include "platform/win/types.h"
#include "settings/profile_table.h"

constexpr DWORD kProgramVersion = 10005;

extern const ProfileTable kCommonFolderTable;
extern const ProfileTable kCommonTable;

// "ChildWndFlg": the main window's view bits on their way from the load to the frame and from the
// frame to the save.
extern DWORD g_storedViewFlags;

// The first start's folders, by their place among the texts handed to WriteFirstRunValues.
enum CommonFirstRunText : int { kFirstRunPriceFolder, kFirstRunMarginFolder, kFirstRunConvertFolder };
