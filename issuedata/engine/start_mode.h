// How the program was started, read by the parts that behave differently in an automatic start.
#pragma once

#include "platform/win/types.h"

// 4 normal start; 1 or 2 automatic start (the import begins at once; 2 also shuts the system
// down after it). 0 until the application sets it at start-up.
extern WORD g_nStartMode;
