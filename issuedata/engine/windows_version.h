// The Windows version code that the start-up checks consult.
#pragma once

#include "platform/win/types.h"
#include "platform/win/version.h"

// The code of a version record: 0-4 and 14 for the 9x family, 5-8, 11, 12 and 14 for NT, 13 for
// any other platform; `unchanged` for an NT major version below 4.
DWORD OsKindFromVersion(const OSVERSIONINFOEXA& info, DWORD unchanged);
