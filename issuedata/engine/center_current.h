// The request that the next layout centre the current issue of the shared display list.
#pragma once

#include "platform/win/types.h"

// 1: set by view switches, group loads and every sort of the display list; the next layout of the
// stock board and the issue list centres the current issue and clears it.
extern DWORD g_bCenterCurrent;
