// The chart window's resources: its menu and accelerator table 1001 and the tooltips of its bar
// (the string of each button's command id). The program adds the set at start
// (AfxAddResourceSet(ChartFrameResources())).
#pragma once

#include "platform/afx/resources.h"

const ResourceSet* ChartFrameResources();
