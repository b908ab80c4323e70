/*
 * Holds the one shared centring request, which starts out cleared.
 */
#include "issuedata/engine/center_current.h"

DWORD g_bCenterCurrent = 0;
