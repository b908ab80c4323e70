// Set while the main frame closes; cleared when the user declines. Windows that would otherwise
// reach the frame or start work test it.
#pragma once

#include "platform/win/types.h"

extern BYTE g_bClosing;
