// The dialog templates of the calculation-period pages: 7300 (day), 7350 (week) and 7400 (month).
// Each page has the edits of the 27 periods at template + 1 to + 27, its description at + 28 and
// the reset button at + 29.
#pragma once

#include "platform/afx/resources.h"

const ResourceSet* CalcPeriodResources();
