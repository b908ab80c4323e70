// Finding an issue of the issue table by code and market.
#pragma once

#include "platform/win/types.h"

// The index of the first issue with a code that has this code and market, or -1.
int FindCodedIssue(WORD code, BYTE market);
